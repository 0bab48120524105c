/*
 * Packs float samples into 16-bit steps and derives the clip's length from their count.
 */
#include "platform/engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace sl {

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<float>& samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 48000) {
  samples_.reserve(samples.size());
  for (float s : samples) {
    const float steps = std::round(std::clamp(s, -1.0f, 1.0f) / kStep);
    // 1.0 scales to 32768, one past the int16_t range, hence the cap; -1.0 fits exactly as -32768.
    samples_.push_back(static_cast<int16_t>(std::min(steps, 32767.0f)));
  }
}

double AudioClip::length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

}  // namespace sl

#include "platform/engine/audio/AudioClip.h"

namespace sl {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 48000), samples_(std::move(samples)) {}

double AudioClip::length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

}  // namespace sl

#pragma once
// A sound held in memory: mono samples at a fixed rate, kept as 16-bit integers (what a sound
// card plays; half the memory of floats, which matters for the ten seconds of music). Every clip
// the game plays is synthesised by ClipSynth; nothing is loaded from files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class AudioClip {
 public:
  // `samples` in -1..1 (clamped), rounded to the nearest 16-bit step.
  AudioClip(std::string name, int sampleRate, const std::vector<float>& samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }               // samples per second
  int frames() const { return static_cast<int>(samples_.size()); }
  double length() const;                                       // seconds
  float sample(int frame) const { return static_cast<float>(samples_[static_cast<size_t>(frame)]) * kStep; }  // -1..1

 private:
  std::string name_;            // registry name ("click", "skid", ...)
  int sampleRate_ = 48000;      // samples per second
  static constexpr float kStep = 1.0f / 32768.0f;  // one 16-bit step: 0.5 is held exactly
  std::vector<int16_t> samples_;  // mono signal in steps of kStep
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;  // shared with the audio thread

}  // namespace sl

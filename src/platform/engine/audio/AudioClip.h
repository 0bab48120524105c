#pragma once
// A sound held in memory: mono float samples at a fixed rate. Every clip the game plays is
// synthesised by ClipSynth; nothing is loaded from files.
#include <memory>
#include <string>
#include <vector>

namespace sl {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }               // samples per second
  int frames() const { return static_cast<int>(samples_.size()); }
  double length() const;                                       // seconds
  const std::vector<float>& samples() const { return samples_; }  // mono, -1..1

 private:
  std::string name_;            // registry name ("click", "skid", ...)
  int sampleRate_ = 48000;      // samples per second
  std::vector<float> samples_;  // mono signal, peak at most 1
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;  // shared with the audio thread

}  // namespace sl

#pragma once
// The sound card, opened through SDL_mixer, playing what an AudioMixer renders.
//
// Opening tries the driver SDL picks (or the one SDL_AUDIODRIVER names: "disk" writes the mix to
// SDL_DISKAUDIOFILE, which the audio tests read back). On a machine without a sound card that
// fails on ALSA; we then restart SDL's audio subsystem on the "dummy" driver in-process, which
// consumes sound at real-time pace, so playback timing still behaves as on a device.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/log/Log.h"

namespace sl {

class AudioMixer;

class AudioDevice {
 public:
  static constexpr int kRate = 48000;      // frames per second asked of the device
  static constexpr int kBlockFrames = 1024;  // about 21 ms per callback

  // A line open() has to say; openQuietly() hands them over instead of logging them.
  struct Note {
    LogLevel level;
    std::string text;
  };

  // Opens the device and starts pulling sound from `mixer` (which must outlive the device).
  // nullptr, with an error line in the log, when even the dummy driver cannot be opened.
  static std::unique_ptr<AudioDevice> open(AudioMixer& mixer);
  // The same without logging and without touching the mixer yet (safe on another thread):
  // the lines to log go to `notes`, and start() begins pulling sound.
  static std::unique_ptr<AudioDevice> openQuietly(AudioMixer& mixer, std::vector<Note>& notes);
  void start();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  const std::string& driver() const { return driver_; }  // "alsa", "dummy", "disk", ...
  int rate() const { return rate_; }                      // frames per second actually opened
  bool fellBack() const { return fellBack_; }             // true when the dummy driver stands in

 private:
  explicit AudioDevice(AudioMixer& mixer);
  static void hook(void* self, unsigned char* stream, int bytes);  // SDL_mixer's music hook

  AudioMixer& mixer_;
  std::string driver_;
  int rate_ = kRate;
  bool fellBack_ = false;
  std::vector<float> scratch_;  // float mix before conversion; sized once, on the audio thread
};

}  // namespace sl

#pragma once
// The process's one audio server: the mixer plus, when sound is wanted, the device that plays it.
// Scene components (AudioSource, AudioListener) reach it through AudioServer::instance().
//
//   AudioServer::instance().openDevice();   // falls back to the dummy driver
//   AudioServer::instance().openDeviceInBackground();  // the game: opens on a thread of its own
//   AudioServer::instance().useSilent();    // headless runs (the default): no device at all
//   AudioServer::instance().update(dt);     // once per frame from the loop driver, unscaled dt
//
// The silent backend mixes nothing but advances every voice by the frame time in update(), so
// isPlaying, time, loops and the ends of one-shots behave exactly as if the sound were heard,
// and a headless run stays a pure function of its inputs.
#include <memory>
#include <string>

#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioMixer.h"

namespace sl {

enum class AudioBackend { Silent, Device };

class AudioServer {
 public:
  static AudioServer& instance();

  bool openDevice();  // true when a device (real or dummy) plays; false leaves the silent backend
  // Opens the device on a thread, so a slow driver does not hold up the first frame (on a
  // machine without a sound card, ALSA's failure and the switch to the dummy driver take up to
  // 0.1 s). The silent backend plays meanwhile; the update() after the device is ready hands it
  // the voices and writes what opening it had to say to the log.
  void openDeviceInBackground();
  bool opening() const { return pending_ != nullptr; }  // a background open not yet taken over
  void useSilent();   // closes any device (after a background open finished); voices keep their state
  AudioBackend backend() const { return device_ ? AudioBackend::Device : AudioBackend::Silent; }
  std::string driver() const;  // "silent" or the SDL driver name
  void update(double unscaledDt);  // silent backend: advances playback by dt seconds

  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  void reset();  // stops every voice, volume 1, unpaused (between tests and scene runs)

 private:
  AudioServer() = default;
  ~AudioServer();

  struct Opening;
  void takeOver(bool wait);  // the background open's device, once it is done (or waiting for it)

  AudioMixer mixer_;                     // declared first: the device's callback reads it
  std::unique_ptr<AudioDevice> device_;  // empty: silent backend
  std::unique_ptr<Opening> pending_;     // a background open under way
};

}  // namespace sl

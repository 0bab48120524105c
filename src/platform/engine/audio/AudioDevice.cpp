/*
 * Sends the mixer's sound to SDL_mixer, falling back to SDL's dummy driver when the wanted one
 * fails. openQuietly opens the device and collects messages as notes; open logs them and starts
 * playback. From then on SDL calls hook for each block, which has the mixer render floats and
 * converts them to 16-bit stereo.
 */
#include "platform/engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioMixer.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

// Opens the audio subsystem and the mixer device; the SDL error text on failure.
bool tryOpen(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // allowed_changes = 0: SDL converts to our exact format, so the hook always sees S16 stereo.
  if (Mix_OpenAudioDevice(AudioDevice::kRate, AUDIO_S16SYS, 2, AudioDevice::kBlockFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    // SDL counts subsystem starts, so without this the retry would keep the driver already running
    // and ignore the dummy hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

AudioDevice::AudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

std::unique_ptr<AudioDevice> AudioDevice::open(AudioMixer& mixer) {
  std::vector<Note> notes;
  std::unique_ptr<AudioDevice> device = openQuietly(mixer, notes);
  for (const Note& note : notes) Log::write(note.level, note.text);
  if (device) device->start();
  return device;
}

std::unique_ptr<AudioDevice> AudioDevice::openQuietly(AudioMixer& mixer, std::vector<Note>& notes) {
  std::unique_ptr<AudioDevice> device(new AudioDevice(mixer));
  std::string error;
  if (!tryOpen(error)) {
    const char* wanted = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    notes.push_back({LogLevel::Warning, std::string("Audio: cannot open the sound device (") + error +
                                            "); using the dummy driver" +
                                            (wanted ? std::string(" instead of \"") + wanted + "\"" : std::string())});
    // The override priority beats an SDL_AUDIODRIVER environment variable naming the failed driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Set before the retry, so the destructor resets the hint even if the dummy driver fails too.
    device->fellBack_ = true;
    if (!tryOpen(error)) {
      notes.push_back({LogLevel::Error, "Audio: cannot open the dummy sound driver either (" + error + "); sound stays silent"});
      return nullptr;
    }
  }
  int rate = kRate, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  device->rate_ = rate;
  const char* driver = SDL_GetCurrentAudioDriver();
  device->driver_ = driver ? driver : "unknown";
  // Room for four stereo blocks up front, so the hook normally needs no allocation during
  // playback.
  device->scratch_.assign(2 * kBlockFrames * 4, 0.0f);
  notes.push_back({LogLevel::Info, "Audio: " + device->driver_ + " driver, " + std::to_string(rate) + " Hz"});
  return device;
}

// SDL keeps the raw `this`, so the device must stay at its address until the destructor unhooks
// it.
void AudioDevice::start() { Mix_HookMusic(&AudioDevice::hook, this); }

AudioDevice::~AudioDevice() {
  Mix_HookMusic(nullptr, nullptr);  // waits for a running callback: SDL locks the device
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (fellBack_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the next open tries the real driver again
}

void AudioDevice::hook(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // A frame is two 16-bit samples, 4 bytes: 4096 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(Sint16));
  if (static_cast<int>(device->scratch_.size()) < 2 * frames) device->scratch_.resize(2 * frames);
  float* mix = device->scratch_.data();
  device->mixer_.render(mix, frames, device->rate_);
  auto* out = reinterpret_cast<Sint16*>(stream);
  for (int i = 0; i < 2 * frames; ++i) {
    const float v = std::clamp(mix[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and 0.25
    // (8191.75) rounds to 8192.
    out[i] = static_cast<Sint16>(std::lrint(v * 32767.0f));
  }
}

}  // namespace sl

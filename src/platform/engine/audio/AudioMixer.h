#pragma once
// The software mixer every backend shares: voices (a clip being played at a position, rate and
// volume) mixed into stereo float frames. It knows nothing of scene objects.
//
// Why our own mixer: SDL_mixer has no pitch control, and the skid and music sources need their
// playback rate changed while they play. The device backend therefore hands SDL_mixer a single
// music hook that calls render(); every source is resampled here (linear interpolation). The
// silent backend calls advance() with the frame time instead, so positions, loops and ends are
// tracked identically without a device.
//
// Thread safety: render() runs on the audio thread, everything else on the main thread; one
// mutex guards the voices (held for one block of a few milliseconds at most).
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace sl {

struct VoiceParams {
  float volume = 1.0f;  // 0..1, multiplied by the master (listener) volume
  float pitch = 1.0f;   // playback rate; 2 plays an octave up in half the time; clamped to [0, 3]
  bool loop = false;    // wrap to the start at the end instead of finishing
  bool mute = false;    // keeps playing (and advancing) but adds nothing to the mix
};

using VoiceId = uint32_t;  // 0 means "no voice"

struct VoiceInfo {
  VoiceId id = 0;        // handle given by play()
  int owner = 0;         // caller's tag (the AudioSource's id); stopOwner() ends them together
  std::string clip;      // clip name
  double time = 0;       // playback position, seconds into the clip
  bool paused = false;   // held in place by setPaused
  bool oneShot = false;  // started by PlayOneShot: never loops
  float scale = 1.0f;    // one-shot volume factor on top of params.volume
  VoiceParams params;    // current settings
};

class AudioMixer {
 public:
  static constexpr float kMaxPitch = 3.0f;

  // Starts `clip` at `startTime` seconds; returns 0 (and plays nothing) for an empty clip.
  VoiceId play(AudioClipPtr clip, const VoiceParams& params, int owner, bool oneShot = false,
               float scale = 1.0f, double startTime = 0);
  void stop(VoiceId id);
  void stopOwner(int owner);                                // every voice of that owner
  void setParams(VoiceId id, const VoiceParams& params);
  void setOwnerParams(int owner, const VoiceParams& params);  // one-shots keep loop off
  void setPaused(VoiceId id, bool paused);
  bool exists(VoiceId id) const;      // started and not finished or stopped (paused counts)
  bool isPlaying(VoiceId id) const;   // exists and not paused
  bool ownerPlaying(int owner) const;  // any voice of that owner exists and is not paused
  double time(VoiceId id) const;      // seconds into the clip; 0 for no voice
  void setTime(VoiceId id, double seconds);

  void setMasterVolume(float volume);  // clamped to [0, 1]
  float masterVolume() const;
  void setMasterPaused(bool paused);   // holds every voice and mixes silence
  bool masterPaused() const;

  // Mixes `frames` interleaved stereo frames at `outRate` into `out` (overwritten), advancing
  // every voice and dropping those that finish.
  void render(float* out, int frames, int outRate);
  // Advances every voice by `seconds` of playback without producing sound (silent backend).
  void advance(double seconds);

  std::vector<VoiceInfo> voices() const;  // snapshot in start order
  // How often each clip was started since the last clear(), by clip name: lets headless checks
  // see a click that is long over by the time they look.
  std::map<std::string, int> playCounts() const;
  int playCount(const std::string& clip) const;
  void clear();                           // stops everything, forgets the counts

 private:
  struct Voice {
    VoiceId id = 0;
    int owner = 0;
    AudioClipPtr clip;
    double pos = 0;  // position in clip frames (fractional)
    bool paused = false;
    bool oneShot = false;
    float scale = 1.0f;
    VoiceParams params;
  };
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  // Moves `v` on by `step` clip frames; false once a non-looping voice has run off its end.
  static bool step(Voice& v, double step);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::map<std::string, int> playCounts_;  // clip name -> starts
  VoiceId nextId_ = 1;
  float masterVolume_ = 1.0f;
  bool masterPaused_ = false;
};

}  // namespace sl

#pragma once
// A sound emitter on a GameObject: plays a clip (by name) through the AudioServer.
//
//   auto* skid = gameObject().addComponent<AudioSource>();
//   skid->clip = "skid"; skid->playOnAwake = false; skid->loop = false;
//   skid->Play();  ...  if (skid->isPlaying()) skid->Stop();
//
// The fields are plain public data (scene files and game code set them directly); changes reach
// the playing sound when Play/PlayOneShot/UnPause run and in LateUpdate every frame, so a volume
// written during Update is heard in the same frame.
#include <string>
#include <string_view>

#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/core/Component.h"

namespace sl {

template <class T>
class TypeBuilder;

class AudioSource : public Behaviour {
 public:
  AudioSource();

  std::string clip;          // clip name in AudioClipLibrary ("skid", "music"); empty: none
  bool loop = false;         // start over at the end instead of stopping
  float pitch = 1.0f;        // playback rate: 2 is an octave up and twice as fast; [0, 3]
  float volume = 1.0f;       // 0..1, times AudioListener::volume()
  bool playOnAwake = true;   // play as soon as the source is enabled
  bool mute = false;         // silent but still playing (time advances)

  void Play();                                                  // (re)starts `clip` from 0
  void Stop();                                                  // also stops one-shots
  void Pause();                                                 // holds the position
  void UnPause();
  void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);  // overlaps, never loops
  bool isPlaying() const;  // the clip or a one-shot is sounding (paused: false)
  float time() const;      // seconds into `clip`; 0 when not playing
  void setTime(float seconds);

  static void reflect(TypeBuilder<AudioSource>& t);  // the six fields; Play, Stop, Pause, UnPause

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  VoiceParams params() const;

  int owner_;          // tag of this source's voices in the mixer, unique for the process
  VoiceId voice_ = 0;  // the main clip's voice; 0 when none was started
};

}  // namespace sl

/*
 * Ties a component's sound settings to voices in the shared mixer, using two handles. voice_ is
 * the main clip's latest voice, used for restarting, pausing and the playback time; owner_ tags
 * everything the component starts, one-shots included, and serves Stop(), isPlaying() and the
 * settings sent each frame. A voice that ends by itself does not reset voice_, so the id can be
 * stale; the mixer then finds no such voice and does nothing.
 */
#include "platform/engine/audio/AudioSource.h"

#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioServer.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

AudioMixer& mixer() { return AudioServer::instance().mixer(); }

}  // namespace

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("pitch", &AudioSource::pitch)
      .field("volume", &AudioSource::volume)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop)
      .method("Pause", &AudioSource::Pause)
      .method("UnPause", &AudioSource::UnPause);
}

VoiceParams AudioSource::params() const {
  VoiceParams p;
  p.volume = volume;
  p.pitch = pitch;
  p.loop = loop;
  p.mute = mute;
  return p;
}

AudioSource::AudioSource() {
  static int nextOwner = 1;  // main thread only, like every component
  owner_ = nextOwner++;
}

void AudioSource::Play() {
  mixer().stop(voice_);
  // Cleared before the checks, so an empty or unknown clip name leaves no old handle behind.
  // One-shots play on.
  voice_ = 0;
  if (clip.empty()) return;
  AudioClipPtr c = AudioClipLibrary::get(clip);
  if (!c) {
    componentWarning(*this, "no audio clip named \"{}\"", clip);
    return;
  }
  voice_ = mixer().play(std::move(c), params(), owner_);
}

void AudioSource::Stop() {
  mixer().stopOwner(owner_);
  voice_ = 0;
}

void AudioSource::Pause() { mixer().setPaused(voice_, true); }

void AudioSource::UnPause() {
  mixer().setParams(voice_, params());
  mixer().setPaused(voice_, false);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  AudioClipPtr c = AudioClipLibrary::get(clipName);
  if (!c) {
    componentWarning(*this, "no audio clip named \"{}\"", clipName);
    return;
  }
  // The returned id is dropped, so Pause() and setTime() do not reach a one-shot; Stop() does,
  // through the owner tag.
  mixer().play(std::move(c), params(), owner_, /*oneShot=*/true, volumeScale);
}

bool AudioSource::isPlaying() const { return mixer().ownerPlaying(owner_); }

float AudioSource::time() const { return static_cast<float>(mixer().time(voice_)); }

void AudioSource::setTime(float seconds) { mixer().setTime(voice_, seconds); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// The position is lost here: enabling again starts from 0, and only if playOnAwake is set.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() { mixer().setOwnerParams(owner_, params()); }

}  // namespace sl

/*
 * Keeps the playing voices in one list and either mixes them into stereo sound or just moves them
 * along. The public methods take the mutex themselves, while the private find() and step() rely on
 * the caller holding it; as the mutex is not recursive, a public method must not call another that
 * locks. render() and advance() both move a voice through step(), so it wraps or ends by the same
 * rule either way. Once a voice has left the list its id finds nothing, and calls with that id
 * change nothing.
 */
#include "platform/engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

// NaN would pass straight through std::clamp, so non-finite values are replaced first: volume
// becomes silence, pitch the normal rate. Keeping pitch at 0 or above also means a position never
// runs backwards, which render() relies on when it marks finished voices with a negative one.
VoiceParams sanitised(VoiceParams p) {
  p.volume = std::isfinite(p.volume) ? std::clamp(p.volume, 0.0f, 1.0f) : 0.0f;
  p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, 0.0f, AudioMixer::kMaxPitch) : 1.0f;
  return p;
}

}  // namespace

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

VoiceId AudioMixer::play(AudioClipPtr clip, const VoiceParams& params, int owner, bool oneShot, float scale,
                         double startTime) {
  if (!clip || clip->frames() == 0) return 0;
  std::lock_guard lock(mutex_);
  Voice v;
  v.id = nextId_++;
  // After the counter wraps round, 0 is skipped because it means "no voice".
  if (nextId_ == 0) nextId_ = 1;
  v.owner = owner;
  v.oneShot = oneShot;
  v.scale = std::max(0.0f, scale);
  v.params = sanitised(params);
  if (oneShot) v.params.loop = false;
  // A start past the end lands on the last frame: 2 s into a clip of 48000 frames at 48000 Hz
  // gives 96000, held to 47999. This must read the clip before it is moved into the voice below.
  v.pos = std::clamp(startTime * clip->sampleRate(), 0.0, static_cast<double>(clip->frames() - 1));
  ++playCounts_[clip->name()];
  v.clip = std::move(clip);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioMixer::stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::stopOwner(int owner) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::setParams(VoiceId id, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) {
    v->params = sanitised(params);
    // The incoming settings may carry the source's loop flag, which would keep a one-shot alive
    // for ever.
    if (v->oneShot) v->params.loop = false;
  }
}

void AudioMixer::setOwnerParams(int owner, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.owner != owner) continue;
    v.params = sanitised(params);
    if (v.oneShot) v.params.loop = false;
  }
}

void AudioMixer::setPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->paused = paused;
}

bool AudioMixer::exists(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return find(id) != nullptr;
}

bool AudioMixer::isPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(id);
  return v && !v->paused;
}

bool AudioMixer::ownerPlaying(int owner) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner && !v.paused; });
}

double AudioMixer::time(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(id);
  return v ? v->pos / v->clip->sampleRate() : 0.0;
}

void AudioMixer::setTime(VoiceId id, double seconds) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id))
    v->pos = std::clamp(seconds * v->clip->sampleRate(), 0.0, static_cast<double>(v->clip->frames() - 1));
}

void AudioMixer::setMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return masterVolume_;
}

void AudioMixer::setMasterPaused(bool paused) {
  std::lock_guard lock(mutex_);
  masterPaused_ = paused;
}

bool AudioMixer::masterPaused() const {
  std::lock_guard lock(mutex_);
  return masterPaused_;
}

bool AudioMixer::step(Voice& v, double step) {
  v.pos += step;
  const double n = v.clip->frames();
  if (v.pos < n) return true;
  if (!v.params.loop) return false;
  // One step may pass the end several times, so a single subtraction is not enough: in a clip of
  // 100 frames, position 90 plus 250 is 340, which wraps to 40.
  v.pos = std::fmod(v.pos, n);
  return true;
}

void AudioMixer::render(float* out, int frames, int outRate) {
  // Cleared before the early return, so a paused mixer yields silence and not the buffer's old
  // contents.
  std::fill(out, out + 2 * frames, 0.0f);
  std::lock_guard lock(mutex_);
  if (masterPaused_ || outRate <= 0) return;
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const AudioClip& s = *v.clip;
    const int n = v.clip->frames();
    // Clip frames per output frame: a 24000 Hz clip at pitch 2 into 48000 Hz output moves by
    // exactly 1.
    const double inc = static_cast<double>(v.params.pitch) * v.clip->sampleRate() / outRate;
    const float gain = v.params.mute ? 0.0f : v.params.volume * v.scale * masterVolume_;
    for (int i = 0; i < frames; ++i) {
      // Linear interpolation between the two clip frames around the position; a looping voice
      // reads its first frame after its last.
      const int i0 = static_cast<int>(v.pos);
      const float frac = static_cast<float>(v.pos - i0);
      const float a = s.sample(i0);
      // Without looping, the last frame fades towards zero: a final sample of 0.4 read half a
      // frame on gives 0.2.
      const float b = i0 + 1 < n ? s.sample(i0 + 1) : (v.params.loop ? s.sample(0) : 0.0f);
      const float x = gain * (a + (b - a) * frac);
      out[2 * i] += x;
      out[2 * i + 1] += x;
      if (!step(v, inc)) {
        v.pos = -1;  // finished: dropped below
        break;
      }
    }
  }
  // Removal waits until the loop is over, as erasing inside it would invalidate the iteration.
  std::erase_if(voices_, [](const Voice& v) { return v.pos < 0; });
}

void AudioMixer::advance(double seconds) {
  std::lock_guard lock(mutex_);
  if (masterPaused_ || seconds <= 0) return;
  // The predicate itself moves each voice, and reports those that ran off their end for removal.
  std::erase_if(voices_, [seconds](Voice& v) {
    if (v.paused) return false;
    return !step(v, v.params.pitch * v.clip->sampleRate() * seconds);
  });
}

std::vector<VoiceInfo> AudioMixer::voices() const {
  std::lock_guard lock(mutex_);
  std::vector<VoiceInfo> out;
  out.reserve(voices_.size());
  for (const Voice& v : voices_)
    out.push_back({v.id, v.owner, v.clip->name(), v.pos / v.clip->sampleRate(), v.paused, v.oneShot, v.scale, v.params});
  return out;
}

std::map<std::string, int> AudioMixer::playCounts() const {
  std::lock_guard lock(mutex_);
  return playCounts_;
}

int AudioMixer::playCount(const std::string& clip) const {
  std::lock_guard lock(mutex_);
  auto it = playCounts_.find(clip);
  return it == playCounts_.end() ? 0 : it->second;
}

void AudioMixer::clear() {
  std::lock_guard lock(mutex_);
  voices_.clear();
  playCounts_.clear();
}

}  // namespace sl

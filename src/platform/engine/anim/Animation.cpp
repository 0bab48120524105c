/*
 * Plays keyframed clips on one object, one at a time and without blending. The states are built
 * lazily: calls that need them go through ensureStates(), which on first use looks up the listed
 * clips and binds their curves below this object. Play() then marks a state, and evaluate()
 * advances it each frame, samples it through the bindings and writes the pose. Position i in the
 * state list is also the clip index in the bindings, so the two must grow in step.
 */
#include "platform/engine/anim/Animation.h"

#include <algorithm>

#include "platform/engine/anim/AnimAssets.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/services/log/Log.h"

namespace sl {

std::string Animation::label() const { return "Animation on '" + gameObject().path() + "'"; }

// Runs its body once. The flag is set before loading, so a failed load is not retried, and later
// edits to asset, clip or clips do not change the states.
bool Animation::ensureStates() {
  if (loaded_) return !states_.empty();
  loaded_ = true;
  std::vector<std::string> names = clips;
  if (!clip.empty() && std::find(names.begin(), names.end(), clip) == names.end()) names.insert(names.begin(), clip);
  std::vector<std::shared_ptr<const AnimationClip>> bound;
  for (const std::string& name : names) {
    // "other:clip" takes a clip from another file than `asset`.
    const size_t colon = name.find(':');
    // With asset "deer", the name "run" looks up run in deer, while "wolf:howl" looks up howl in
    // wolf.
    const std::string file = colon == std::string::npos ? asset : name.substr(0, colon);
    std::string error = "no \"asset\" named";
    auto c = file.empty() ? nullptr
                          : AnimAssets::global().clip(file, colon == std::string::npos ? name : name.substr(colon + 1), error);
    if (!c) {
      Log::error(label() + ": clip '" + name + "': " + error);
      continue;
    }
    AnimationState s;
    s.name = c->name;
    s.clip = c;
    states_.push_back(s);
    bound.push_back(c);
  }
  bindings_.bind(transform(), bound, label());
  return !states_.empty();
}

AnimationState* Animation::state(std::string_view name) {
  ensureStates();
  for (AnimationState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) {
  if (AnimationState* s = state(name)) return *s;
  const std::string msg = label() + ": no animation state '" + std::string(name) + "'";
  if (warned_.insert(msg).second) Log::error(msg);
  detached_ = AnimationState{};
  detached_.name = std::string(name);
  return detached_;
}

bool Animation::Play() {
  if (clip.empty()) {
    ensureStates();
    if (states_.empty()) return false;
    return Play(states_.front().name);
  }
  const size_t colon = clip.find(':');
  return Play(colon == std::string::npos ? clip : clip.substr(colon + 1));
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = state(name);
  if (!target) {
    const std::string msg = label() + ": Play: no animation state '" + std::string(name) + "'";
    if (warned_.insert(msg).second) Log::warning(msg);
    return false;
  }
  for (AnimationState& s : states_)
    if (&s != target) s.playing = false;
  // A state already playing carries on from its time; a stopped or finished one starts over at 0.
  if (!target->playing) target->time = 0;
  target->playing = true;
  return true;
}

void Animation::Stop() {
  ensureStates();
  for (AnimationState& s : states_) {
    s.playing = false;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = state(name)) {
    s->playing = false;
    s->time = 0;
  }
}

bool Animation::isPlaying() {
  ensureStates();
  for (const AnimationState& s : states_)
    if (s.playing) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) {
  AnimationState* s = state(name);
  return s && s->playing;
}

int Animation::stateCount() {
  ensureStates();
  return static_cast<int>(states_.size());
}

void Animation::Start() {
  if (playAutomatically) Play();
}

void Animation::evaluate(float dt) {
  if (!ensureStates()) return;
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = states_[i];
    if (!s.playing) continue;
    // With length 2, time 1.9 and a step of 0.2, the sum 2.1 becomes 2 and finishes when not
    // looping, or wraps to 0.1 when looping.
    s.time += dt * s.speed;
    bool finished = false;
    if (!s.clip->loop && (s.time >= s.clip->length || s.time < 0)) {
      // A clip that does not loop ends on its last (or, played backwards, first) pose.
      s.time = s.time < 0 ? 0.0f : s.clip->length;
      finished = true;
    } else if (s.clip->loop) {
      s.time = s.clip->wrapTime(s.time);
    }
    bindings_.beginFrame();
    bindings_.beginLayer();
    bindings_.addMotion(static_cast<int>(i), s.time, 1, false);
    bindings_.endLayer(1, false);
    bindings_.apply();
    // Cleared only after apply(), so the end pose is still written on the frame that finishes.
    if (finished) s.playing = false;
  }
}

}  // namespace sl

/*
 * Runs the state machine of one controller layer and turns its playback position into weighted
 * clip samples. update() moves the current state, and during a crossfade the next one too, through
 * normalized time, then takes at most one transition; motions() only reads the result. play(),
 * crossFade() and the layer's own transitions all work on the same pair, current_ and next_, and
 * next_ counts only while inTransition_ is set. The controller and parameter values are passed in
 * on each call, so they must be the ones the stored state indices belong to.
 */
#include "platform/engine/anim/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

// A state without a clip, or whose clip is a single pose, still needs a length for its normalized
// time (exit times count in it): one second, as an empty state has.
constexpr float kPoseStateLength = 1.0f;
// Clips shorter than this count as a single pose. It is also the floor in stateLength(), whose
// result advance() divides by.
constexpr float kMinClipLength = 1e-4f;

float clipLength(const AnimatorController& c, int clip) {
  if (clip < 0 || clip >= static_cast<int>(c.clips.size())) return kPoseStateLength;
  const float len = c.clips[clip]->length;
  return len < kMinClipLength ? kPoseStateLength : len;
}

}  // namespace

void AnimatorLayerPlayer::start(const AnimatorControllerLayer& layer) {
  current_ = StateTime{};
  next_ = StateTime{};
  inTransition_ = false;
  transitionElapsed_ = transitionDuration_ = 0;
  // The empty check must come first: with no states the upper bound would be -1, below the lower
  // one, which std::clamp does not allow.
  if (!layer.states.empty()) current_.state = std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
}

// Cuts at once, dropping a running crossfade. Previous and current time start equal, so no exit
// time before the entry point counts as crossed.
void AnimatorLayerPlayer::play(int state, float normalizedTime) {
  current_ = StateTime{state, normalizedTime, normalizedTime, true};
  inTransition_ = false;
}

// Goes through begin() like a transition from data, but checks no conditions and consumes no
// triggers.
void AnimatorLayerPlayer::crossFade(int state, float duration, float normalizedTime) {
  AnimatorStateTransition t;
  t.to = state;
  t.duration = duration;
  t.offset = normalizedTime;
  begin(t);
}

float AnimatorLayerPlayer::transitionProgress() const {
  if (!inTransition_ || transitionDuration_ <= 0) return 0;
  return std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
}

float AnimatorLayerPlayer::stateSpeed(const AnimatorState& state, const std::vector<AnimatorParameterValue>& params) {
  float speed = state.speed;
  if (state.speedParameter >= 0) speed *= params[state.speedParameter].f;
  return speed;
}

// Only children `first` and `first + 1` can have weight. With first = -1 child 0 matches the
// second test, so k must be 0 there.
float AnimatorLayerPlayer::BlendPair::weight(size_t child) const {
  const int c = static_cast<int>(child);
  if (c == first) return 1 - k;
  if (c == first + 1) return k;
  return 0;
}

AnimatorLayerPlayer::BlendPair AnimatorLayerPlayer::blendPair(const AnimatorState& state,
                                                              const std::vector<AnimatorParameterValue>& params) {
  const auto& ch = state.children;
  if (ch.empty()) return {};
  const float v = params[state.blendParameter].f;
  if (v <= ch.front().threshold || ch.size() == 1) return {0, 0};
  const int last = static_cast<int>(ch.size()) - 1;
  if (v >= ch.back().threshold) return {last, 0};
  for (int i = 0; i < last; ++i) {
    const float a = ch[i].threshold, b = ch[i + 1].threshold;
    // With thresholds 0 and 10, a value of 2.5 gives {0, 0.25}: weights 0.75 and 0.25. Two equal
    // thresholds would divide by zero, hence the b > a test.
    if (v >= a && v <= b) return {i, b > a ? (v - a) / (b - a) : 0.0f};
  }
  return {-1, 0};  // a NaN parameter: no child has weight
}

void AnimatorLayerPlayer::blendWeights(const AnimatorState& state, const std::vector<AnimatorParameterValue>& params,
                                       std::vector<float>& weights) {
  const BlendPair pair = blendPair(state, params);
  weights.resize(state.children.size());
  for (size_t i = 0; i < weights.size(); ++i) weights[i] = pair.weight(i);
}

float AnimatorLayerPlayer::stateLength(const AnimatorController& c, const AnimatorState& state,
                                       const std::vector<AnimatorParameterValue>& params) {
  if (!state.isBlendTree()) return clipLength(c, state.clip);
  if (state.children.empty()) return kPoseStateLength;
  // Children play in step (same normalized time), so the tree's length is their weighted length.
  const BlendPair pair = blendPair(state, params);
  float len = 0;
  for (size_t i = 0; i < state.children.size(); ++i) {
    const float w = pair.weight(i);
    if (w == 0) continue;
    // Only the size of timeScale matters here, so a negative one does not reverse the child; the
    // floor keeps a zero from dividing.
    const float scale = std::max(std::fabs(state.children[i].timeScale), 1e-3f);
    // Clips of 1 s and 2 s at weights 0.75 and 0.25 give 1.25 s; a timeScale of 2 halves a child's
    // share.
    len += w * clipLength(c, state.children[i].clip) / scale;
  }
  return std::max(len, kMinClipLength);
}

void AnimatorLayerPlayer::advance(const AnimatorController& c, const AnimatorControllerLayer& layer, StateTime& st,
                                  const std::vector<AnimatorParameterValue>& params, float dt) const {
  if (st.state < 0) return;
  const AnimatorState& s = layer.states[st.state];
  st.previousTime = st.normalizedTime;
  // For example, dt 0.02 at speed 1.5 in a 0.5 s state adds 0.06. Time is not wrapped, since the
  // whole part counts loops for the exit times; a negative speed runs it backwards.
  st.normalizedTime += dt * stateSpeed(s, params) / stateLength(c, s, params);
}

bool AnimatorLayerPlayer::exitTimeReached(const AnimatorStateTransition& t, bool entered) const {
  if (!t.hasExitTime) return true;
  const float now = current_.normalizedTime;
  // From one loop up the test stays true once passed, so conditions that come to hold later can
  // still fire the transition.
  if (t.exitTime >= 1) return now >= t.exitTime;
  // Below one loop the exit time repeats on every loop: fire when this frame crossed e + k (an
  // exit time right at the entry time counts on the first frame).
  float before = current_.previousTime;
  if (entered) before -= 1e-6f;
  // With exit time 0.9, going from 1.85 to 1.95 compares floor(1.05) = 1 with floor(0.95) = 0 and
  // fires. Conditions must hold in that same frame, or the transition waits for the next loop.
  return std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

bool AnimatorLayerPlayer::conditionsHold(const AnimatorController& c, const AnimatorStateTransition& t,
                                         const std::vector<AnimatorParameterValue>& params) const {
  for (const AnimatorCondition& cond : t.conditions) {
    const AnimatorParameterValue& v = params[cond.parameter];
    const auto type = c.parameters[cond.parameter].type;
    const float x = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (cond.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = x > cond.threshold; break;
      case AnimatorConditionMode::Less: ok = x < cond.threshold; break;
      case AnimatorConditionMode::Equals: ok = x == cond.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = x != cond.threshold; break;
    }
    if (!ok) return false;
  }
  // A transition without conditions passes, leaving only its exit time to hold it back.
  return true;
}

void AnimatorLayerPlayer::begin(const AnimatorStateTransition& t) {
  const StateTime target{t.to, t.offset, t.offset, true};
  // No fade: the target becomes current at once, so transitionProgress() never has to divide by a
  // zero duration.
  if (t.duration <= 0) {
    current_ = target;
    inTransition_ = false;
    return;
  }
  // Interrupting a crossfade: the state we were fading into becomes the source. This can pop a
  // little when the interrupted fade had barely begun; the rider's stunts fade in quickly enough.
  if (inTransition_) current_ = next_;
  next_ = target;
  inTransition_ = true;
  transitionElapsed_ = 0;
  transitionDuration_ = t.duration;
}

void AnimatorLayerPlayer::update(const AnimatorController& c, int layerIndex,
                                 std::vector<AnimatorParameterValue>& params, float dt) {
  const AnimatorControllerLayer& layer = c.layers[layerIndex];
  if (current_.state < 0) return;
  advance(c, layer, current_, params, dt);
  const bool entered = current_.justEntered;
  current_.justEntered = false;  // a transition taken below enters a fresh state
  if (inTransition_) {
    advance(c, layer, next_, params, dt);
    next_.justEntered = false;
    // Counts the size of dt, so a fade also finishes when time runs backwards.
    transitionElapsed_ += dt < 0 ? -dt : dt;
    if (transitionElapsed_ >= transitionDuration_) {
      // next_ has been advancing during the fade, so its time carries over without a jump.
      current_ = next_;
      inTransition_ = false;
    }
  }
  for (const AnimatorStateTransition& t : layer.transitions) {
    if (t.from == AnimatorStateTransition::kAnyState) {
      // During a fade the destination counts as the playing state; otherwise a condition that
      // stays true would restart the same fade every frame.
      const int playing = inTransition_ ? next_.state : current_.state;
      if (!t.canTransitionToSelf && t.to == playing) continue;
    } else {
      // A running crossfade is only interrupted from "Any".
      if (inTransition_ || t.from != current_.state) continue;
      if (!exitTimeReached(t, entered)) continue;
    }
    if (!conditionsHold(c, t, params)) continue;
    // Triggers are cleared only when the transition is taken, so one whose other conditions fail
    // stays set for a later update.
    for (const AnimatorCondition& cond : t.conditions)
      if (c.parameters[cond.parameter].type == AnimatorControllerParameterType::Trigger) params[cond.parameter].b = false;
    begin(t);
    // The list order is the priority. The new state first advances on the next update, so until
    // then it stands at its offset.
    break;
  }
}

void AnimatorLayerPlayer::addState(const AnimatorController& c, const AnimatorControllerLayer& layer,
                                   const StateTime& st, float weight, const std::vector<AnimatorParameterValue>& params,
                                   std::vector<AnimatorMotion>& out) const {
  if (st.state < 0 || weight <= 0) return;
  const AnimatorState& s = layer.states[st.state];
  if (!s.isBlendTree()) {
    if (s.clip >= 0) out.push_back({s.clip, st.normalizedTime * c.clips[s.clip]->length, weight});
    return;
  }
  const BlendPair pair = blendPair(s, params);
  for (size_t i = 0; i < s.children.size(); ++i) {
    const BlendTreeChild& ch = s.children[i];
    const float w = pair.weight(i);
    if (w <= 0 || ch.clip < 0) continue;
    // Children share normalized time, not seconds: at 0.5 a 1 s clip is sampled at 0.5 s and a 2 s
    // clip at 1 s. timeScale already acted through stateLength().
    out.push_back({ch.clip, st.normalizedTime * c.clips[ch.clip]->length, weight * w});
  }
}

void AnimatorLayerPlayer::motions(const AnimatorController& c, int layerIndex,
                                  const std::vector<AnimatorParameterValue>& params,
                                  std::vector<AnimatorMotion>& out) const {
  out.clear();
  const AnimatorControllerLayer& layer = c.layers[layerIndex];
  if (!inTransition_) {
    addState(c, layer, current_, 1, params, out);
    return;
  }
  // The two weights add up to 1. At progress 0 addState() drops the destination, so only the
  // source is sampled.
  const float w = transitionProgress();
  addState(c, layer, current_, 1 - w, params, out);
  addState(c, layer, next_, w, params, out);
}

}  // namespace sl

#pragma once
// The running state machine of one controller layer: the current state and its normalized time,
// an optional crossfade into a next state, and the transition rules. It knows nothing about
// objects: each frame it turns parameters and a time step into weighted clip times (motions).
#include <vector>

#include "platform/engine/anim/AnimatorController.h"

namespace sl {

// The value of one parameter; the controller's type says which member counts.
struct AnimatorParameterValue {
  float f = 0;     // Float
  int i = 0;       // Int
  bool b = false;  // Bool, Trigger (set until consumed by a transition or reset)
};

// One clip to sample this frame with its blend weight within the layer (weights sum to 1).
struct AnimatorMotion {
  int clip = -1;     // index into AnimatorController::clips
  float time = 0;    // unbounded play time in seconds; AnimationClip::wrapTime maps it
  float weight = 0;  // 0..1
};

class AnimatorLayerPlayer {
 public:
  struct StateTime {
    int state = -1;             // index into the layer's states, -1 when the layer is empty
    float normalizedTime = 0;   // whole part counts loops
    float previousTime = 0;     // normalizedTime before this frame's advance (exit-time crossing)
    bool justEntered = true;    // an exit time equal to the entry time still counts once
  };

  // Enters the layer's default state at time 0.
  void start(const AnimatorControllerLayer& layer);
  // Advances by `dt` (already scaled by the animator's speed), then takes at most one transition.
  // Triggers that a taken transition tests are consumed (reset).
  void update(const AnimatorController& controller, int layerIndex,
              std::vector<AnimatorParameterValue>& params, float dt);
  // Jumps to `state` at `normalizedTime`, cancelling any crossfade.
  void play(int state, float normalizedTime);
  // Starts a crossfade of `duration` seconds into `state`.
  void crossFade(int state, float duration, float normalizedTime);

  // This frame's weighted clips.
  void motions(const AnimatorController& controller, int layerIndex,
               const std::vector<AnimatorParameterValue>& params, std::vector<AnimatorMotion>& out) const;

  const StateTime& current() const { return current_; }
  const StateTime& next() const { return next_; }  // valid while inTransition()
  bool inTransition() const { return inTransition_; }
  float transitionProgress() const;  // 0..1 weight of the next state

  // Seconds one normalized unit of `state` takes at speed 1 (blend trees: weighted by children).
  static float stateLength(const AnimatorController& controller, const AnimatorState& state,
                           const std::vector<AnimatorParameterValue>& params);
  static float stateSpeed(const AnimatorState& state, const std::vector<AnimatorParameterValue>& params);
  // A 1D blend tree weighs at most two neighbouring children: `first` with 1 - k, first + 1 with
  // k (k is 0 outside the thresholds and at a single child). first is -1 when no child has weight
  // (no children, a NaN parameter). Kept as a pair so a frame's blending allocates nothing.
  struct BlendPair {
    int first = -1;  // index into the state's children
    float k = 0;     // weight of children[first + 1]
    float weight(size_t child) const;
  };
  static BlendPair blendPair(const AnimatorState& state, const std::vector<AnimatorParameterValue>& params);
  // Blend weights of a 1D blend tree's children for its parameter's current value.
  static void blendWeights(const AnimatorState& state, const std::vector<AnimatorParameterValue>& params,
                           std::vector<float>& weights);

 private:
  void advance(const AnimatorController& controller, const AnimatorControllerLayer& layer, StateTime& st,
               const std::vector<AnimatorParameterValue>& params, float dt) const;
  bool exitTimeReached(const AnimatorStateTransition& t, bool entered) const;
  bool conditionsHold(const AnimatorController& controller, const AnimatorStateTransition& t,
                      const std::vector<AnimatorParameterValue>& params) const;
  void begin(const AnimatorStateTransition& t);
  void addState(const AnimatorController& controller, const AnimatorControllerLayer& layer, const StateTime& st,
                float weight, const std::vector<AnimatorParameterValue>& params,
                std::vector<AnimatorMotion>& out) const;

  StateTime current_;
  StateTime next_;
  bool inTransition_ = false;
  float transitionElapsed_ = 0;   // seconds into the crossfade
  float transitionDuration_ = 0;  // seconds the crossfade takes
};

}  // namespace sl

#pragma once
// An animator controller as loaded from assets/anim/NAME.json: parameters, layers, and per layer
// a state machine of clip states (or 1D blend trees) joined by transitions. Pure data, shared by
// every Animator that uses it; the running state lives in AnimatorLayerPlayer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/anim/AnimationClip.h"

namespace sl {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;                                                    // as game code names it
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;                                              // initial value (Float)
  int defaultInt = 0;                                                  // initial value (Int)
  bool defaultBool = false;                                            // initial value (Bool, Trigger)
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;                              // index into AnimatorController::parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;                             // compared value (Greater/Less/Equals/NotEqual)
};

// A state's transition out (or, with from == kAnyState, a transition from every state).
struct AnimatorStateTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;                       // source state index, or kAnyState
  int to = -1;                                // destination state index (always valid)
  std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are consumed
  bool hasExitTime = false;                   // also wait for the source's normalized time
  float exitTime = 0;                         // normalized; < 1 fires on every loop at that fraction
  float duration = 0;                         // crossfade length in seconds (0: cut)
  float offset = 0;                           // normalized start time of the destination
  bool canTransitionToSelf = false;           // any-state only: may restart the current state
};

// One entry of a 1D blend tree: a clip placed at a parameter value.
struct BlendTreeChild {
  int clip = -1;         // index into AnimatorController::clips
  float threshold = 0;   // parameter value at which this clip has full weight (children sorted)
  float timeScale = 1;   // extra speed of this child
};

struct AnimatorState {
  std::string name;                     // unique within its layer
  int clip = -1;                        // single-clip state: index into clips; -1 for none
  int blendParameter = -1;              // >= 0: a 1D blend tree on this float parameter
  std::vector<BlendTreeChild> children;  // the blend tree's clips, sorted by threshold
  float speed = 1;                      // playback speed of the state
  int speedParameter = -1;              // float parameter multiplying `speed`, or -1
  bool isBlendTree() const { return blendParameter >= 0; }
};

enum class AnimatorLayerBlending { Override, Additive };

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;      // the base layer (index 0) always counts as weight 1
  AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
  bool ikPass = false;          // run OnAnimatorIK(layer) and the IK solve for this layer
  int defaultState = 0;         // state entered on start (index into states)
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> transitions;  // in evaluation order (any-state ones first)
  int findState(std::string_view stateName) const;   // -1 when absent
};

struct AnimatorController {
  std::string name;                                     // asset name ("rider")
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  std::vector<std::shared_ptr<const AnimationClip>> clips;  // every clip the states use
  int findParameter(std::string_view parameterName) const;  // -1 when absent
  int findLayer(std::string_view layerName) const;          // -1 when absent
};

}  // namespace sl

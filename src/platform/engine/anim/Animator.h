#pragma once
// Animator: plays an animator controller (assets/anim/NAME.json) on the objects below its own,
// and runs the IK pass for the layers that ask for it. Game code drives it through parameters,
// layer weights and, inside OnAnimatorIK, limb goals and a look-at point:
//
//   animator->SetFloat("lean", bikerLeanAngle);
//   animator->SetTrigger("bunnyHop");
//   animator->SetLayerWeight(2, 1);
//   // in OnAnimatorIK(int layer):
//   animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
//   animator->SetIKPosition(AvatarIKGoal::RightHand, grip->position());
//
// The AnimationSystem calls evaluate() for every enabled animator, then runIKPass(). A disabled
// animator (or one on an inactive object) samples nothing and its time stands still.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/anim/AnimationBindings.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/anim/AnimatorLayerPlayer.h"
#include "platform/engine/anim/HumanBodyBones.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Math.h"

namespace sl {

class Transform;
template <class T>
class TypeBuilder;

// Human bone name ("Head", "RightUpperArm") -> child path below the animator's object. In data
// an object: {"Head": "root/Hips/Spine/Chest/Neck/Head", ...}.
struct HumanBoneMap : std::map<std::string, std::string> {
  using std::map<std::string, std::string>::map;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  std::string name;          // state name ("" when the layer has none)
  float normalizedTime = 0;  // whole part counts loops
  float length = 0;          // seconds of one normalized unit at speed 1
  float speed = 1;           // state speed including its speed parameter
  bool loop = false;         // the state's clip loops
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Behaviour {
 public:
  // --- scene data ----------------------------------------------------------------------------
  std::string controller;                        // asset name in assets/anim; "" for none
  float speed = 1;                               // multiplies every layer's playback speed
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // scaled or unscaled frame time
  bool applyRootMotion = false;                  // clips never move the object itself; kept false
  HumanBoneMap bones;                            // human bone name ("Head") -> child path

  // --- parameters (unknown names log one warning per animator and name) -----------------------
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // --- layers and states -----------------------------------------------------------------------
  int layerCount();
  int GetLayerIndex(std::string_view layerName);           // -1 when absent
  std::string GetLayerName(int layer);
  void SetLayerWeight(int layer, float weight);            // out of range: one warning
  float GetLayerWeight(int layer);
  // Jumps to `state` (layer -1: the first layer that has it) at `normalizedTime`.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  void CrossFade(std::string_view state, float durationSeconds, int layer = -1, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer);   // empty name when not in transition
  bool IsInTransition(int layer);
  bool hasController();  // the controller loaded (loads it on first call)

  // --- IK (world space; values hold until set again) -------------------------------------------
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  Quaternion GetIKRotation(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  void SetLookAtPosition(const Vector3& position);
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);
  Transform* GetBoneTransform(HumanBodyBones bone);  // from `bones`; null when unmapped or missing

  // --- engine side -------------------------------------------------------------------------------
  // Advances the state machines by the frame time and writes the pose (AnimationSystem).
  void evaluate(float scaledDt, float unscaledDt);
  // OnAnimatorIK(layer) on this object's behaviours for each IK layer, then the solve.
  void runIKPass();
  // Forgets the bound objects and their rest values; the next evaluate binds afresh.
  void Rebind();

  static void reflect(TypeBuilder<Animator>& t);


 private:
  struct IKGoalState {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0;  // 0..1
    float rotationWeight = 0;  // 0..1
  };
  struct LookAtState {
    Vector3 position;
    float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
  };

  bool ensureController();
  int parameter(std::string_view name, AnimatorControllerParameterType type);
  bool layerInRange(int layer, const char* operation);
  std::string label() const;
  void solveIK();
  void solveLimb(const IKGoalState& goal, Transform& upper, Transform& lower, Transform& end);
  void solveLimbByTransforms(const IKGoalState& goal, Transform& upper, Transform& lower, Transform& end);
  void turnHead(Transform& head);
  void rememberForRestore(HumanBodyBones bone, Transform& t) {
    const std::uint32_t bit = std::uint32_t{1} << static_cast<int>(bone);
    if (ikRemembered_ & bit) return;
    ikRemembered_ |= bit;
    ikRestore_.push_back({bone, Ref<Transform>(&t), t.localRotation()});
  }
  void restoreIKBones();
  void resolveBones();
  void resolveBoneTargets();
  Transform* bone(HumanBodyBones b) {  // b is a bone, not LastBone
    if (!bonesResolved_) resolveBones();
    return boneCache_[static_cast<int>(b)].get();
  }

  std::shared_ptr<const AnimatorController> ctl_;   // loaded controller, null until then
  std::string loadedName_;                          // `controller` value ctl_ came from (or failed for)
  bool loadAttempted_ = false;                      // loadedName_ has been tried
  std::vector<AnimatorParameterValue> params_;      // one per controller parameter
  std::vector<AnimatorLayerPlayer> layers_;         // one per controller layer
  std::vector<float> layerWeights_;                 // one per layer; [0] is treated as 1
  AnimationBindings bindings_;                      // curves resolved below this object
  std::vector<AnimatorMotion> motions_;             // scratch, reused every frame
  std::array<IKGoalState, kIKGoalCount> goals_{};   // by AvatarIKGoal
  LookAtState lookAt_;
  std::array<Ref<Transform>, kHumanBoneCount> boneCache_{};  // resolved `bones`
  bool bonesResolved_ = false;                      // boneCache_ filled from `bones`
  struct TurnedBone {
    HumanBodyBones bone;    // which human bone
    Ref<Transform> transform;
    Quaternion rotation;    // its local rotation before the IK pass turned it
  };
  std::vector<TurnedBone> ikRestore_;               // bones the last IK pass turned, in order
  // Per human bone, the bound target writing its rotation (AnimationBindings::rotationTargetOf):
  // a bone the pose rewrites anyway is not restored first. Resolved again after every bind and
  // every Rebind, as both can change which object a bone or a target is.
  std::array<int, kHumanBoneCount> boneRotationTarget_{};
  bool boneTargetsResolved_ = false;
  std::uint32_t ikRemembered_ = 0;                  // bit per HumanBodyBones already in ikRestore_
  static_assert(kHumanBoneCount <= 32, "ikRemembered_ holds a bit per human bone");
  std::vector<Component*> ikReceivers_;             // scratch: this object's components during OnAnimatorIK
  std::set<std::string> warned_;                    // messages already logged once
};

}  // namespace sl

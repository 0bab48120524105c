#pragma once
// The human skeleton as the Animator names it: bones for GetBoneTransform and the IK pass, and
// the four limb goals. An Animator maps these names to child paths in its scene data ("bones").
#include <optional>
#include <string_view>

namespace sl {

enum class HumanBodyBones {
  Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, Spine, Chest, Neck, Head,
  LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm, LeftHand, RightHand,
  LeftToes, RightToes,
  LastBone  // count, not a bone
};

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);
constexpr int kIKGoalCount = 4;

const char* toString(HumanBodyBones bone);  // "LeftUpperArm"
std::optional<HumanBodyBones> humanBoneFromName(std::string_view name);
const char* toString(AvatarIKGoal goal);    // "RightHand"

// The three bones a goal's two-bone solve moves: upper, lower, end.
struct IKLimb {
  HumanBodyBones upper, lower, end;
};
IKLimb limbOf(AvatarIKGoal goal);

}  // namespace sl

/*
 * Converts bones and limb goals to their text names, finds a bone by name, and gives the three
 * bones a goal's solve moves. One constant table serves both directions of the bone conversion, so
 * a name from toString reads back as the same bone.
 */
#include "platform/engine/anim/HumanBodyBones.h"

namespace sl {
namespace {

// Indexed by enum value, so the order must match HumanBodyBones: Spine is 7 and so is "Spine"
// here. A string left out would leave a null entry at the end for the name search to trip over.
constexpr const char* kBoneNames[kHumanBoneCount] = {
    "Hips",          "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",     "RightFoot",
    "Spine",         "Chest",         "Neck",          "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm",
    "RightUpperArm", "LeftLowerArm",  "RightLowerArm", "LeftHand",     "RightHand",     "LeftToes",     "RightToes"};

}  // namespace

const char* toString(HumanBodyBones bone) {
  const int i = static_cast<int>(bone);
  // LastBone equals the table's size, so it gives "?" as well.
  return i >= 0 && i < kHumanBoneCount ? kBoneNames[i] : "?";
}

std::optional<HumanBodyBones> humanBoneFromName(std::string_view name) {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (name == kBoneNames[i]) return static_cast<HumanBodyBones>(i);
  return std::nullopt;
}

const char* toString(AvatarIKGoal goal) {
  switch (goal) {
    case AvatarIKGoal::LeftFoot: return "LeftFoot";
    case AvatarIKGoal::RightFoot: return "RightFoot";
    case AvatarIKGoal::LeftHand: return "LeftHand";
    case AvatarIKGoal::RightHand: return "RightHand";
  }
  return "?";
}

IKLimb limbOf(AvatarIKGoal goal) {
  using B = HumanBodyBones;
  switch (goal) {
    case AvatarIKGoal::LeftFoot: return {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot};
    case AvatarIKGoal::RightFoot: return {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot};
    case AvatarIKGoal::LeftHand: return {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand};
    case AvatarIKGoal::RightHand: return {B::RightUpperArm, B::RightLowerArm, B::RightHand};
  }
  return {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand};
}

}  // namespace sl

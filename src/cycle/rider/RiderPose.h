#pragma once
// The rider's pose as local bone rotations by path, captured from the animated rider at the
// moment of a crash and given to the rag doll copy, whose skeleton has the same paths.
//
//   RiderPose pose = RiderPose::capture(rider.transform());  // every bone below "root"
//   pose.applyTo(doll->transform());                          // same paths on the copy
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math/Quaternion.h"

namespace sl {

class Transform;

namespace rider {
// The skeleton's bones as the rider and the rag doll share them (paths below the figure's root).
inline constexpr std::array<const char*, 11> kBonePaths = {
    "root/Hips",
    "root/Hips/Spine/Chest",
    "root/Hips/Spine/Chest/Neck/Head",
    "root/Hips/Spine/Chest/lShoulder/lArm",
    "root/Hips/Spine/Chest/lShoulder/lArm/lForearm",
    "root/Hips/Spine/Chest/rShoulder/rArm",
    "root/Hips/Spine/Chest/rShoulder/rArm/rForearm",
    "root/Hips/lUpperLeg",
    "root/Hips/lUpperLeg/lLeg",
    "root/Hips/rUpperLeg",
    "root/Hips/rUpperLeg/rLeg",
};
inline constexpr const char* kSkeletonRoot = "root";
inline constexpr const char* kBodyPath = "root/Hips";  // hidden while the rag doll is out
}  // namespace rider

class RiderPose {
 public:
  // The local rotation of every transform below "root" of `figure` (the eleven named bones and
  // the joints between them: a rag doll that took only the named ones would straighten the
  // spine the rider leans with).
  static RiderPose capture(const Transform& figure);
  // Gives each bone of `figure` found at a captured path its captured rotation; paths it does
  // not have are left out. Returns how many bones were posed.
  int applyTo(Transform& figure) const;

  int size() const { return static_cast<int>(bones_.size()); }
  const Quaternion* find(const std::string& path) const;  // null when not captured

 private:
  std::vector<std::pair<std::string, Quaternion>> bones_;  // path below the figure, local rotation
};

}  // namespace sl

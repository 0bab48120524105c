#pragma once
// The rider's pose as local bone rotations and positions by path, captured from the animated
// rider at the moment of a crash and given to the rag doll copy, whose skeleton has the same paths.
//
//   RiderPose pose = RiderPose::capture(rider.transform());  // every bone below "root"
//   pose.applyTo(doll->transform());                          // same paths on the copy
#include <array>
#include <string>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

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
  // The local pose of every transform below "root" of `figure` (the eleven named bones and the
  // joints between them: a rag doll that took only the named ones would straighten the spine
  // the rider leans with; positions carry the hips' shift and hop).
  static RiderPose capture(const Transform& figure);
  // Gives each bone of `figure` found at a captured path its captured pose; paths it does not
  // have are left out. Returns how many bones were posed.
  int applyTo(Transform& figure) const;

  int size() const { return static_cast<int>(bones_.size()); }
  const Quaternion* find(const std::string& path) const;  // its rotation; null when not captured

  struct Bone {
    std::string path;     // below the figure: "root/Hips/Spine"
    Vector3 position;     // local
    Quaternion rotation;  // local
  };

 private:
  std::vector<Bone> bones_;
};

}  // namespace sl

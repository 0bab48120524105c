/*
 * Copies a pose between figures by matching bone paths: capture walks one skeleton into a flat
 * list, applyTo looks each path up on another.
 */
#include "cycle/rider/RiderPose.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace sl {

namespace {
// Depth first, the root itself included, so a parent always precedes its children in the list.
void collect(const Transform& t, const std::string& path, std::vector<RiderPose::Bone>& out) {
  out.push_back({path, t.localPosition(), t.localRotation()});
  for (int i = 0; i < t.childCount(); ++i) {
    const Transform* child = t.GetChild(i);
    collect(*child, path + "/" + child->gameObject().name(), out);
  }
}
}  // namespace

RiderPose RiderPose::capture(const Transform& figure) {
  RiderPose pose;
  // A figure without the root yields an empty pose, and applyTo then returns 0.
  if (const Transform* root = figure.Find(rider::kSkeletonRoot)) collect(*root, rider::kSkeletonRoot, pose.bones_);
  return pose;
}

int RiderPose::applyTo(Transform& figure) const {
  int posed = 0;
  for (const Bone& b : bones_) {
    if (Transform* bone = figure.Find(b.path)) {
      bone->SetLocalPositionAndRotation(b.position, b.rotation);
      ++posed;
    }
  }
  return posed;
}

const Quaternion* RiderPose::find(const std::string& path) const {
  for (const Bone& b : bones_)
    if (b.path == path) return &b.rotation;
  return nullptr;
}

}  // namespace sl

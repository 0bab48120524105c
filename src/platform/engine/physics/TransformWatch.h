#pragma once
// Notices that game code moved a transform, without a change flag on Transform: it keeps the
// local pose and parent of each level from a transform up to (not including) `stop`, or to the
// root, and compares them. Far cheaper than composing world poses every step for every static
// collider of a level.
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

namespace sl {

class Transform;

class TransformWatch {
 public:
  // Records `t` and its ancestors below `stop` (null: up to the root). With `stopScale`, the
  // local scale of `stop` itself is kept too (it scales the shapes below it).
  void record(const Transform& t, const Transform* stop = nullptr, bool stopScale = false);
  bool changed() const;  // any recorded level moved, turned, scaled or changed parent
  bool empty() const { return levels_.empty(); }

 private:
  struct Level {
    const Transform* transform;  // the level watched
    const Transform* parent;     // its parent when recorded
    Vector3 position;            // local
    Quaternion rotation;         // local
    Vector3 scale;               // local
  };
  std::vector<Level> levels_;
  const Transform* stop_ = nullptr;
  Vector3 stopScale_;
  bool watchStopScale_ = false;
};

}  // namespace sl

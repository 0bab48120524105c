/*
 * Snapshots a chain of local poses and later compares the live chain with it, through raw pointers
 * that must still be valid when changed() runs.
 */
#include "platform/engine/physics/TransformWatch.h"

#include "platform/engine/core/Transform.h"

namespace sl {

void TransformWatch::record(const Transform& t, const Transform* stop, bool stopScale) {
  levels_.clear();
  for (const Transform* level = &t; level && level != stop; level = level->parent())
    levels_.push_back({level, level->parent(), level->localPosition(), level->localRotation(), level->localScale()});
  stop_ = stop;
  watchStopScale_ = stop && stopScale;
  if (watchStopScale_) stopScale_ = stop->localScale();
}

bool TransformWatch::changed() const {
  for (const Level& l : levels_) {
    // Levels go bottom up with the parent checked first, so a reparented level returns before its
    // former ancestors are read.
    if (l.transform->parent() != l.parent || !l.transform->localPosition().exactlyEquals(l.position) ||
        !l.transform->localRotation().exactlyEquals(l.rotation) || !l.transform->localScale().exactlyEquals(l.scale))
      return true;
  }
  return watchStopScale_ && !stop_->localScale().exactlyEquals(stopScale_);
}

}  // namespace sl

#pragma once
// The closest-hit ray of the physics server, filtered per collider: its layer must be in the
// mask, triggers count only when asked, and one body (a wheel's own) can be left out. Bullet
// filters whole objects; a body's compound holds colliders of several objects and layers, so the
// layer test runs per hit child instead. Internal to the server.
#include "platform/engine/physics/PhysicsRecords.h"

#include <functional>

namespace sl {

class RaycastQuery : public btCollisionWorld::ClosestRayResultCallback {
 public:
  // Maps a hit object and child index to its collider record (null: not ours), its id and its
  // current layer.
  using Resolve =
      std::function<const ColliderRecord*(const btCollisionObject*, int childIndex, ColliderId& id, int& layer)>;

  RaycastQuery(const btVector3& from, const btVector3& to, std::uint32_t layerMask, QueryTriggers triggers,
               const btCollisionObject* ignore, Resolve resolve);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  ColliderId hitCollider;  // set with the closest accepted hit

 private:
  std::uint32_t mask_;
  QueryTriggers triggers_;
  const btCollisionObject* ignore_;
  Resolve resolve_;
};

}  // namespace sl

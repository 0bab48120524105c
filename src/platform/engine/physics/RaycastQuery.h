#pragma once
// The closest-hit ray of the physics server, filtered per collider: its layer must be in the
// mask, triggers count only when asked, and one body (a wheel's own) can be left out. Bullet
// filters whole objects; a body's compound holds colliders of several objects and layers, so the
// layer test runs per hit child instead. Internal to the server.
//
// run() walks the broad phase itself. Boxes and spheres (every level's road and ground, the
// cycle's frame) are hit exactly here, in closed form; anything else goes to Bullet's own ray
// test. A box is hit as Bullet's convex cast sees it, its edges and corners rounded by the
// shape's collision margin, so the answers are the same as Bullet's GJK cast gives, less its
// iteration tolerance (it stops within a millimetre of the surface) and its rounding on big
// boxes (normals tilted by up to 1e-3 rad on a 400 m slab). The GJK cast costs about 8000
// instructions a box, the closed form a few hundred; the wheels cast four rays a step.
#include "platform/engine/physics/PhysicsRecords.h"

#include <functional>

class btDbvtBroadphase;
struct btDbvtNode;

namespace sl {

class RaycastQuery : public btCollisionWorld::ClosestRayResultCallback {
 public:
  // Maps a hit object and child index to its collider record (null: not ours), its id and its
  // current layer.
  using Resolve =
      std::function<const ColliderRecord*(const btCollisionObject*, int childIndex, ColliderId& id, int& layer)>;

  RaycastQuery(const btVector3& from, const btVector3& to, std::uint32_t layerMask, QueryTriggers triggers,
               const btCollisionObject* ignore, Resolve resolve);

  using NodeStack = btAlignedObjectArray<const btDbvtNode*>;  // kept by the caller between rays
  // The closest accepted hit among the broad phase's objects (hasHit(), hitCollider and the
  // Bullet fields).
  void run(btDbvtBroadphase& broadphase, NodeStack& stack);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  ColliderId hitCollider;  // set with the closest accepted hit

 private:
  struct Walk;  // the broad phase's visit of each object whose bounds the ray crosses
  // One object the broad phase found along the ray.
  void testObject(const btCollisionObject& object);
  // A box or sphere at `pose`, exactly.
  void testExact(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int child);

  std::uint32_t mask_;
  QueryTriggers triggers_;
  const btCollisionObject* ignore_;
  Resolve resolve_;
};

}  // namespace sl

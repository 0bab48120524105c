/*
 * Gives game code static physics calls that need no world argument. Queries and gravity look up
 * the current World's PhysicsWorld on each call and forward to its server, falling back to a miss,
 * a default or no action when there is none. The body-pair calls go through the server of the
 * first body instead. The trigger default is a single global shared by all worlds.
 */
#include "platform/engine/physics/Physics.h"

#include "platform/engine/core/World.h"

namespace sl {
namespace {

bool g_queriesHitTriggers = false;

PhysicsWorld* currentPhysics() {
  World* w = World::current();
  return w ? PhysicsWorld::of(*w) : nullptr;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// A collider on a child object reports its body's transform here, so callers reach the moving
// object and not the part that was hit.
Transform* RaycastHit::transform() const {
  if (Rigidbody* b = rigidbody()) return &b->transform();
  return collider ? &collider->transform() : nullptr;
}

// The other two overloads end up here. On a miss, or without a physics world, it returns false and
// leaves `hit` as it was.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
  PhysicsWorld* physics = currentPhysics();
  if (!physics) return false;
  // An explicit Collide or Ignore overrides the global flag, which is read only for UseGlobal.
  const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                            (triggers == QueryTriggerInteraction::UseGlobal && g_queriesHitTriggers);
  RayHit r;
  if (!physics->server().raycast(origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask), r,
                                 withTriggers ? QueryTriggers::Collide : QueryTriggers::Ignore))
    return false;
  hit.point = r.point;
  hit.normal = r.normal;
  hit.distance = r.distance;
  // The server answers with a handle, which is mapped back to the component that game code knows.
  hit.collider = physics->colliderFor(r.collider);
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, maxDistance, layerMask, ignored, triggers);
}

Vector3 Physics::gravity() {
  PhysicsWorld* physics = currentPhysics();
  return physics ? physics->server().gravity() : Vector3{0, -9.81f, 0};
}

// Without a current physics world the value is dropped, and gravity() goes on returning its
// default.
void Physics::setGravity(const Vector3& g) {
  if (PhysicsWorld* physics = currentPhysics()) physics->server().setGravity(g);
}

bool Physics::queriesHitTriggers() { return g_queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool hit) { g_queriesHitTriggers = hit; }

void Physics::SyncTransforms() {
  if (PhysicsWorld* physics = currentPhysics()) physics->syncTransforms();
}

// Both handles are given to the server of `a`, so the two bodies must belong to the same world.
void Physics::IgnoreCollision(const Rigidbody& a, const Rigidbody& b, bool ignore) {
  if (PhysicsServer* server = a.server()) server->setIgnoreCollision(a.handle(), b.handle(), ignore);
}

bool Physics::GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b) {
  const PhysicsServer* server = a.server();
  return server && server->ignoresCollision(a.handle(), b.handle());
}

}  // namespace sl

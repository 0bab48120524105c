#include "platform/engine/physics/RaycastQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace sl {

RaycastQuery::RaycastQuery(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                           QueryTriggers triggers, const btCollisionObject* ignore, Resolve resolve)
    : ClosestRayResultCallback(from, to), mask_(layerMask), triggers_(triggers), ignore_(ignore),
      resolve_(std::move(resolve)) {
  // Bullet's default sub-simplex cast drifts by millimetres to centimetres on big boxes (a track
  // slab), enough to lift a wheel resting on one; the GJK cast is exact there.
  m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RaycastQuery::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object == ignore_) return false;
  if (triggers_ == QueryTriggers::Ignore && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
    return false;
  return true;
}

btScalar RaycastQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // For a compound, Bullet reports the child index as the "triangle index" of the shape info.
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  ColliderId id;
  int layer = 0;
  const ColliderRecord* c = resolve_(result.m_collisionObject, child, id, layer);
  if (!c) return m_closestHitFraction;
  if (layer < 0 || layer > 31 || !(mask_ & (1u << layer))) return m_closestHitFraction;
  if (c->desc.isTrigger && triggers_ == QueryTriggers::Ignore) return m_closestHitFraction;
  hitCollider = id;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace sl

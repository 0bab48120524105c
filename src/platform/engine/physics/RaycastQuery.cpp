#include "platform/engine/physics/RaycastQuery.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <utility>

namespace sl {
namespace {

constexpr btScalar kShortRay = 10;  // metres; longer rays walk the broad phase by slab tests

bool isExact(const btCollisionShape& shape) {
  const int type = shape.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

// The closed forms run in double: a ray from 20 m away meeting a rounded edge of 15 mm radius
// loses a millimetre to float cancellation in its quadratic.
struct D3 {
  double v[3];
  double operator[](int i) const { return v[i]; }
  double& operator[](int i) { return v[i]; }
  friend D3 operator+(const D3& a, const D3& b) { return {{a[0] + b[0], a[1] + b[1], a[2] + b[2]}}; }
  friend D3 operator-(const D3& a, const D3& b) { return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}}; }
  friend D3 operator*(const D3& a, double k) { return {{a[0] * k, a[1] * k, a[2] * k}}; }
  double dot(const D3& b) const { return v[0] * b[0] + v[1] * b[1] + v[2] * b[2]; }
};
D3 d3(const btVector3& a) { return {{a.x(), a.y(), a.z()}}; }
btVector3 bt(const D3& a) { return btVector3(btScalar(a[0]), btScalar(a[1]), btScalar(a[2])); }

// First time t in [0, maxT) at which p + t d enters a sphere of radius r about the origin; its
// outward normal in `n`.
bool raySphere(const D3& p, const D3& d, double r, double maxT, double& t, D3& n) {
  const double a = d.dot(d);
  if (a <= 0) return false;
  const double closest = -p.dot(d) / a;      // time of the closest approach
  const D3 off = p + d * closest;             // and the offset from the centre there
  const double depth2 = (r * r - off.dot(off)) / a;
  if (depth2 < 0) return false;
  const double entry = closest - std::sqrt(depth2);
  if (entry < 0 || entry >= maxT) return false;
  t = entry;
  n = (p + d * entry) * (1 / r);
  return true;
}

// The same for an endless cylinder of radius r about axis k through the origin.
bool rayCylinder(D3 p, D3 d, int k, double r, double maxT, double& t, D3& n) {
  p[k] = d[k] = 0;  // the circle in the plane across the axis
  return raySphere(p, d, r, maxT, t, n);
}

// The ray p + t d, t in [0, maxT), against a box of half extents `core` grown by `r` in every
// direction (flat faces at core + r, edges and corners rounded with radius r): the shape a
// Bullet box or sphere (core 0) is to its convex cast. Like that cast, a ray starting inside the
// core finds nothing, and one starting in the rounded shell hits at once while it heads inwards.
bool rayRoundedBox(const D3& p, const D3& d, const D3& core, double r, double maxT, double& t, D3& n) {
  D3 out, side;
  bool inCore = true;
  int deepest = 0;
  for (int i = 0; i < 3; ++i) {
    const double q = std::fabs(p[i]) - core[i];
    inCore = inCore && q < 0;
    out[i] = std::max(q, 0.0);
    side[i] = p[i] < 0 ? -1 : 1;
    if (q > std::fabs(p[deepest]) - core[deepest]) deepest = i;
  }
  if (inCore) return false;
  const double gap = std::sqrt(out.dot(out));
  if (gap <= r) {  // in the shell
    n = {{0, 0, 0}};
    if (gap > 0) for (int i = 0; i < 3; ++i) n[i] = out[i] * side[i] / gap;
    else n[deepest] = side[deepest];
    if (n.dot(d) >= 0 || !(maxT > 0)) return false;
    t = 0;
    return true;
  }
  // Entry into the box of the flat faces.
  double enter = 0, exit = maxT;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    const double half = core[i] + r;
    if (d[i] == 0) {
      if (std::fabs(p[i]) > half) return false;
      continue;
    }
    double t1 = (-half - p[i]) / d[i], t2 = (half - p[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) enter = t1, axis = i;
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  // Entering through the flat part of a face is the first contact: the rounded shape lies
  // inside that box.
  if (axis >= 0) {
    const D3 e = p + d * enter;
    const int j = (axis + 1) % 3, k = (axis + 2) % 3;
    if (std::fabs(e[j]) <= core[j] && std::fabs(e[k]) <= core[k]) {
      if (enter >= maxT) return false;
      t = enter;
      n = {{0, 0, 0}};
      n[axis] = e[axis] < 0 ? -1 : 1;
      return true;
    }
  }
  if (r <= 0) return false;
  // Otherwise it meets an edge (a cylinder between two corners) or a corner (a sphere) first.
  double best = maxT, entry;
  D3 normal;
  bool found = false;
  for (int k = 0; k < 3; ++k) {
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    for (int corner = 0; corner < 4; ++corner) {
      D3 axisAt{{0, 0, 0}};
      axisAt[i] = corner & 1 ? -core[i] : core[i];
      axisAt[j] = corner & 2 ? -core[j] : core[j];
      if (!rayCylinder(p - axisAt, d, k, r, best, entry, normal)) continue;
      if (std::fabs(p[k] + d[k] * entry) > core[k]) continue;  // beyond the edge's ends
      best = entry, n = normal, found = true;
    }
  }
  for (int corner = 0; corner < 8; ++corner) {
    const D3 c{{corner & 1 ? -core[0] : core[0], corner & 2 ? -core[1] : core[1], corner & 4 ? -core[2] : core[2]}};
    if (raySphere(p - c, d, r, best, entry, normal)) best = entry, n = normal, found = true;
  }
  if (found) t = best;
  return found;
}

}  // namespace

// The broad phase's visit of each object whose bounds meet the ray's.
struct RaycastQuery::Walk : btDbvt::ICollide {
  explicit Walk(RaycastQuery& q) : query(q) {}
  void Process(const btDbvtNode* leaf) override {
    if (query.m_closestHitFraction == 0) return;  // nothing can come closer
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    if (query.needsCollision(proxy)) query.testObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  RaycastQuery& query;
};

RaycastQuery::RaycastQuery(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                           QueryTriggers triggers, const btCollisionObject* ignore, Resolve resolve)
    : ClosestRayResultCallback(from, to), mask_(layerMask), triggers_(triggers), ignore_(ignore),
      resolve_(std::move(resolve)) {
  // For the shapes left to Bullet: its default sub-simplex cast drifts by millimetres to
  // centimetres on big boxes, enough to lift a wheel resting on one; the GJK cast does not.
  m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

void RaycastQuery::run(btDbvtBroadphase& broadphase, NodeStack& stack) {
  Walk walk(*this);
  const btVector3 span = m_rayToWorld - m_rayFromWorld;
  if (span.length2() <= kShortRay * kShortRay) {
    // A short ray's bounding box is nearly as tight as the ray, and boxes meet boxes for a
    // fraction of a slab test's cost: a third of the whole ray for a wheel's.
    btVector3 lo = m_rayFromWorld, hi = m_rayFromWorld;
    lo.setMin(m_rayToWorld);
    hi.setMax(m_rayToWorld);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (btDbvt& set : broadphase.m_sets) set.collideTV(set.m_root, box, walk);
    return;
  }
  const btVector3 dir = span.normalized();
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    signs[i] = inverse[i] < 0;
  }
  const btVector3 none(0, 0, 0);
  for (btDbvt& set : broadphase.m_sets)
    set.rayTestInternal(set.m_root, m_rayFromWorld, m_rayToWorld, inverse, signs, dir.dot(span), none, none, stack, walk);
}

void RaycastQuery::testObject(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    bool exact = true;
    for (int i = 0; i < compound->getNumChildShapes() && exact; ++i) exact = isExact(*compound->getChildShape(i));
    if (exact) {
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        testExact(object, *compound->getChildShape(i), pose * compound->getChildTransform(i), i);
      return;
    }
  } else if (isExact(*shape)) {
    testExact(object, *shape, pose, -1);
    return;
  }
  const btTransform from(btQuaternion::getIdentity(), m_rayFromWorld), to(btQuaternion::getIdentity(), m_rayToWorld);
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), shape, pose, *this);
}

void RaycastQuery::testExact(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                             int child) {
  const btVector3 p = pose.invXform(m_rayFromWorld);
  const btVector3 d = pose.getBasis().transpose() * (m_rayToWorld - m_rayFromWorld);
  btVector3 core(0, 0, 0);
  btScalar r;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(shape);
    core = box.getImplicitShapeDimensions();
    r = box.getMargin();
  } else {
    r = static_cast<const btSphereShape&>(shape).getRadius();
  }
  double t;
  D3 n;
  if (!rayRoundedBox(d3(p), d3(d), d3(core), r, m_closestHitFraction, t, n)) return;
  btCollisionWorld::LocalShapeInfo info{-1, child};
  btCollisionWorld::LocalRayResult result(&object, child >= 0 ? &info : nullptr, pose.getBasis() * bt(n), btScalar(t));
  addSingleResult(result, true);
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

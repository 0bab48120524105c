// The server's rays hit boxes and spheres in closed form. Each hit must lie on the shape as
// Bullet's convex cast sees it (the box grown by its margin, edges and corners rounded) with that
// surface's normal, and agree with the cast itself, run on the same shapes in a bare Bullet
// world, to the cast's own tolerance (it stops within a millimetre of the surface).
#include "platform/engine/physics/BulletConvert.h"
#include "platform/engine/physics/BulletShape.h"
#include "platform/engine/physics/PhysicsServer.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace sl {
namespace {

ShapeDesc boxOf(Vector3 half) { return {.kind = ShapeKind::Box, .halfExtents = half}; }
ShapeDesc ballOf(float radius) { return {.kind = ShapeKind::Sphere, .radius = radius}; }

// The reference: one static shape in a plain Bullet collision world, hit by its GJK cast.
class Reference {
 public:
  Reference(const ShapeDesc& shape, const Pose& pose) : shape_(shape, false), pose_(pose) {
    object_.setCollisionShape(shape_.get());
    object_.setWorldTransform(toBt(pose));
    world_.addCollisionObject(&object_);
  }
  ~Reference() { world_.removeCollisionObject(&object_); }
  bool raycast(const Vector3& from, const Vector3& dir, float length, RayHit& hit) {
    const btVector3 a = toBt(from), b = toBt(from + dir * length);
    btCollisionWorld::ClosestRayResultCallback cb(a, b);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_.rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    hit.distance = cb.m_closestHitFraction * length;
    hit.normal = toSl(cb.m_hitNormalWorld.normalized());
    return true;
  }
  // The shape as its convex cast sees it: a core box (a point for a ball) grown by the margin.
  // How far a world point lies from the core, and the outward direction from the core there.
  float coreGap(const Vector3& world, Vector3& outward) const {
    const btVector3 core = shape_.get()->getShapeType() == BOX_SHAPE_PROXYTYPE
                               ? static_cast<const btBoxShape*>(shape_.get())->getImplicitShapeDimensions()
                               : btVector3(0, 0, 0);
    const Vector3 p = pose_.inverse().apply(world);
    Vector3 off;
    for (int i = 0; i < 3; ++i) off[i] = std::copysign(std::max(std::fabs(p[i]) - core[i], 0.0f), p[i]);
    outward = pose_.rotation * off.normalized();
    return off.magnitude();
  }
  float margin() const { return shape_.get()->getMargin(); }

 private:
  BulletShape shape_;
  Pose pose_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
  btCollisionObject object_;
};

struct ShapeCase {
  const char* name;
  ShapeDesc shape;
  Pose pose;
};

// A road slab (margin 15 mm), a turned crate (40 mm), a thin plank (1 mm) and a ball.
const ShapeCase kShapes[] = {
    {"road", boxOf({2.75f, 0.15f, 6}), {{0, 0, 6}, Quaternion::Euler(4, 30, 0)}},
    {"crate", boxOf({0.5f, 0.5f, 0.5f}), {{1, 2, -3}, Quaternion::Euler(20, 45, 10)}},
    {"plank", boxOf({1, 0.01f, 0.3f}), {{0, 0.5f, 0}, Quaternion::Euler(0, 0, 15)}},
    {"ball", ballOf(0.4f), {{-2, 1, 0}, Quaternion::identity}},
};

Vector3 halfOf(const ShapeDesc& s) {
  return s.kind == ShapeKind::Box ? s.halfExtents : Vector3{s.radius, s.radius, s.radius};
}

// Faces, rounded edges, corners and near misses of a road slab, a turned crate, a thin plank and
// a ball, from all round.
TEST(RayShapesTest, BoxesAndSpheresAnswerAsBulletsConvexCast) {
  for (const ShapeCase& sc : kShapes) {
    PhysicsServer server;
    server.addCollider({}, {.shape = sc.shape, .pose = sc.pose});
    Reference reference(sc.shape, sc.pose);
    const float extent = halfOf(sc.shape).magnitude();
    int hits = 0, rays = 0;
    // From 26 directions around the shape towards a grid of points spanning it and a little
    // more, so faces, rounded edges, corners and near misses all come up.
    for (int ox = -1; ox <= 1; ++ox)
      for (int oy = -1; oy <= 1; ++oy)
        for (int oz = -1; oz <= 1; ++oz) {
          if (!ox && !oy && !oz) continue;
          const Vector3 origin = sc.pose.position + Vector3(ox, oy, oz).normalized() * (3 * extent + 1);
          for (int i = 0; i < 125; ++i) {
            const Vector3 grid(i % 5 - 2, i / 5 % 5 - 2, i / 25 - 2);
            const Vector3 target = sc.pose.apply(Vector3::Scale(grid * 0.55f, halfOf(sc.shape)));
            const Vector3 dir = (target - origin).normalized();
            const float length = (target - origin).magnitude() + extent;
            RayHit ours, cast;
            const bool a = server.raycast(origin, dir, length, kAllLayers, ours);
            const bool b = reference.raycast(origin, dir, length, cast);
            ++rays;
            if (a != b) {
              // The cast reports a ray that passes within its millimetre of the surface as a hit;
              // it may also give up on a graze.
              Vector3 outward;
              if (b)
                EXPECT_LT(reference.coreGap(origin + dir * cast.distance, outward) - reference.margin(), 1.1e-3f)
                    << sc.name << " ray " << rays << " missed, the cast hit";
              else
                EXPECT_GT(Vector3::Dot(ours.normal, dir), -0.1f) << sc.name << " ray " << rays << " hit, the cast missed";
              continue;
            }
            if (!a) continue;
            ++hits;
            Vector3 outward;
            EXPECT_NEAR(reference.coreGap(ours.point, outward), reference.margin(), 1e-4f) << sc.name << " ray " << rays;
            EXPECT_LT((ours.normal - outward).magnitude(), 1e-3f) << sc.name << " ray " << rays;
            // Across the surface the two agree to the cast's millimetre; 2 mm, as its normal on a long
            // thin face (the road's side) is off by up to 1e-2 and its last step overshoots.
            EXPECT_LT(std::fabs((ours.distance - cast.distance) * Vector3::Dot(ours.normal, dir)), 2e-3f)
                << sc.name << " ray " << rays;
          }
        }
    EXPECT_GT(hits, rays / 4) << sc.name;  // the grid does reach the shape
  }
}

// Rays that start on or in a shape: in the core nothing is found (the cast cannot tell where it
// would leave); in the rounded shell around it a ray heading inwards hits at once.
TEST(RayShapesTest, RaysStartingInsideAShape) {
  const ShapeDesc crate = boxOf({0.5f, 0.5f, 0.5f});  // 40 mm margin: core half extent 0.46
  struct Case {
    const char* what;
    ShapeDesc shape;
    Vector3 from, dir;
  };
  const Case cases[] = {
      {"core of a box", crate, {0, 0.3f, 0}, {0, -1, 0}},
      {"shell of a box, heading in", crate, {0, 0.48f, 0}, {0, -1, 0}},
      {"shell of a box, heading out", crate, {0, 0.48f, 0}, {0, 1, 0}},
      {"shell at an edge, heading in", crate, {0.47f, 0.47f, 0}, {-1, -1, 0}},
      {"inside a ball, heading in", ballOf(0.5f), {0, 0.3f, 0}, {0, -1, 0}},
      {"inside a ball, heading out", ballOf(0.5f), {0, 0.3f, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    PhysicsServer server;
    server.addCollider({}, {.shape = c.shape});
    Reference reference(c.shape, {});
    RayHit ours, bullet;
    const Vector3 dir = c.dir.normalized();
    const bool a = server.raycast(c.from, dir, 2.0f, kAllLayers, ours);
    ASSERT_EQ(a, reference.raycast(c.from, dir, 2.0f, bullet)) << c.what;
    if (!a) continue;
    EXPECT_NEAR(ours.distance, bullet.distance, 1e-4f) << c.what;
    EXPECT_LT((ours.normal - bullet.normal).magnitude(), 2e-3f) << c.what;
  }
}

// A body's compound: the ray names the child it hit, and a child on a masked-out layer is passed
// through to the one behind it.
TEST(RayShapesTest, CompoundChildIsNamedAndFilteredByItsLayer) {
  PhysicsServer server;
  const BodyId body = server.createBody({.pose = {{0, 0, 0}}, .mass = 1});
  const ColliderId top = server.addCollider(body, {.shape = boxOf({1, 0.1f, 1}), .pose = {{0, 1, 0}}, .layer = 4});
  const ColliderId bottom = server.addCollider(body, {.shape = ballOf(0.3f), .pose = {{0, 0, 0}}});
  RayHit hit;
  ASSERT_TRUE(server.raycast({0, 3, 0}, {0, -1, 0}, 5, kAllLayers, hit));
  EXPECT_EQ(hit.collider, top);
  EXPECT_NEAR(hit.distance, 1.9f, 1e-5f);
  ASSERT_TRUE(server.raycast({0, 3, 0}, {0, -1, 0}, 5, kAllLayers & ~(1u << 4), hit));
  EXPECT_EQ(hit.collider, bottom);
  EXPECT_NEAR(hit.distance, 2.7f, 1e-5f);
  EXPECT_EQ(hit.body, body);
}

}  // namespace
}  // namespace sl

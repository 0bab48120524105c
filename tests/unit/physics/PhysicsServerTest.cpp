// The Bullet server on its own: bodies, mass, damping, kinematic switch, triggers and rays.
#include "platform/engine/physics/MassProperties.h"
#include "platform/engine/physics/PhysicsServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kDt = 0.02f;

ShapeDesc box(Vector3 half) {
  ShapeDesc s;
  s.kind = ShapeKind::Box;
  s.halfExtents = half;
  return s;
}

struct ServerFixture : ::testing::Test {
  PhysicsServer server;
  ColliderId ground;

  void SetUp() override {  // a 100 m slab whose top is y = 0
    ground = server.addCollider({}, {.shape = box({50, 0.5f, 50}), .pose = {{0, -0.5f, 0}}});
  }
  BodyId cube(Vector3 at, Quaternion rot = Quaternion::identity, float mass = 1) {
    BodyId b = server.createBody({.pose = {at, rot}, .mass = mass});
    server.addCollider(b, {.shape = box({0.5f, 0.5f, 0.5f})});
    return b;
  }
  void run(float seconds) {
    for (int i = 0; i < std::lround(seconds / kDt); ++i) server.step(kDt);
  }
};

TEST_F(ServerFixture, BodyFallsAndRestsOnTheGround) {
  BodyId b = cube({0, 3, 0});
  run(0.5f);
  EXPECT_LT(server.pose(b).position.y, 3.0f - 0.5f * 9.81f * 0.25f + 0.1f);  // free fall so far
  run(4.0f);
  EXPECT_NEAR(server.pose(b).position.y, 0.5f, 0.02f);
  EXPECT_LT(server.velocity(b).magnitude(), 0.05f);
  EXPECT_TRUE(server.isSleeping(b));
  EXPECT_NEAR(server.previousPose(b).position.y, server.pose(b).position.y, 1e-4f);
}

TEST_F(ServerFixture, DragAndAngularDragFollowTheClassicFormula) {
  BodyId b = cube({0, 10, 0});
  server.setUseGravity(b, false);
  server.setDrag(b, 1.5f);
  server.setAngularDrag(b, 3.0f);
  server.setVelocity(b, {10, 0, 0});
  server.setAngularVelocity(b, {0, 2, 0});
  server.step(kDt);
  EXPECT_NEAR(server.velocity(b).x, 10.0f / (1.0f + 1.5f * kDt), 1e-4f);
  EXPECT_NEAR(server.angularVelocity(b).y, 2.0f / (1.0f + 3.0f * kDt), 1e-4f);
  server.step(kDt);
  EXPECT_NEAR(server.velocity(b).x, 10.0f / std::pow(1.0f + 1.5f * kDt, 2.0f), 1e-4f);
}

TEST_F(ServerFixture, KinematicStopsTheBodyAndReleasingLetsItFall) {
  BodyId b = cube({0, 20, 0});
  run(0.5f);
  ASSERT_LT(server.velocity(b).y, -3.0f);
  server.setKinematic(b, true);
  EXPECT_EQ(server.velocity(b).magnitude(), 0.0f);
  const float held = server.pose(b).position.y;
  run(1.0f);
  EXPECT_EQ(server.pose(b).position.y, held);
  server.setKinematic(b, false);
  EXPECT_EQ(server.velocity(b).magnitude(), 0.0f);  // released at rest
  run(0.5f);
  EXPECT_LT(server.pose(b).position.y, held - 0.5f);
}

TEST_F(ServerFixture, KinematicMovePushesADynamicBody) {
  BodyId pusher = cube({-2, 0.5f, 0});
  server.setKinematic(pusher, true);
  BodyId ball = cube({0, 0.5f, 0});
  for (int i = 0; i < 50; ++i) {
    server.movePose(pusher, {{-2.0f + 0.04f * (i + 1), 0.5f, 0}});
    server.step(kDt);
  }
  EXPECT_NEAR(server.pose(pusher).position.x, 0.0f, 1e-5f);
  EXPECT_GT(server.pose(ball).position.x, 0.9f);
}

// A unit cube balanced on one edge: the side its centre of mass lies on decides where it falls.
TEST_F(ServerFixture, CentreOfMassDecidesWhichWayABoxOnItsEdgeTips) {
  float landed[2] = {};
  for (int k = 0; k < 2; ++k) {
    const float comX = k == 0 ? 0.15f : -0.15f;
    PhysicsServer s;
    s.addCollider({}, {.shape = box({50, 0.5f, 50}), .pose = {{0, -0.5f, 0}}});
    BodyId b = s.createBody({.pose = {{0, std::sqrt(0.5f), 0}, Quaternion::AngleAxis(45, Vector3::forward)}});
    s.addCollider(b, {.shape = box({0.5f, 0.5f, 0.5f})});
    s.setCenterOfMass(b, Vector3{comX, -comX, 0});  // along the diagonal that lies flat
    const float side = s.worldCenterOfMass(b).x;
    ASSERT_GT(std::fabs(side), 0.1f);
    for (int i = 0; i < 150; ++i) s.step(kDt);
    EXPECT_GT(s.pose(b).position.x * (side > 0 ? 1.0f : -1.0f), 0.3f) << "com x " << comX;
    EXPECT_NEAR(s.pose(b).position.y, 0.5f, 0.05f);  // lying flat
    landed[k] = s.pose(b).position.x;
  }
  EXPECT_LT(landed[0] * landed[1], 0.0f);
}

TEST(ServerGroundTest, MeshGroundHoldsABoxAndABodyWithoutCollidersFalls) {
  PhysicsServer s;
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  s.addCollider({}, {.shape = {.kind = ShapeKind::TriangleMesh, .mesh = mesh}});
  BodyId cube = s.createBody({.pose = {{0, 2, 0}}});
  s.addCollider(cube, {.shape = box({0.5f, 0.5f, 0.5f})});
  BodyId bare = s.createBody({.pose = {{5, 2, 0}}});
  for (int i = 0; i < 150; ++i) s.step(kDt);
  EXPECT_NEAR(s.pose(cube).position.y, 0.5f, 0.02f);
  EXPECT_LT(s.pose(bare).position.y, -10.0f);  // nothing to stand on
}

// A server that has held nothing has no Bullet world yet: it still steps and answers, and the
// world made for its first objects takes the gravity set before.
TEST(ServerGroundTest, EmptyServerStepsAndLaterObjectsKeepWhatWasSetBefore) {
  PhysicsServer s;
  RayHit hit;
  EXPECT_FALSE(s.raycast({0, 5, 0}, {0, -1, 0}, 100, ~0u, hit, QueryTriggers::Collide));
  s.step(kDt);
  s.step(kDt);
  EXPECT_EQ(s.stepCount(), 2);
  EXPECT_TRUE(s.triggerPairs().empty());
  s.setGravity({0, -2, 0});
  BodyId b = s.createBody({.pose = {{0, 10, 0}}});
  s.addCollider(b, {.shape = box({0.5f, 0.5f, 0.5f})});
  s.addCollider({}, {.shape = box({5, 0.5f, 5}), .pose = {{0, -0.5f, 0}}});
  for (int i = 0; i < 50; ++i) s.step(kDt);  // 1 s under 2 m/s^2: 1 m down
  EXPECT_NEAR(s.pose(b).position.y, 9.0f, 0.1f);
  EXPECT_TRUE(s.raycast({0, 5, 0}, {0, -1, 0}, 100, ~0u, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST(MassPropertiesTest, OffsetCentreAddsTheParallelAxisTerm) {
  ShapeDesc unit = box({0.5f, 0.5f, 0.5f});
  std::vector<MassPart> parts{{shapeMass(unit), btTransform::getIdentity()}};
  const MassResult centred = computeMass(parts, 2.0f, std::nullopt, false);
  EXPECT_NEAR(centred.inertia.x(), 2.0f / 6.0f, 1e-5f);
  const MassResult shifted = computeMass(parts, 2.0f, Vector3{0.5f, 0, 0}, true);
  EXPECT_NEAR(shifted.inertia.x(), 2.0f / 6.0f, 1e-5f);
  EXPECT_NEAR(shifted.inertia.y(), 2.0f / 6.0f + 2.0f * 0.25f, 1e-5f);
  EXPECT_NEAR(shifted.inertia.z(), 2.0f / 6.0f + 2.0f * 0.25f, 1e-5f);
  // Two cubes side by side: centroid between them, spread by volume.
  parts.push_back({shapeMass(box({1, 0.5f, 0.5f})), btTransform(btQuaternion::getIdentity(), btVector3(3, 0, 0))});
  const MassResult pair = computeMass(parts, 3.0f, std::nullopt, false);
  EXPECT_NEAR(pair.centreOfMass.x(), 2.0f, 1e-5f);
}

TEST_F(ServerFixture, MovingTheCentreOfMassKeepsFrameAndMaterialVelocity) {
  BodyId b = cube({0, 5, 0});
  server.setUseGravity(b, false);
  server.setAngularVelocity(b, {0, 3, 0});
  const Vector3 probe{0.4f, 5, 0.3f};
  const Vector3 before = server.pointVelocity(b, probe);
  server.setCenterOfMass(b, Vector3{0.3f, 0, 0});
  EXPECT_EQ(server.pose(b).position, Vector3(0, 5, 0));
  EXPECT_EQ(server.pointVelocity(b, probe), before);
  EXPECT_EQ(server.worldCenterOfMass(b), Vector3(0.3f, 5, 0));
}

// Moments set by code hold wherever the centre of mass goes; computed ones take the parallel-axis
// term of the moved centre. A torque then turns the body by the set moment alone.
TEST_F(ServerFixture, SetInertiaStaysPutWhenTheCentreOfMassMoves) {
  BodyId b = cube({0, 5, 0}, Quaternion::identity, 6.0f);  // computed: 1 kg m^2 about each axis
  server.setUseGravity(b, false);
  server.setAngularDrag(b, 0);
  server.setCenterOfMass(b, Vector3{0, -2, 0});
  const Vector3 computed = server.inertiaTensor(b);
  EXPECT_NEAR(std::max({computed.x, computed.y, computed.z}), 1 + 6 * 4, 1e-3f) << "computed about the moved centre";
  server.setInertiaTensor(b, Vector3{2, 3, 4});
  EXPECT_EQ(server.inertiaTensor(b), Vector3(2, 3, 4));
  server.setCenterOfMass(b, Vector3{0, 1, 0.5f});
  EXPECT_EQ(server.inertiaTensor(b), Vector3(2, 3, 4));
  EXPECT_EQ(server.inertiaTensorRotation(b), Quaternion::identity) << "along the body's own axes";
  server.addTorque(b, {8, 0, 0});
  server.step(kDt);
  EXPECT_NEAR(server.angularVelocity(b).x, 8.0f / 2.0f * kDt, 1e-4f);
  server.setInertiaTensor(b, std::nullopt);
  const Vector3 back = server.inertiaTensor(b);  // the trace: 3 + 2 m |d|^2 about the centre at d
  EXPECT_NEAR(back.x + back.y + back.z, 3 + 2 * 6 * 1.25f, 1e-3f) << "back to the colliders'";
}

TEST_F(ServerFixture, ForceAtAPointPushesAndTurns) {
  BodyId b = cube({0, 5, 0}, Quaternion::identity, 2.0f);
  server.setUseGravity(b, false);
  server.setAngularDrag(b, 0);
  server.addForceAtPosition(b, {0, 0, 10}, {1, 5, 0});  // 1 m right of the centre, pushing forward
  server.step(kDt);
  EXPECT_NEAR(server.velocity(b).z, 10.0f / 2.0f * kDt, 1e-5f);
  // torque r x F = (1,0,0) x (0,0,10) = (0,-10,0); I = m/6 = 1/3
  EXPECT_NEAR(server.angularVelocity(b).y, -10.0f * 3.0f * kDt, 1e-4f);
}

TEST_F(ServerFixture, FrozenRotationAxisIgnoresTorque) {
  BodyId b = cube({0, 5, 0}, Quaternion::AngleAxis(30, Vector3::forward));
  server.setUseGravity(b, false);
  server.setFreeze(b, kFreezeRotationY);  // in the body's own axes
  const Vector3 ownUp = server.pose(b).rotation * Vector3::up;
  const Vector3 ownRight = server.pose(b).rotation * Vector3::right;
  server.addTorque(b, ownUp * 5.0f);
  server.step(kDt);
  EXPECT_NEAR(Vector3::Dot(server.angularVelocity(b), ownUp), 0.0f, 1e-5f);
  server.addTorque(b, ownRight * 5.0f);
  server.step(kDt);
  EXPECT_GT(Vector3::Dot(server.angularVelocity(b), ownRight), 0.1f);
}

TEST_F(ServerFixture, TriggerReportsOnePairPerEntry) {
  ColliderId gate = server.addCollider({}, {.shape = box({1, 1, 1}), .pose = {{10, 1, 0}}, .isTrigger = true});
  BodyId b = cube({0, 0.5f, 0});
  server.setKinematic(b, true);
  ColliderId bodyCollider;
  int enters = 0;
  auto stepCounting = [&](int n) {
    for (int i = 0; i < n; ++i) {
      server.step(kDt);
      for (const TriggerPair& p : server.triggerPairs()) {
        ++enters;
        EXPECT_TRUE(p.a == gate || p.b == gate);
        bodyCollider = p.a == gate ? p.b : p.a;
      }
    }
  };
  stepCounting(5);
  EXPECT_EQ(enters, 0);
  server.setPose(b, {{10, 0.5f, 0}});
  stepCounting(20);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(server.colliderBody(bodyCollider), b);
  server.setPose(b, {{0, 0.5f, 0}});
  stepCounting(5);
  server.setPose(b, {{10, 0.5f, 0}});
  stepCounting(5);
  EXPECT_EQ(enters, 2);
}

TEST_F(ServerFixture, RaysHonourLayersAndTriggers) {
  // Along +X from the origin: a trigger at 3, a box on "Ignore Raycast" at 5, a default box at 8.
  ColliderId trigger = server.addCollider({}, {.shape = box({0.5f, 0.5f, 0.5f}), .pose = {{3, 1, 0}}, .isTrigger = true});
  ColliderId ignored = server.addCollider({}, {.shape = box({0.5f, 0.5f, 0.5f}), .pose = {{5, 1, 0}}, .layer = kIgnoreRaycastLayer});
  BodyId far = cube({8, 1, 0});
  server.setUseGravity(far, false);
  struct Case { std::uint32_t mask; QueryTriggers triggers; float distance; };
  const Case cases[] = {
      {kDefaultRaycastLayers, QueryTriggers::Ignore, 7.5f},
      {kAllLayers, QueryTriggers::Ignore, 4.5f},
      {kAllLayers, QueryTriggers::Collide, 2.5f},
      {1u << 5, QueryTriggers::Ignore, -1.0f},
  };
  for (const Case& c : cases) {
    RayHit hit;
    const bool any = server.raycast({0, 1, 0}, {1, 0, 0}, 100.0f, c.mask, hit, c.triggers);
    if (c.distance < 0) { EXPECT_FALSE(any); continue; }
    ASSERT_TRUE(any) << c.mask;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
    EXPECT_EQ(hit.point, Vector3(c.distance, 1, 0));
  }
  RayHit hit;
  ASSERT_TRUE(server.raycast({0, 1, 0}, {1, 0, 0}, 100.0f, kDefaultRaycastLayers, hit));
  EXPECT_EQ(hit.body, far);
  EXPECT_FALSE(server.raycast({0, 1, 0}, {1, 0, 0}, 7.0f, kDefaultRaycastLayers, hit));  // too short
  EXPECT_FALSE(server.raycast({8, 3, 0}, {0, -1, 0}, 10.0f, kDefaultRaycastLayers, hit, QueryTriggers::Ignore, far)
               && hit.body == far);
  (void)trigger;
  (void)ignored;
}

// A stale handle never reaches the object now in its slot: handing one in is a bug of the
// caller's and stops the program, naming it. The empty handle ("no body") is simply ignored.
TEST_F(ServerFixture, StaleHandlesAreCaughtAndNeverReachTheSlotsNewObject) {
  BodyId b = cube({0, 1, 0});
  server.destroyBody(b);
  EXPECT_FALSE(server.isAlive(b));
  BodyId c = cube({0, 1, 0});  // reuses the slot
  EXPECT_EQ(c.index, b.index);
  EXPECT_DEATH(server.setVelocity(b, {5, 0, 0}), "a dead body id was handed to the physics server");
  EXPECT_EQ(server.velocity(c), Vector3::zero);
  EXPECT_EQ(server.colliderCount(), 2u);
  server.setVelocity(BodyId{}, {5, 0, 0});
  EXPECT_EQ(server.velocity(BodyId{}), Vector3::zero);
}

}  // namespace
}  // namespace sl

// Tyre grip and downforce on the cycle's body; the rear shock visual.
#include <gtest/gtest.h>

#include "cycle/TireGripHandler.h"
#include "cycle/rear_suspensionAmmo.h"
#include "platform/engine/core/Core.h"
#include "platform/engine/physics/Physics.h"

namespace sl {
namespace {

constexpr float kStep = 0.02f;

void expectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// One physics step of a floating 100 kg body: the velocity it gains is exactly the grip force
// against its sideways slide plus the downforce along its own down axis, both measured in the
// cycle's own frame, however the cycle is turned.
TEST(TireGripHandler, PushesAgainstTheSlideAndDownWithForwardSpeed) {
  struct Case {
    Vector3 euler;     // the cycle's pose
    Vector3 velocity;  // world, m/s
  };
  const Case cases[] = {
      {{0, 0, 0}, {2, 0, 10}},        // sliding right while riding forward
      {{0, 90, 0}, {0, 0, 3}},        // turned right: world +Z is its left, no forward speed
      {{10, 200, 0}, {-4, -1, -6}},   // nose down, turned round, riding forward
      {{0, 45, 0}, {-7.0710678f, 0, -7.0710678f}},  // reversing straight back: downforce still pushes
  };
  for (const Case& c : cases) {
    World world;
    PhysicsWorld physics{world};
    GameObject* bike = world.createObject("rigid_bike");
    bike->transform().setEulerAngles(c.euler);
    auto* body = bike->addComponent<Rigidbody>();
    body->setMass(100);
    body->setUseGravity(false);
    body->setAngularDrag(0);
    body->setFreezeRotation(true);
    auto* grip = bike->addComponent<TireGripHandler>();
    world.tick(kStep);  // the body is in the world, the grip has started
    body->setVelocity(c.velocity);
    world.tick(kStep);

    const Transform& t = bike->transform();
    const Vector3 local = t.InverseTransformDirection(c.velocity);
    const std::string what = "pose " + std::to_string(c.euler.y);
    EXPECT_NEAR(grip->xVel, local.x, 1e-4f) << what;
    EXPECT_NEAR(grip->zVel, local.z, 1e-4f) << what;
    const Vector3 force = t.right() * (local.x * 500 * -140 * kStep) + t.up() * (-5000 * std::fabs(local.z) * kStep);
    expectNear(body->velocity(), c.velocity + force * (kStep / 100), 1e-3f, what);
  }
}

// The swing arm rising by 30 degrees about its X axis shortens the spring to
// 1 - 0.5 * sin(15 deg); the spring keeps its own x and z scale; the shock body aims at its mount.
TEST(rear_suspensionAmmo, AimsAtTheMountAndShortensWithTheSwingArm) {
  World world;
  GameObject* frame = world.createObject("rigid_bike");
  GameObject* arm = world.createObject("swing_arm", &frame->transform());
  GameObject* mount = world.createObject("mount", &arm->transform());
  mount->transform().setLocalPosition({0, 0.3f, -0.4f});
  GameObject* shock = world.createObject("shock", &frame->transform());
  shock->transform().setLocalPosition({0, 0.6f, 0.1f});
  GameObject* spring = world.createObject("spring", &shock->transform());
  spring->transform().setLocalScale({0.7f, 1, 0.8f});
  auto* ammo = shock->addComponent<rear_suspensionAmmo>();
  ammo->target = &mount->transform();
  ammo->ammoSpring = &spring->transform();
  ammo->pendulumAngle = &arm->transform();

  for (float angle : {0.0f, 30.0f, -20.0f}) {
    arm->transform().setLocalEulerAngles({angle, 0, 0});
    world.tick(1.0 / 60);
    const float q = std::sin(angle * 0.5f * Mathf::Deg2Rad);
    EXPECT_NEAR(spring->transform().localScale().y, 1 - 0.5f * q, 1e-5f) << angle;
    EXPECT_FLOAT_EQ(spring->transform().localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(spring->transform().localScale().z, 0.8f);
    const Vector3 toMount = (mount->transform().position() - shock->transform().position()).normalized();
    expectNear(shock->transform().forward(), toMount, 1e-5f, "aim at " + std::to_string(angle));
  }
}

}  // namespace
}  // namespace sl

// Ray-cast wheels (suspension rest, drive, brake, side grip) and rag-doll joints.
#include "platform/engine/core/Core.h"
#include "platform/engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sl {
namespace {

constexpr double kFrame = 1.0 / 50.0;

struct Rig : ::testing::Test {
  World world;
  PhysicsWorld physics{world};

  void SetUp() override {
    GameObject* g = world.createObject("Ground");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->setSize({400, 1, 400});
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.tick(kFrame);
  }
  // A 100 kg body on one wheel, its rotation locked so a single wheel can carry it.
  WheelCollider* unicycle(float spring, Rigidbody** body = nullptr) {
    GameObject* frame = world.createObject("Frame");
    frame->transform().setPosition({0, 0.6f, 0});
    auto* rb = frame->addComponent<Rigidbody>();
    rb->setMass(100);
    rb->setFreezeRotation(true);
    GameObject* hub = world.createObject("Wheel", &frame->transform());
    auto* wheel = hub->addComponent<WheelCollider>();
    wheel->radius = 0.3f;
    wheel->suspensionDistance = 0.3f;
    wheel->suspensionSpring = {spring, spring / 10, 0.5f};
    if (body) *body = rb;
    return wheel;
  }
};

TEST_F(Rig, WheelSettlesAtTheSpringsRestWhateverItsRate) {
  for (float spring : {20000.0f, 80000.0f}) {
    Rigidbody* rb = nullptr;
    WheelCollider* wheel = unicycle(spring, &rb);
    run(3);
    EXPECT_TRUE(wheel->isGrounded());
    EXPECT_NEAR(wheel->suspensionExtension(), 0.15f, 0.005f) << spring;
    EXPECT_NEAR(rb->position().y, 0.15f + 0.3f, 0.005f) << spring;
    EXPECT_NEAR(wheel->sprungMass(), 100.0f, 1e-3f);
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, 981.0f, 5.0f);
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    Vector3 at;
    Quaternion turn;
    wheel->GetWorldPose(at, turn);
    EXPECT_NEAR(at.y, 0.3f, 0.005f);  // the visual wheel stands on the ground
    world.DestroyImmediate(&rb->gameObject());
  }
}

TEST_F(Rig, MotorTorqueDrivesAndTheBrakeStops) {
  Rigidbody* rb = nullptr;
  WheelCollider* wheel = unicycle(30000, &rb);
  run(1);
  wheel->motorTorque = 90;  // 300 N at the tyre: about 2.9 m/s^2 for 100 kg and the wheel's spin
  run(1);
  const float speed = rb->velocity().z;
  EXPECT_GT(speed, 2.0f);
  EXPECT_LT(speed, 3.2f);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
  // The tyre turns a little faster than the ground passes: 300 N on a 981 N load sits on the
  // curve's rising part (1 at slip 0.4), slip = 0.4 * 300 / 981.
  const float rolling = speed / 0.3f * 60.0f / 6.2831853f;
  EXPECT_GT(wheel->rpm(), rolling * 1.05f);
  EXPECT_LT(wheel->rpm(), rolling * 1.2f);
  WheelHit hit;
  ASSERT_TRUE(wheel->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, -0.05f);  // driving slip reads negative
  wheel->motorTorque = 0;
  wheel->brakeTorque = 300;
  run(2);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 0.01f);
  EXPECT_EQ(wheel->rpm(), 0.0f);
  const float stoppedAt = rb->position().z;
  run(1);
  EXPECT_NEAR(rb->position().z, stoppedAt, 0.005f);  // held, no creep or jitter
}

// Sideways stiffness is what the cycle lowers to skid: full grip kills a sideways slide, none
// lets it run on.
TEST_F(Rig, SidewaysStiffnessDecidesWhetherASlideStops) {
  struct Case { float stiffness; float minSpeed; float maxSpeed; };
  for (Case c : {Case{1.0f, -0.05f, 0.05f}, Case{0.0f, 1.9f, 2.01f}}) {
    Rigidbody* rb = nullptr;
    WheelCollider* wheel = unicycle(30000, &rb);
    run(1);
    WheelFrictionCurve side = wheel->sidewaysFriction;
    side.stiffness = c.stiffness;
    wheel->sidewaysFriction = side;
    rb->setVelocity({2, 0, 0});
    run(1);
    EXPECT_GT(rb->velocity().x, c.minSpeed) << c.stiffness;
    EXPECT_LT(rb->velocity().x, c.maxSpeed) << c.stiffness;
    world.DestroyImmediate(&rb->gameObject());
  }
}

// The cycle stiffens its rear spring to 200000 N/m while pedalling hard. On a light two-wheeled
// frame, stepped explicitly, that spring and a strong damper shake the body apart within a few
// steps; solved implicitly it stands still.
TEST_F(Rig, StiffSpringsOnALightFrameStandStill) {
  GameObject* frame = world.createObject("Frame");
  frame->transform().setPosition({0, 0.6f, 0});
  auto* rb = frame->addComponent<Rigidbody>();
  rb->setMass(30);
  rb->setConstraints(FreezeRotationZ);  // the cycle's code holds the roll upright
  GameObject* box = world.createObject("Box", &frame->transform());
  box->transform().setLocalPosition({0, 0.4f, 0});
  box->addComponent<BoxCollider>()->setSize({0.1f, 0.2f, 0.8f});
  std::vector<WheelCollider*> wheels;
  for (float z : {-0.5f, 0.5f}) {
    GameObject* hub = world.createObject("Wheel", &frame->transform());
    hub->transform().setLocalPosition({0, 0, z});
    wheels.push_back(hub->addComponent<WheelCollider>());
    wheels.back()->radius = 0.3f;
    wheels.back()->suspensionSpring = {200000, 4500, 0.5f};
  }
  run(2);
  float shake = 0;
  for (int i = 0; i < 50; ++i) {
    run(kFrame);
    shake = std::max({shake, rb->angularVelocity().magnitude(), std::fabs(rb->velocity().y)});
  }
  EXPECT_LT(shake, 0.01f);
  for (WheelCollider* w : wheels) EXPECT_NEAR(w->suspensionExtension(), 0.15f, 0.004f);
}

TEST_F(Rig, WheelInTheAirHangsAtFullTravelAndSpinsUp) {
  Rigidbody* rb = nullptr;
  WheelCollider* wheel = unicycle(30000, &rb);
  rb->transform().setPosition({0, 5, 0});
  rb->setIsKinematic(true);
  wheel->motorTorque = 10;
  wheel->wheelDampingRate = 0;
  run(0.5);
  EXPECT_FALSE(wheel->isGrounded());
  EXPECT_NEAR(wheel->suspensionExtension(), 0.3f, 1e-6f);
  EXPECT_NEAR(wheel->rpm(), 10.0f / 0.9f * 0.5f * 60.0f / 6.2831853f, 3.0f);  // 10 N m on 0.9 kg m^2, 0.5 s
}

// A bar hinged at one end to the world, falling from horizontal.
TEST_F(Rig, HingeSwingsAboutItsAxisWithinItsLimits) {
  struct Case { bool limited; float lowestY; };
  for (Case c : {Case{false, 4.0f}, Case{true, 4.4f}}) {
    GameObject* bar = world.createObject("Bar");
    bar->transform().setPosition({1, 5, 0});
    bar->addComponent<BoxCollider>()->setSize({2, 0.1f, 0.1f});
    auto* rb = bar->addComponent<Rigidbody>();
    auto* hinge = bar->addComponent<HingeJoint>();
    hinge->anchor = {-1, 0, 0};
    hinge->axis = {0, 0, 1};
    hinge->useLimits = c.limited;
    hinge->limits = {-30, 30};
    float lowest = 10;
    for (int i = 0; i < 100; ++i) {
      run(kFrame);
      lowest = std::min(lowest, rb->position().y);
      const Vector3 tip = bar->transform().TransformPoint({-1, 0, 0});
      ASSERT_LT(Vector3::Distance(tip, {0, 5, 0}), 0.05f) << "the pin holds";
    }
    EXPECT_TRUE(hinge->isConnected());
    if (c.limited) {
      EXPECT_GT(lowest, 5.0f - std::sin(32.0f * 3.14159f / 180.0f));
      EXPECT_NEAR(std::fabs(hinge->angle()), 30.0f, 3.0f);
    } else {
      EXPECT_LT(lowest, c.lowestY + 0.05f);  // swung down to hang below the pin
    }
    world.DestroyImmediate(bar);
  }
}

// A rag doll copy is bent by game code right after it is made: its limits still count from the
// pose it was built in, so an arm bent past its limit is pushed back within it.
TEST_F(Rig, JointLimitsCountFromTheBuiltPose) {
  GameObject* bar;
  {
    ConstructionScope building(world);  // as the prefab loader builds: fields first, then OnEnable
    bar = world.createObject("Bar");
    bar->transform().setPosition({1, 5, 0});
    bar->addComponent<BoxCollider>()->setSize({2, 0.1f, 0.1f});
    bar->addComponent<Rigidbody>()->setUseGravity(false);
    auto* hinge = bar->addComponent<HingeJoint>();
    hinge->anchor = {-1, 0, 0};
    hinge->axis = {0, 0, 1};
    hinge->useLimits = true;
    hinge->limits = {-10, 10};
  }
  bar->transform().RotateAround({0, 5, 0}, Vector3::forward, 60);  // bent after entering the world
  run(1);
  const Vector3 along = bar->transform().right();
  EXPECT_LT(std::fabs(std::atan2(along.y, along.x)) * 180.0f / 3.14159f, 13.0f);
}

// A forearm hanging off a held upper arm by a character joint whose swing is kept small: it
// droops a little, not down to the vertical, and stays on its elbow.
TEST_F(Rig, CharacterJointKeepsALimbOnAndWithinItsCone) {
  GameObject* upper = world.createObject("UpperArm");
  upper->transform().setPosition({0, 5, 0});
  upper->addComponent<BoxCollider>()->setSize({1, 0.2f, 0.2f});
  auto* upperBody = upper->addComponent<Rigidbody>();
  upperBody->setIsKinematic(true);
  GameObject* fore = world.createObject("Forearm");
  fore->transform().setPosition({1, 5, 0});
  fore->addComponent<BoxCollider>()->setSize({1, 0.2f, 0.2f});
  fore->addComponent<Rigidbody>();
  auto* elbow = fore->addComponent<CharacterJoint>();
  elbow->connectedBody = upperBody;
  elbow->anchor = {-0.5f, 0, 0};
  elbow->axis = {1, 0, 0};
  elbow->swing1Limit = 15;
  elbow->swing2Limit = 15;
  run(2);
  ASSERT_TRUE(elbow->isConnected());
  const Vector3 joint = fore->transform().TransformPoint({-0.5f, 0, 0});
  EXPECT_LT(Vector3::Distance(joint, {0.5f, 5, 0}), 0.03f);
  const Vector3 along = fore->transform().right();
  const float droop = std::asin(std::clamp(-along.y, -1.0f, 1.0f)) * 180.0f / 3.14159f;
  EXPECT_GT(droop, 5.0f);   // gravity pulls it into the cone's edge
  EXPECT_LT(droop, 20.0f);  // but no further
}

}  // namespace
}  // namespace sl

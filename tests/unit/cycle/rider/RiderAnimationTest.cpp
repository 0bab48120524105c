// The rider's animator feed: lean and fore-aft shift easing, the speed layers, the stunt triggers
// and the IK goals.
#include <cmath>

#include "RiderFixture.h"

namespace sl::test {
namespace {

using RiderAnimation = RiderFixture;

TEST_F(RiderAnimation, LeanRisesAtEightPerSecondSettlesOnTheInputAndFallsBackAtSix) {
  in->Horizontal = 0.5f;
  frame(3);
  EXPECT_NEAR(logic->bikerLeanAngle, 3 * 8 * kFrame, 1e-4);
  EXPECT_FLOAT_EQ(animator->GetFloat("lean"), logic->bikerLeanAngle);
  frame(10);
  EXPECT_FLOAT_EQ(logic->bikerLeanAngle, 0.5f) << "stops at the steering input";

  in->Horizontal = 0;
  frame(3);
  EXPECT_NEAR(logic->bikerLeanAngle, 0.5 - 3 * 6 * kFrame, 1e-4);
  frame(30);
  EXPECT_LE(std::fabs(logic->bikerLeanAngle), 6 * kFrame + 1e-5) << "rests within one frame's step of 0";
  EXPECT_FLOAT_EQ(animator->GetFloat("lean"), logic->bikerLeanAngle);
}

TEST_F(RiderAnimation, SteeringAndShiftPullTheLeanBothWaysInOneFrame) {
  in->Horizontal = -1;
  in->HorizontalMassShift = 1;
  frame();
  // -8 dt from steering, then +6 dt from the shift.
  EXPECT_NEAR(logic->bikerLeanAngle, (-8 + 6) * kFrame, 1e-5);
}

TEST_F(RiderAnimation, ForeAftFollowsPedallingAndShiftThenComesBackAtTwo) {
  in->VerticalMassShift = 0.3f;
  frame(30);
  EXPECT_FLOAT_EQ(logic->bikerMoveAlong, 0.3f);
  EXPECT_FLOAT_EQ(animator->GetFloat("moveAlong"), 0.3f);

  in->VerticalMassShift = 0;
  in->Vertical = -0.8f;  // braking pulls it back at 3 per second, down to the input
  frame(60);
  EXPECT_FLOAT_EQ(logic->bikerMoveAlong, -0.8f);

  in->Vertical = 0;
  frame(6);
  EXPECT_NEAR(logic->bikerMoveAlong, -0.8 + 6 * 2 * kFrame, 1e-4);
}

// Speeds the rider's layers and feet react to, by the physics' rounding of the body's speed.
struct LayerCase {
  float kmh;
  bool reverse;
  float standing;        // layer 3
  float reversePedal;    // layer 2
  float rightFoot, leftFoot;
  float reverseParam;    // "reverseSpeed" as sent
  float playback;        // animator speed
};

TEST_F(RiderAnimation, SpeedLayersAtTheSampleSpeeds) {
  const LayerCase cases[] = {
      {3, false, 0.94f, 0, 0, 1, 0, 1},       // stopping upright: right foot down
      {6, false, 0, 0, 1, 1, 0, 1},           // riding: both feet on
      {1.5f, true, 0, 1, 0, 0, 0.5f, 0.5f},   // slow reverse: pedal back at half speed
      {4.5f, true, 0, 1, 0, 0, 1.5f, 1},      // faster reverse: playback capped at 1
      {20, true, 0, 0, 1, 1, 0, 1},           // reversing fast is riding
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kmh << " km/h" << (c.reverse ? " in reverse" : ""));
    physicsCode->isReverseOn = c.reverse;
    rollAt(c.kmh);
    frame();
    EXPECT_NEAR(animator->GetLayerWeight(3), c.standing, 1e-5);
    EXPECT_NEAR(animator->GetLayerWeight(2), c.reversePedal, 1e-5);
    EXPECT_FLOAT_EQ(logic->IK_rightLegWeight, c.rightFoot);
    EXPECT_EQ(logic->IK_leftLegWeight, static_cast<int>(c.leftFoot));
    EXPECT_NEAR(animator->GetFloat("reverseSpeed"), c.reverseParam, 1e-5);
    EXPECT_NEAR(animator->speed, c.playback, 1e-5);
    EXPECT_LE(logic->reverseSpeed, 1.0f) << "the stored value is capped";
  }
}

// Reverse switched off while standing: the forward layers come back at once (the animator used to
// stay at speed 0 with the reverse layer on until the cycle passed 5 km/h, freezing the stunts).
TEST_F(RiderAnimation, SwitchingReverseOffAtRestRestoresTheForwardLayers) {
  physicsCode->isReverseOn = true;
  rollAt(0);
  frame();
  ASSERT_NEAR(animator->GetLayerWeight(2), 1, 1e-5);
  ASSERT_NEAR(animator->speed, 0, 1e-5);
  physicsCode->isReverseOn = false;
  frame();
  EXPECT_NEAR(animator->GetLayerWeight(2), 0, 1e-5);
  EXPECT_NEAR(animator->speed, 1, 1e-5);
  EXPECT_EQ(logic->IK_leftLegWeight, 1);
  EXPECT_NEAR(animator->GetLayerWeight(3), 1, 1e-5) << "standing, right foot down";
}

TEST_F(RiderAnimation, StandingLayerOnlyWhenUprightAndLevel) {
  animator->SetLayerWeight(3, 0);
  bike->transform().setLocalEulerAngles({0, 0, 30});  // leaning over: nothing changes
  rollAt(2);
  frame();
  EXPECT_EQ(animator->GetLayerWeight(3), 0);
  EXPECT_FLOAT_EQ(logic->IK_rightLegWeight, 1);

  bike->transform().setLocalEulerAngles({-8, 0, 12});  // within 10 degrees of pitch, 15 of roll
  frame();
  EXPECT_NEAR(animator->GetLayerWeight(3), (5 - 0.2f) / 5, 1e-5);
}

TEST_F(RiderAnimation, PlayAFiresTheTriggerOfEachStunt) {
  const int stuntLayer = animator->GetLayerIndex("Stunts");
  ASSERT_GE(stuntLayer, 0);
  const std::pair<const char*, const char*> cases[] = {
      {"bannyhope", "BunnyHop"}, {"manual", "Manual"}, {"backflip360", "Backflip360"}, {"rightflip180", "RightFlip180"}};
  for (const auto& [stunt, state] : cases) {
    SCOPED_TRACE(stunt);
    animator->Play("None", stuntLayer);
    frame();
    logic->PlayA(stunt);
    frame();
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(stuntLayer).name, state);
  }
  animator->Play("None", stuntLayer);
  frame();
  logic->PlayA("bunnyHop");  // the animator's name, not a stunt's: nothing
  logic->PlayA("");
  frame();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(stuntLayer).IsName("None"));
  EXPECT_FALSE(animator->IsInTransition(stuntLayer));
}

TEST_F(RiderAnimation, HandsAndFeetReachTheirTargets) {
  rollAt(15);
  frame(3);
  const struct {
    AvatarIKGoal goal;
    HumanBodyBones end;
    Transform* target;
  } limbs[] = {{AvatarIKGoal::LeftHand, HumanBodyBones::LeftHand, gripL},
               {AvatarIKGoal::RightHand, HumanBodyBones::RightHand, gripR},
               {AvatarIKGoal::LeftFoot, HumanBodyBones::LeftFoot, footL},
               {AvatarIKGoal::RightFoot, HumanBodyBones::RightFoot, footR}};
  for (const auto& limb : limbs) {
    SCOPED_TRACE(toString(limb.goal));
    EXPECT_EQ(animator->GetIKPositionWeight(limb.goal), 1);
    EXPECT_EQ(animator->GetIKRotationWeight(limb.goal), 1);
    EXPECT_LT(Vector3::Distance(animator->GetBoneTransform(limb.end)->position(), limb.target->position()), 0.02f)
        << "the rider's limbs reach the grips and pedals";
  }
  // At rest the right foot leaves its pedal for the ground.
  rollAt(0);
  frame(3);
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0);
  EXPECT_GT(Vector3::Distance(animator->GetBoneTransform(HumanBodyBones::RightFoot)->position(), footR->position()), 0.05f);
}

TEST_F(RiderAnimation, LooksAtThePointOfInterestOnlyWhenNearAndActive) {
  GameObject* poi = world.createObject("poi");
  poi->transform().setPosition({5, 1, 0});
  logic->poi01 = &poi->transform();
  logic->distanceToPoi = 3;
  frame();
  EXPECT_EQ(logic->lookPoint.get(), logic->camPoint.get()) << "too far";
  logic->distanceToPoi = 8;
  frame();
  EXPECT_EQ(logic->lookPoint.get(), &poi->transform());
  poi->SetActive(false);
  frame();
  EXPECT_EQ(logic->lookPoint.get(), logic->camPoint.get()) << "inactive";
}

TEST_F(RiderAnimation, WithoutItsJointTheRiderStaysAsItIs) {
  logic->fakeCharPhysJoint.reset();
  in->Horizontal = 1;
  rollAt(2);
  frame(5);
  EXPECT_EQ(logic->bikerLeanAngle, 0);
  EXPECT_EQ(animator->GetLayerWeight(3), 0);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST_F(RiderAnimation, TheBodyRocksWithTheCyclesSpeedChangesAndSettles) {
  Transform* joint = logic->fakeCharPhysJoint.get();
  ASSERT_NE(joint, nullptr);
  auto pitch = [&] {
    float x = rider->transform().localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  };
  frame();
  for (int i = 0; i < 20; ++i) {  // speeding up at 3 m/s^2
    body->setVelocity(bike->transform().forward() * (i * 3 / 60.0f));
    frame();
  }
  EXPECT_LT(pitch(), -1) << "rocks back";
  for (int i = 20; i > 0; --i) {  // braking
    body->setVelocity(bike->transform().forward() * (i * 3 / 60.0f));
    frame();
  }
  EXPECT_GT(pitch(), 1) << "pitches forward";
  body->setVelocity(Vector3::zero);
  seconds(2);
  EXPECT_NEAR(pitch(), 0, 0.1) << "settles";
  EXPECT_NEAR(pitch(), joint->localEulerAngles().x > 180 ? joint->localEulerAngles().x - 360 : joint->localEulerAngles().x,
              1e-3)
      << "the rider follows its joint";
}

}  // namespace
}  // namespace sl::test

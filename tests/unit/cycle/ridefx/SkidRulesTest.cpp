// When the tyres squeal and leave marks: the speed threshold, the rear grip, the front brake.
#include "SkidCycleFixture.h"

#include <vector>

#include "cycle/skidMarksDestroy.h"

namespace sl {
namespace {

constexpr float kStripLength = 0.16f;  // metres along the shipped SkidMark prefab's strip

// The sound, frame by frame, for held wheel states. One source serves both wheels.
TEST_F(SkidCycle, SkidSoundFollowsTheWheelsAboveWalkingPace) {
  struct Case {
    const char* what;
    float speed, rearStiffness, frontTorque;
    std::vector<bool> heard;  // playing after each of these frames
  };
  const Case cases[] = {
      {"rear grip below half, at exactly 1 km/h", 1.0f, 0.3f, 0, {false, false, false}},
      {"rear grip below half, just above 1 km/h", 1.1f, 0.3f, 0, {true, true, true}},
      {"rear grip at half", 20, 0.5f, 0, {false, false, false}},
      {"full front brake at exactly 1 km/h", 1.0f, 1, kFullBrake, {false, false, false}},
      {"full front brake", 20, 1, kFullBrake, {true, true, true}},
      {"front brake 10 below full: on, off, on, ...", 20, 1, kFullBrake - 10, {true, false, true, false}},
      {"front brake just under 10 below full", 20, 1, kFullBrake - 10.5f, {false, false, false}},
  };
  frames(1);  // started: the source exists, no skid yet
  ASSERT_NE(sound->skidSound(), nullptr);
  EXPECT_EQ(sound->skidSound()->clip, "skid");
  EXPECT_FALSE(sound->skidSound()->loop);
  EXPECT_FALSE(playing());
  for (const Case& c : cases) {
    setSpeed(c.speed);
    setRearStiffness(c.rearStiffness);
    front->brakeTorque = c.frontTorque;
    for (size_t i = 0; i < c.heard.size(); ++i) {
      frames(1);
      EXPECT_EQ(playing(), c.heard[i]) << c.what << ", frame " << i;
    }
    setSpeed(0);  // stops everything, ready for the next case
    frames(1);
    ASSERT_FALSE(playing()) << c.what;
    ASSERT_FALSE(sound->isSkidingRear || sound->isSkidingFront) << c.what;
  }
}

// Marks, step by step: none at exactly 1 km/h or in the air; the first rear contact only seeds
// the chain; each later mark is turned towards the one before; the front wheel marks only at
// full brake, with a narrower decal.
TEST_F(SkidCycle, MarksOnlyAboveWalkingPaceAndChainTowardsThePrevious) {
  frames(30);  // settled on its springs
  ASSERT_TRUE(rear->isGrounded());
  setRearStiffness(0.3f);
  setSpeed(1.0f);
  frames(30);
  EXPECT_EQ(liveMarks(), 0);
  EXPECT_EQ(marks->lastMarkPosition(), Vector3::zero);  // not even seeded

  setSpeed(15);
  body->setVelocity({0, 0, 4});
  world.tick(0.02);  // one physics step: the seed
  EXPECT_EQ(liveMarks(), 0);
  EXPECT_NEAR(marks->lastMarkPosition().y, 0.02f, 1e-3f);  // on the ground, lifted 2 cm
  std::vector<Ref<GameObject>> laid;
  for (int i = 0; i < 5; ++i) {
    body->setVelocity({0, 0, 4});
    world.tick(0.02);
    ASSERT_EQ(liveMarks(), i + 1);
  }
  for (GameObject* go : world.allObjects())
    if (go->name() == "SkidMark(Clone)") laid.push_back(go);
  ASSERT_EQ(laid.size(), 5u);
  for (size_t i = 1; i < laid.size(); ++i) {
    const Transform& t = laid[i]->transform();
    const Vector3 back = (laid[i - 1]->transform().position() - t.position()).normalized();
    EXPECT_NEAR(Vector3::Dot(t.forward(), back), 1.0f, 1e-4f) << i;
    // Stretched to the distance back to the previous mark, so the strips meet end to end.
    const float gap = (laid[i - 1]->transform().position() - t.position()).magnitude();
    EXPECT_EQ(t.localScale().x, 1.0f);
    EXPECT_NEAR(t.localScale().z * kStripLength, gap, 1e-4f) << i;
  }
  EXPECT_TRUE(laid.back()->activeSelf());

  setRearStiffness(1);
  front->brakeTorque = kFullBrake - 5;  // the sound's band, not enough for marks
  world.tick(0.02);
  EXPECT_EQ(liveMarks(), 5);
  front->brakeTorque = kFullBrake;
  world.tick(0.02);
  ASSERT_EQ(liveMarks(), 6);
  GameObject* frontMark = world.allObjects().back();
  EXPECT_EQ(frontMark->transform().localScale().x, 0.6f);
  // A metre back to the rear wheel's mark: stretched no further than the cap.
  EXPECT_NEAR(frontMark->transform().localScale().z, 0.6f * skidMarks::kMaxStretch, 1e-5f);
  EXPECT_GT(frontMark->transform().position().z, laid.back()->transform().position().z + 0.8f);  // front axle

  body->setPosition({0, 3, 0});  // airborne: no contact, no mark
  world.tick(0.02);               // (this step still reads the contact of the step before)
  const int before = liveMarks();
  for (int i = 0; i < 3; ++i) world.tick(0.02);
  EXPECT_FALSE(front->isGrounded());
  EXPECT_EQ(liveMarks(), before);
}

// A long skid: a minute of rear skid at 60 fps lays a mark every physics step, yet only the
// last 3 s of them exist at any time, and they all go once the skid ends.
TEST_F(SkidCycle, ALongSkidKeepsTheMarkCountBounded) {
  frames(30);
  setRearStiffness(0.3f);
  setSpeed(20);
  int most = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    frames(1);
    most = std::max(most, liveMarks());
  }
  EXPECT_GE(most, 148);  // 3 s of 50 steps a second
  EXPECT_LE(most, 152);
  setRearStiffness(1);
  frames(3 * 60 + 5);
  EXPECT_EQ(liveMarks(), 0);
  EXPECT_FALSE(marks->skidMarkDecal->activeSelf());  // the template itself stays, hidden
  EXPECT_EQ(marks->skidMarkDecal->transform().parent(), &bike->transform());
}

}  // namespace
}  // namespace sl

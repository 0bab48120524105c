// The crank's rotation and freewheel, the body sway, and the stunts' pushes, timings and flags.
#include <cmath>

#include "RiderFixture.h"

namespace sl::test {
namespace {

class PedalStunts : public RiderFixture {
 protected:
  // One physics step of the crank alone (what FixedUpdate does in a frame that has one).
  void step(int count = 1) {
    for (int i = 0; i < count; ++i) stunts->FixedUpdate();
  }
  float crankAngle() const { return crank->transform().localEulerAngles().x; }
  // The angle turned about the cycle's sideways axis since `from`, -180..180.
  static float turned(const Quaternion& from, const Quaternion& to) {
    const Vector3 f = to * Quaternion::Inverse(from) * Vector3::forward;
    return std::atan2(-f.y, f.z) * Mathf::Rad2Deg;
  }
};

TEST_F(PedalStunts, CrankTurnsAQuarterDegreePerKmhEachStep) {
  frame();  // start-up links
  in->Vertical = 0.5f;
  physicsCode->bikeSpeed = 20;
  const Quaternion left = pedalL->transform().rotation();
  const Quaternion right = pedalR->transform().rotation();
  step();
  EXPECT_NEAR(crankAngle(), 5, 1e-3);
  // Each pedal turns against the crank in its own frame, so both stay level in the world.
  EXPECT_LT(Quaternion::Angle(pedalL->transform().rotation(), left), 1e-2f);
  EXPECT_LT(Quaternion::Angle(pedalR->transform().rotation(), right), 1e-2f);
  EXPECT_NEAR(stunts->energy, 0.01f, 1e-6);
}

TEST_F(PedalStunts, FreewheelEnergyBuildsToTenAndRunsTheCrankOnForAHundredSteps) {
  frame();
  in->Vertical = 1;
  physicsCode->bikeSpeed = 0;  // a stand for the crank: the energy counts steps, not speed
  step(1000);
  EXPECT_NEAR(stunts->energy, 10, 0.02);
  step(100);
  EXPECT_LE(stunts->energy, 10.01f) << "no higher than about 10";

  in->Vertical = 0;
  physicsCode->bikeSpeed = 12;
  int runOn = 0;
  for (; runOn < 200; ++runOn) {
    const float before = crankAngle();
    step();
    if (crankAngle() == before) break;
  }
  EXPECT_NEAR(runOn, 100, 1);
  EXPECT_LE(stunts->energy, 0);
}

TEST_F(PedalStunts, PedallingSwaysTheMarkerAndTheBodyAndSteeringShiftsIt) {
  frame();
  in->Vertical = 0.5f;
  in->Horizontal = -0.7f;
  physicsCode->bikeSpeed = 36;  // 9 degrees a step
  float low = 1, high = -1;
  for (int i = 0; i < 40; ++i) {  // a full turn
    step();
    low = std::min(low, marker->localPosition().x);
    high = std::max(high, marker->localPosition().x);
  }
  EXPECT_NEAR(low, -0.02f, 1e-3);
  EXPECT_NEAR(high, 0.02f, 1e-3);
  EXPECT_FLOAT_EQ(marker->localPosition().y, -0.3f) << "only x sways";
  step();
  const float sway = marker->localPosition().x;
  step();
  float roll = rider->transform().localEulerAngles().z;
  if (roll > 180) roll -= 360;
  EXPECT_NEAR(roll, sway * 200, 1e-2) << "the body rolls with the marker's sway of the step before";
  EXPECT_FLOAT_EQ(rider->transform().localPosition().x, -0.07f);
}

// Times from the press to the flags' fall, in 60 fps frames (about 1.7 s, 1.2 s and 0.5 s).
TEST_F(PedalStunts, ProtectedStuntsRaiseTheFlagsForTheirLength) {
  const struct {
    KeyCode key;
    double seconds;
    bool flip;
  } cases[] = {{KeyCode::N, 1.7, true}, {KeyCode::M, 1.2, true}, {KeyCode::Slash, 0.5, false}};
  frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(keyCodeName(static_cast<int>(c.key)));
    tap(c.key);
    EXPECT_TRUE(stunts->stuntIsOn);
    EXPECT_EQ(stunts->inStunt, c.flip);
    seconds(c.seconds - 0.05);
    EXPECT_TRUE(stunts->stuntIsOn);
    seconds(0.1);
    EXPECT_FALSE(stunts->stuntIsOn);
    EXPECT_FALSE(stunts->inStunt);
    seconds(1);
  }
}

TEST_F(PedalStunts, AHoldDuringAFlipDoesNotEndItsProtection) {
  frame();
  tap(KeyCode::N);
  seconds(0.5);
  tap(KeyCode::Slash);
  seconds(0.7);  // the hold is over, the flip is not
  EXPECT_TRUE(stunts->stuntIsOn);
  seconds(0.6);
  EXPECT_FALSE(stunts->stuntIsOn);
}

TEST_F(PedalStunts, UnprotectedHopsLeaveTheFlagAlone) {
  frame();
  tap(KeyCode::Space);
  EXPECT_FALSE(stunts->stuntIsOn);
  tap(KeyCode::B);
  EXPECT_FALSE(stunts->stuntIsOn);
}

TEST_F(PedalStunts, TwoBackFlipsAddTheirTorqueAndTheFirstToEndDropsTheFlags) {
  body->setMaxAngularVelocity(1e6f);  // measure the pushes, not the cap
  frame();
  const Quaternion start = bike->transform().rotation();
  tap(KeyCode::N);
  seconds(0.5);
  const float spinOne = std::fabs(Vector3::Dot(body->angularVelocity(), bike->transform().right()));
  tap(KeyCode::N);
  seconds(0.5);
  const float spinBoth = std::fabs(Vector3::Dot(body->angularVelocity(), bike->transform().right()));
  // Five pushes of one run by 0.5 s; in the next 0.5 s five more of each run.
  EXPECT_NEAR(spinBoth / spinOne, 3, 0.25);
  EXPECT_NE(turned(start, bike->transform().rotation()), 0);
  seconds(0.75);  // 1.75 s after the first press
  EXPECT_FALSE(stunts->stuntIsOn) << "the first run's end lowers the flags";
  EXPECT_FALSE(stunts->inStunt);
}

TEST_F(PedalStunts, BackFlipTurnsTheNoseUpAboutTheCrankAxleAndRaisesTheCentre) {
  body->setMaxAngularVelocity(1e6f);
  frame();
  tap(KeyCode::N);
  EXPECT_EQ(marker->localPosition().y, 0);
  // One push of -2.5 MN m for one 0.02 s step about the axle: nose up.
  seconds(0.05);
  const Vector3 spin = body->angularVelocity();
  const float expected = 2500000 * 0.02f / body->inertiaTensor().x;
  EXPECT_NEAR(Vector3::Dot(spin, -bike->transform().right()), expected, expected * 0.05f);
  EXPECT_LT(std::fabs(Vector3::Dot(spin, bike->transform().up())), expected * 0.01f);
}

// The cycle's upright rule rolls it half a turn when its nose passes the vertical, which turns
// the crank axle round; the flip must go on turning the same way.
TEST_F(PedalStunts, BackFlipKeepsItsSenseThroughTheHalfRollAtTheVertical) {
  body->setMaxAngularVelocity(1e6f);
  frame();
  tap(KeyCode::N);
  seconds(0.15);  // two pushes
  const Vector3 before = body->angularVelocity();
  Transform& t = bike->transform();
  t.setRotation(t.rotation() * Quaternion::AngleAxis(180, Vector3::forward));
  seconds(0.1);  // one more push
  const Vector3 after = body->angularVelocity();
  EXPECT_GT(Vector3::Dot(after, before.normalized()), before.magnitude() * 1.3f) << "the third push adds to the spin";
}

TEST_F(PedalStunts, BunnyHopLiftsThenPitchesTheNoseUpAndDown) {
  frame();
  tap(KeyCode::Space);
  seconds(0.05);
  EXPECT_NEAR(body->velocity().y, 40000 * 0.02f / 250, 0.05f) << "one step of 40 kN on 250 kg";
  seconds(0.1);
  const float noseUp = Vector3::Dot(body->angularVelocity(), -bike->transform().right());
  EXPECT_GT(noseUp, 0);
  seconds(0.25);
  EXPECT_LT(Vector3::Dot(body->angularVelocity(), -bike->transform().right()), noseUp) << "then nose down";
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(animator->GetLayerIndex("Stunts")).name.empty() &&
                animator->GetCurrentAnimatorStateInfo(animator->GetLayerIndex("Stunts")).IsName("None"),
            false)
      << "the rider hops";
}

TEST_F(PedalStunts, SwitchedOffTheCrankStandsAndNoKeyStartsAStunt) {
  frame();
  stunts->setEnabled(false);  // what the physics does above 60 km/h
  in->Vertical = 1;
  physicsCode->bikeSpeed = 65;
  tap(KeyCode::N);
  tap(KeyCode::Slash);
  frame(5);
  EXPECT_FALSE(stunts->stuntIsOn);
  EXPECT_EQ(crankAngle(), 0);
}

}  // namespace
}  // namespace sl::test

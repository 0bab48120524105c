// bicycle_code's rules on the shipped Cycle0, one behaviour per test: speed and its text,
// pedalling and the full-pedal threshold, reverse at standstill, the front spring's recovery,
// the rear brake's creep, steering, restarts, crashes and the per-frame rules.
#include <gtest/gtest.h>

#include <cmath>

#include "RideFixture.h"
#include "cycle/bicycle_code.h"
#include "cycle/controlHub.h"
#include "gameplay/GameManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/FloatText.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/WheelCollider.h"
#include "platform/engine/ui/Text.h"

namespace sl {
namespace {

// A float speed in m/s whose km/h tenths come out as exactly `tenths` in the cycle's own
// arithmetic (v * 3.6 * 10 in float), so a half can be put on the rounding edge.
float speedGivingTenths(float tenths) {
  float v = tenths / 36.0f;
  for (int i = 0; i < 64 && v * 3.6f * 10.0f != tenths; ++i)
    v = std::nextafter(v, v * 3.6f * 10.0f < tenths ? 1e9f : 0.0f);
  EXPECT_EQ(v * 3.6f * 10.0f, tenths) << "no float speed gives " << tenths << " tenths";
  return v;
}

TEST(BicycleSpeed, RoundsToTenthsWithHalvesToEven) {
  struct Case { float tenths; float kmh; };
  for (Case c : {Case{2.5f, 0.2f}, Case{3.5f, 0.4f}, Case{1234.5f, 123.4f}, Case{1235.5f, 123.6f}})
    EXPECT_EQ(bicycle_code::kmhFromSpeed(speedGivingTenths(c.tenths)), c.kmh) << c.tenths << " tenths";
  EXPECT_EQ(bicycle_code::kmhFromSpeed(0.04f / 3.6f), 0.0f);  // 0.04 km/h reads 0
  EXPECT_EQ(formatFloat(bicycle_code::kmhFromSpeed(0.7f / 3.6f)), "0.7");
  EXPECT_EQ(formatFloat(bicycle_code::kmhFromSpeed(12.3f / 3.6f)), "12.3");
}

// Riding at a steady pedal, the read-out shows bikeSpeed as its shortest text every step, and the
// music follows at bikeSpeed / 60. Text written over the read-out is replaced at the next step,
// though the speed has not changed.
TEST(BicycleSpeed, WritesTheSpeedTextEveryStepAndTheMusicVolumeEveryFrame) {
  RideFixture ride;
  ride.addGameManager();
  ride.runSteps(1);
  EXPECT_EQ(ride.speedText->text, "0");
  ride.runSteps(50);  // settled at rest
  ASSERT_EQ(ride.bike->bikeSpeed, 0.0f);
  ride.speedText->text = "written over";
  ride.runSteps(1);
  EXPECT_EQ(ride.speedText->text, "0");
  ride.hub->Vertical = 0.899f;
  for (int i = 0; i < 200; ++i) {
    ride.runSteps(1);
    ASSERT_EQ(ride.speedText->text, formatFloat(ride.bike->bikeSpeed));
    ASSERT_FLOAT_EQ(ride.music->volume, ride.bike->bikeSpeed / 60.0f);
  }
  EXPECT_GT(ride.bike->bikeSpeed, 10.0f);
  const std::string& text = ride.speedText->text;
  const auto point = text.find('.');
  if (point != std::string::npos) EXPECT_LE(text.size() - point, 2u) << text;  // one decimal at most, never "12.300001"
}

TEST(BicycleFrameRules, MusicVolumeIsSpeedOverSixtyCappedAtOne) {
  RideFixture ride;
  ride.addGameManager();
  ride.runSteps(1);
  for (auto [kmh, volume] : {std::pair{30.0f, 0.5f}, {90.0f, 1.0f}, {0.0f, 0.0f}, {60.0f, 1.0f}}) {
    ride.bike->bikeSpeed = kmh;
    ride.bike->Update();
    EXPECT_FLOAT_EQ(ride.music->volume, volume) << kmh << " km/h";
  }
}

// steerangle drifts by 0.05 per frame times the time scale: up above 25 km/h (to 1.75), down below
// (to 1.5), and stays put at exactly 25.
TEST(BicycleFrameRules, SteerangleDriftsWithSpeedAndTimeScale) {
  RideFixture ride;
  ride.runSteps(1);
  bicycle_code& bike = *ride.bike;
  struct Case { float kmh; float timeScale; float from; float expected; };
  const Case cases[] = {
      {30, 1, 1.5f, 1.55f}, {30, 0.5f, 1.5f, 1.525f}, {30, 1, 1.74f, 1.75f},
      {10, 1, 1.75f, 1.7f}, {10, 1, 1.52f, 1.5f},     {25, 1, 1.6f, 1.6f},
  };
  for (const Case& c : cases) {
    Time::setTimeScale(c.timeScale);
    bike.bikeSpeed = c.kmh;
    bike.steerangle = c.from;
    bike.Update();
    EXPECT_FLOAT_EQ(bike.steerangle, c.expected) << c.kmh << " km/h, time scale " << c.timeScale;
  }
  Time::setTimeScale(1);
}

// V = 0.9 is ordinary pedalling; 0.91 doubles the torque, stiffens the rear spring and drops the
// centre of mass back and down; in reverse mode no pedal value is full pedal.
TEST(BicyclePedalling, FullPedalStartsAboveNinetyPercent) {
  struct Case { float V; bool reverse; float torqueFactor; bool stiff; };
  for (Case c : {Case{0.9f, false, 0.9f, false}, Case{0.91f, false, 2.0f, true}, Case{1.0f, false, 2.0f, true},
                 Case{1.0f, true, 0, false}}) {
    RideFixture ride;
    ride.runSeconds(1);
    ride.bike->isReverseOn = c.reverse;
    ride.hub->Vertical = c.V;
    ride.runSteps(1);
    const float legs = ride.bike->LegsPower;
    if (c.reverse) {
      EXPECT_FLOAT_EQ(ride.rear->motorTorque, -0.5f * c.V * legs) << "at rest the reverse torque is all legs";
    } else {
      EXPECT_FLOAT_EQ(ride.rear->motorTorque, legs * c.torqueFactor) << c.V;
    }
    EXPECT_EQ(ride.rear->suspensionSpring.spring, c.stiff ? 200000.0f : ride.bike->normalRearSuspSpring) << c.V;
    if (c.stiff) {
      const float base = ride.bike->baseDistance;
      EXPECT_FLOAT_EQ(ride.markerZ(), -(base / -1.4f + 1.38f));
      EXPECT_FLOAT_EQ(ride.body->centerOfMass().z, ride.markerZ()) << "applied";
      EXPECT_FLOAT_EQ(ride.body->angularDrag(), 20.0f);
    }
    ride.hub->Vertical = 0.5f;
    ride.runSteps(1);
    EXPECT_EQ(ride.rear->suspensionSpring.spring, ride.bike->normalRearSuspSpring) << "restored next step";
  }
}

// The fore-aft lean: as written it puts the marker at VMS / 12.5 whatever the pedal does; with
// leanKeepsFullPedalShift it moves from full pedal's place when full pedal ran in the same step,
// and ordinary pedalling keeps the rule.
TEST(BicyclePedalling, LeanAtFullPedalMovesFromFullPedalsPlaceWhenSetUpSo) {
  struct Case { bool keep; float V; float VMS; bool fromFullPedal; };
  for (Case c : {Case{false, 1, -1, false}, Case{true, 1, -1, true}, Case{true, 1, 0.5f, true},
                 Case{true, 0.9f, -1, false}}) {
    RideFixture ride;
    ride.runSeconds(1);
    ride.bike->leanKeepsFullPedalShift = c.keep;
    ride.hub->Vertical = c.V;
    ride.hub->VerticalMassShift = c.VMS;
    ride.runSteps(1);
    const float fullPedalShift = -(ride.bike->baseDistance / -1.4f + 1.38f);
    const float expected = c.VMS / 12.5f + (c.fromFullPedal ? fullPedalShift : 0.0f);
    EXPECT_FLOAT_EQ(ride.markerZ(), expected) << c.keep << " V " << c.V << " VMS " << c.VMS;
    EXPECT_FLOAT_EQ(ride.body->centerOfMass().z, expected) << "applied";
  }
}

// A reverse request waits while the cycle moves, toggles at the first step at rest and is
// cleared then; pedalling then rolls the cycle backwards with a positive speed read-out, and a
// second request at rest toggles back.
TEST(BicycleReverse, TogglesOnlyAtStandstill) {
  RideFixture ride;
  ride.runSeconds(0.5);
  ride.hub->Vertical = 0.899f;
  ride.runSeconds(3);
  ride.hub->reverse = true;
  ride.runSeconds(0.5);
  EXPECT_FALSE(ride.bike->isReverseOn) << "moving: the request waits";
  EXPECT_TRUE(ride.hub->reverse);
  ride.hub->Vertical = -1;
  int steps = 0;
  while (ride.hub->reverse && steps++ < 1000) {
    ride.runSteps(1);
    if (ride.hub->reverse) ASSERT_GT(ride.bike->bikeSpeed, 0.0f) << "pending only while moving";
  }
  EXPECT_TRUE(ride.bike->isReverseOn);
  EXPECT_EQ(ride.bike->bikeSpeed, 0.0f);

  ride.hub->Vertical = 0.899f;
  ride.runSeconds(4);
  EXPECT_LT(ride.forwardSpeed(), -0.1f) << "pedalling rolls it backwards";
  EXPECT_NEAR(ride.bike->bikeSpeed, -ride.forwardSpeed() * 3.6f, 0.11f) << "read as a positive speed";

  ride.hub->Vertical = -1;
  ride.runSeconds(2);
  ride.hub->Vertical = 0;
  ride.hub->reverse = true;
  ride.runSteps(2);
  EXPECT_FALSE(ride.bike->isReverseOn) << "a second request at rest toggles back";
  EXPECT_FALSE(ride.hub->reverse);
}

// The reverse torque levels the backward speed off; rolling forward in reverse mode the pedals
// hold the cycle back, where the unsigned speed would push it on harder the faster it rolls.
TEST(BicycleReverse, PedallingInReverseModeNeverDrivesForward) {
  RideFixture ride;
  ride.runSeconds(0.5);
  ride.bike->isReverseOn = true;
  ride.hub->Vertical = 1;
  ride.body->setVelocity(ride.cycle->transform().forward() * (20 / 3.6f));
  ride.runSteps(1);
  EXPECT_LT(ride.rear->motorTorque, 0.0f) << "rolling forward at 20 km/h";
  ride.runSeconds(6);
  EXPECT_LT(ride.forwardSpeed(), 0.0f) << "stopped and rolling back";
  const float legs = ride.bike->LegsPower;
  EXPECT_NEAR(ride.bike->bikeSpeed, 0.5f * legs / 50.0f, 0.5f) << "levels off where the terms cancel";
}

// After the front brake lets go, the spring restarts soft and regains 500 per step up to its
// normal rate (the first step of a ride does the same, as forgeBlocked starts set).
TEST(BicycleSuspension, FrontSpringRecoversInSteps) {
  RideFixture ride;
  ride.runSteps(1);
  EXPECT_EQ(ride.front->suspensionSpring.spring, 500.0f) << "soft start of the ride";
  ride.runSeconds(1);
  ride.hub->Vertical = 0.899f;
  ride.runSeconds(3);
  ride.hub->Vertical = -0.5f;
  ride.runSteps(10);
  ASSERT_TRUE(ride.bike->forgeBlocked);
  const float damper = ride.front->suspensionSpring.damper;
  ride.hub->Vertical = 0;
  const int normal = ride.bike->normalFrontSuspSpring;
  for (int i = 1; i * 500 < normal + 500; ++i) {
    ride.runSteps(1);
    ASSERT_EQ(ride.front->suspensionSpring.spring, std::min(500.0f * i, 500.0f * std::ceil(normal / 500.0f))) << i;
  }
  ride.runSteps(5);
  EXPECT_GE(ride.front->suspensionSpring.spring, normal);
  EXPECT_LT(ride.front->suspensionSpring.spring, normal + 500);
  EXPECT_EQ(ride.front->suspensionSpring.damper, damper);
}

// Front braking with the front wheel off the ground brakes nothing: coasting zeroes the torques.
TEST(BicycleBrakes, FrontBrakeInTheAirBrakesNothing) {
  RideFixture ride;
  ride.runSeconds(1);
  ride.cycle->transform().setPosition({0, 3, 0});
  ride.hub->Vertical = -1;
  ride.runSteps(3);
  ASSERT_TRUE(ride.bike->isFrontWheelInAir);
  EXPECT_EQ(ride.front->brakeTorque, 0.0f);
  EXPECT_EQ(ride.rear->motorTorque, 0.0f);
  EXPECT_FALSE(ride.bike->forgeBlocked);
}

// With the rear brake held and nothing else, the marker creeps forward 0.05 per step up to 0.5,
// the rigid body's centre staying where it was; the rear wheel loses sideways grip.
TEST(BicycleBrakes, RearBrakeCreepsTheMarkerWithoutApplyingIt) {
  RideFixture ride;
  ride.runSeconds(1);
  const float centre = ride.body->centerOfMass().z;
  ride.hub->rearBrakeOn = true;
  for (int i = 1; i <= 12; ++i) {
    ride.runSteps(1);
    ASSERT_NEAR(ride.markerZ(), std::min(0.05f * i, 0.5f), 1e-5f) << i;
    ASSERT_EQ(ride.body->centerOfMass().z, centre) << i;
  }
  EXPECT_EQ(ride.rear->brakeTorque, ride.bike->frontBrakePower * 0.5f);
  EXPECT_NEAR(ride.rear->sidewaysFriction.stiffness, 0.9f - 12 * 0.025f, 1e-5f) << "skid builds up at rest";
  EXPECT_EQ(ride.front->forceAppPointDistance, 0.25f);
  ride.hub->rearBrakeOn = false;
  ride.runSteps(1);
  EXPECT_EQ(ride.markerZ(), 0.0f) << "re-centred once released";
  EXPECT_NEAR(ride.front->sidewaysFriction.stiffness, ride.rear->sidewaysFriction.stiffness, 1e-6f);
}

// Steer angle = limit(speed / steerangle) * H; the handlebar turns with it about the fork's
// upright axis; H = 0 straightens the wheel and leaves the handlebar where it was.
TEST(BicycleSteering, SteersByTheCurveAndLeavesTheBarAtZeroInput) {
  RideFixture ride;
  ride.runSeconds(1);
  ride.hub->Horizontal = -0.5f;
  ride.runSteps(1);
  bicycle_code& bike = *ride.bike;
  EXPECT_FLOAT_EQ(bike.tempMaxWheelAngle, bike.wheelbarRestrictCurve.Evaluate(bike.bikeSpeed / bike.steerangle));
  EXPECT_FLOAT_EQ(ride.front->steerAngle, -0.5f * bike.tempMaxWheelAngle);
  const Quaternion expected = ride.front->transform().rotation() * Quaternion::AngleAxis(ride.front->steerAngle, Vector3::up);
  const Quaternion bar = bike.steeringWheel->rotation();
  EXPECT_NEAR(std::fabs(Quaternion::Dot(bar, expected)), 1.0f, 1e-5f);
  ride.hub->Horizontal = 0;
  ride.runSteps(1);
  EXPECT_EQ(ride.front->steerAngle, 0.0f);
  EXPECT_NEAR(std::fabs(Quaternion::Dot(bike.steeringWheel->rotation(), bar)), 1.0f, 1e-5f);
}

// A restart with fullRestartBike puts the cycle at (0, 1.1, -11) unrotated; without it the cycle
// stays where it is, 0.1 higher, its yaw kept and pitch and roll gone; both clear the crash and
// stop the body.
TEST(BicycleRestart, FullAndInPlace) {
  for (bool full : {true, false}) {
    RideFixture ride("Cycle0", {5, 0.05f, 20}, 70);
    ride.runSeconds(1);
    ride.bike->crashed = true;
    ride.cycle->transform().setRotation(Quaternion::Euler(20, 70, 0));
    ride.body->setVelocity({1, 2, 3});
    const Vector3 before = ride.position();
    ride.hub->restartBike = true;
    ride.hub->fullRestartBike = full;
    ride.runSteps(1);
    const Vector3 at = ride.position();
    const Vector3 expected = full ? Vector3{0, 1.1f, -11} : before + Vector3{0, 0.1f, 0};
    const float fall = 9.81f * RideFixture::kStep * RideFixture::kStep + 1e-4f;  // the step after the restart
    EXPECT_NEAR(at.x, expected.x, 1e-4f) << full;
    EXPECT_NEAR(at.y, expected.y, fall) << full;
    EXPECT_NEAR(at.z, expected.z, 1e-4f) << full;
    const Vector3 e = ride.cycle->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), full ? 0.0f : 70.0f, 1e-3f) << full;
    EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << full;
    EXPECT_FALSE(ride.bike->crashed);
    EXPECT_NEAR(ride.body->velocity().magnitude(), 9.81f * RideFixture::kStep, 1e-3f) << "at rest, then one step of fall";
    EXPECT_EQ(ride.markerY(), ride.bike->normalCoM);
  }
}

// A cycle pitched past 70 degrees either way is crashed: the centre of mass goes up to
// CoMWhenCrahsed, the drag drops and pedalling stops; a restart clears it. One tumbling over its
// nose in the air is caught on the way over.
TEST(BicycleCrash, OverturnIsDetectedAndRestartClearsIt) {
  for (float pitch : {-85.0f, 80.0f, 0.0f}) {
    RideFixture ride;
    ride.runSeconds(1);
    ride.hub->Vertical = 1;
    ride.cycle->transform().SetPositionAndRotation({0, 3, 0}, Quaternion::Euler(pitch, 0, 0));
    if (pitch == 0) {  // pushed round its axle, as hard as the body may spin
      int steps = 0;
      while (!ride.bike->crashed && steps++ < 30) {
        ride.body->AddTorque(ride.cycle->transform().right() * 1e6f);
        ride.runSteps(1);
      }
      const float caught = ride.cycle->transform().eulerAngles().x;
      EXPECT_GT(caught, 70.0f);
      EXPECT_LT(caught, 90.0f);
    } else {
      ride.runSteps(1);
    }
    EXPECT_TRUE(ride.bike->crashed) << pitch;
    EXPECT_EQ(ride.rear->motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(ride.body->centerOfMass().y, ride.bike->CoMWhenCrahsed);
    EXPECT_FLOAT_EQ(ride.body->drag(), 0.1f);
    ride.hub->Vertical = 0;
    ride.hub->restartBike = true;
    ride.runSteps(1);
    ride.hub->restartBike = false;
    ride.runSeconds(2);
    EXPECT_FALSE(ride.bike->crashed) << pitch;
  }
}

// The rigid frame's visual rear wheel stays where start-up put it (a quarter of the travel lower)
// while it spins; the full-suspension one follows the ground and turns its swing arm.
TEST(BicycleVisuals, RigidRearWheelKeepsItsPlaceAndSwingArmFollowsTheWheel) {
  RideFixture rigid("Cycle1");
  rigid.runSteps(1);
  Transform& wheel = rigid.bike->meshRearWheel->transform();
  const Vector3 placed = wheel.localPosition();
  rigid.hub->Vertical = 0.899f;
  rigid.runSeconds(3);
  EXPECT_EQ(wheel.localPosition().x, placed.x);
  EXPECT_EQ(wheel.localPosition().y, placed.y);
  EXPECT_EQ(wheel.localPosition().z, placed.z);
  EXPECT_GT(rigid.rear->rpm(), 50.0f);
  EXPECT_FALSE(static_cast<bool>(rigid.bike->rearPendulumn));

  RideFixture full("Cycle0");
  full.runSeconds(2);
  const float y = full.bike->meshRearWheel->transform().localPosition().y;
  EXPECT_NEAR(y, -full.rear->suspensionExtension(), 0.01f) << "on the ground";
  EXPECT_NEAR(full.bike->rearPendulumn->localEulerAngles().x, std::fmod(y * 100 - 8 + 360, 360.0f), 1e-3f);
}

// Each step a visual wheel takes the physics wheel's steer about its upright axis, keeps its
// pitch and spins on by the wheel's rpm: its local Euler angles become (x, steer - z, z) and it
// turns about its own X. Checked against that rule from the pose before each step, on a ride
// that steers and spins the wheels past the vertical many times, and across a pose written over
// in between (with a roll, which the rule keeps).
TEST(BicycleVisuals, VisualWheelsSteerAndSpinWithThePhysicsWheels) {
  RideFixture ride;
  ride.hub->Vertical = 0.899f;
  ride.hub->Horizontal = 0.4f;
  ride.runSteps(1);
  const float dt = Time::fixedDeltaTime();
  for (int step = 0; step < 300; ++step) {
    if (step == 150) ride.bike->meshFrontWheel->transform().setLocalEulerAngles({10, 0, 30});
    Quaternion expected[2];
    for (int w = 0; w < 2; ++w) {
      const WheelCollider& wheel = w == 0 ? *ride.front : *ride.rear;
      const Vector3 e = wheel.transform().GetChild(0)->localEulerAngles();
      expected[w] = Quaternion::Euler(e.x, wheel.steerAngle - e.z, e.z) *
                    Quaternion::Euler(wheel.rpm() / 60.0f * 360.0f * dt, 0, 0);
    }
    ride.runSteps(1);
    for (int w = 0; w < 2; ++w) {
      const Quaternion got = (w == 0 ? ride.front : ride.rear)->transform().GetChild(0)->localRotation();
      for (const Vector3& axis : {Vector3::forward, Vector3::up})
        ASSERT_LT((got * axis - expected[w] * axis).magnitude(), 1e-4f) << "step " << step << (w == 0 ? " front" : " rear");
    }
  }
  EXPECT_GT(ride.front->rpm(), 100.0f);
  EXPECT_GT(std::fabs(ride.front->steerAngle), 1.0f);
}

}  // namespace
}  // namespace sl

// Holding the cycle upright, and what the stunt controller changes in bicycle_code: crash
// detection and re-centring held off while a stunt runs, the controller switched at 60 km/h.
#include <gtest/gtest.h>

#include <cmath>

#include "RideFixture.h"
#include "cycle/bicycle_code.h"
#include "cycle/controlHub.h"
#include "cycle/pedalControls.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/WheelCollider.h"

namespace sl {
namespace {

float angleBetween(const Vector3& a, const Vector3& b) { return Vector3::Angle(a, b); }

// High in the air and at rest, so that one physics step turns nothing but the upright rule.
RideFixture& floating(RideFixture& ride, const Quaternion& rotation) {
  ride.runSteps(1);
  ride.cycle->transform().SetPositionAndRotation({0, 30, 0}, rotation);
  ride.body->setVelocity(Vector3::zero);
  ride.body->setAngularVelocity(Vector3::zero);
  return ride;
}

// Up to 60 degrees of pitch the roll goes to 0 and pitch and yaw stay, exactly as setting the
// Euler roll to 0 would. Steeper, where the nose's sideways drift decides the level right axis,
// the right axis is tipped level instead, moving the nose by less than the roll.
TEST(BicycleUpright, TakesTheRollOffAndKeepsPitchAndYaw) {
  struct Case { float pitch, yaw, roll; };
  for (Case c : {Case{10, 30, 5}, Case{-20, 200, -3}, Case{45, 90, 2}, Case{-58, 300, 8}, Case{0, 0, 0}}) {
    RideFixture ride;
    floating(ride, Quaternion::Euler(c.pitch, c.yaw, c.roll));
    ride.runSteps(1);
    const Quaternion expected = Quaternion::Euler(c.pitch, c.yaw, 0);
    const Transform& t = ride.cycle->transform();
    EXPECT_LT(angleBetween(t.forward(), expected * Vector3::forward), 0.05f) << c.pitch << " " << c.yaw;
    EXPECT_LT(angleBetween(t.up(), expected * Vector3::up), 0.05f) << c.pitch << " " << c.yaw;
    EXPECT_NEAR(t.right().y, 0.0f, 1e-4f) << "right axis level";
  }
  RideFixture steep;
  floating(steep, Quaternion::Euler(-75, 300, 8));
  const Vector3 nose = steep.cycle->transform().forward();
  steep.runSteps(1);
  EXPECT_NEAR(steep.cycle->transform().right().y, 0.0f, 1e-4f);
  EXPECT_LT(angleBetween(steep.cycle->transform().forward(), nose), 8.0f);
}

// Past the vertical the Euler angles read (180 - pitch, yaw + 180, 180); zeroing that roll would
// turn the cycle half round its long axis in one step. It keeps its nose and its up instead, so
// a back-flip can go over the top; left upside down with no stunt on, it is crashed.
TEST(BicycleUpright, ACycleGoingOverTheTopKeepsGoingAndUpsideDownIsACrash) {
  RideFixture ride;
  const Quaternion overTheTop = Quaternion::Euler(-110, 0, 0) * Quaternion::Euler(0, 0, 3);  // a little roll too
  floating(ride, overTheTop);
  pedalControls& stunts = *ride.bike->stunts();
  stunts.stuntIsOn = true;
  const Vector3 nose = ride.cycle->transform().forward(), up = ride.cycle->transform().up();
  ride.runSteps(1);
  const Transform& t = ride.cycle->transform();
  EXPECT_LT(angleBetween(t.forward(), nose), 3.0f);
  EXPECT_LT(angleBetween(t.up(), up), 4.0f) << "only the roll's 3 degrees taken off, no half turn";
  EXPECT_NEAR(t.right().y, 0.0f, 1e-4f);
  EXPECT_NEAR(t.eulerAngles().z, 180.0f, 0.01f) << "reads as upside down";
  EXPECT_FALSE(ride.bike->crashed) << "a stunt is on";
  stunts.stuntIsOn = false;
  ride.runSteps(1);
  EXPECT_TRUE(ride.bike->crashed) << "detected on the first step after the stunt";
}

// While a stunt runs: an overturned cycle is not crashed, pedal input 0 does not coast (the
// marker keeps its fore-aft place and the torques stay) and the fore-aft re-centring waits; the
// sideways re-centring goes on.
TEST(BicycleStunts, AStuntHoldsOffCrashCoastingAndForeAftRecentring) {
  RideFixture ride;
  ride.runSeconds(1);
  pedalControls& stunts = *ride.bike->stunts();
  ride.hub->Vertical = 0.5f;
  ride.hub->VerticalMassShift = 1;
  ride.hub->HorizontalMassShift = 1;
  ride.runSteps(1);
  stunts.stuntIsOn = true;
  ride.hub->Vertical = 0;
  ride.hub->VerticalMassShift = 0;
  ride.hub->HorizontalMassShift = 0;
  ride.runSteps(1);
  EXPECT_FLOAT_EQ(ride.markerZ(), 1 / 12.5f) << "no fore-aft re-centring";
  EXPECT_FLOAT_EQ(ride.rear->motorTorque, 0.5f * ride.bike->LegsPower) << "no coasting";
  EXPECT_EQ(ride.bike->CoM->localPosition().x, 0.0f) << "sideways re-centring goes on";

  ride.cycle->transform().SetPositionAndRotation({0, 3, 0}, Quaternion::Euler(85, 0, 0));
  ride.runSteps(3);
  EXPECT_FALSE(ride.bike->crashed);
  stunts.stuntIsOn = false;
  ride.runSteps(1);
  EXPECT_TRUE(ride.bike->crashed);
}

// Above 60 km/h the stunt controller is switched off, below it on, at exactly 60 left as it is.
TEST(BicycleFrameRules, StuntControllerIsSwitchedAtSixtyKmh) {
  RideFixture ride;
  ride.runSteps(1);
  pedalControls& stunts = *ride.bike->stunts();
  struct Case { float kmh; bool before; bool after; };
  for (Case c : {Case{61, true, false}, Case{60, false, false}, Case{60, true, true}, Case{59.9f, false, true},
                 Case{60.1f, true, false}}) {
    stunts.setEnabled(c.before);
    ride.bike->bikeSpeed = c.kmh;
    ride.bike->Update();
    EXPECT_EQ(stunts.enabled(), c.after) << c.kmh << " km/h, was " << c.before;
  }
}

}  // namespace
}  // namespace sl

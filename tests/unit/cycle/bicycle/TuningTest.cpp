// The cycles' set-up values, measured on a flat track: steady speeds, braking distance, standing
// still, turning circle and the steering limit. Each test runs all four shipped cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "RideFixture.h"
#include "cycle/bicycle_code.h"
#include "cycle/controlHub.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/WheelCollider.h"

namespace sl {
namespace {

const char* const kCycles[] = {"Cycle0", "Cycle1", "Cycle2", "Cycle3"};
constexpr float kKeyboardPedal = 1.0f / 1.112f;  // the most the pedal axis gives without full pedal

// Pedals with V until the speed stops changing; returns the speed then (km/h).
float steadySpeed(RideFixture& ride, float V) {
  ride.hub->Vertical = V;
  ride.runSeconds(25);
  const float before = ride.bike->bikeSpeed;
  ride.runSeconds(5);
  EXPECT_NEAR(ride.bike->bikeSpeed, before, 0.3f) << "still accelerating";
  return ride.bike->bikeSpeed;
}

// Holds the speed near `kmh` with the pedal (the way the rider bot does).
void holdSpeed(RideFixture& ride, float kmh) {
  ride.hub->Vertical = std::clamp((kmh - ride.bike->bikeSpeed) * 1.0f, -1.0f, 1.0f);
}

TEST(CycleTuning, SteadySpeedsOfOrdinaryAndFullPedalling) {
  for (const char* name : kCycles) {
    RideFixture ordinary(name);
    ordinary.runSeconds(1);
    const float cruise = steadySpeed(ordinary, kKeyboardPedal);
    RideFixture full(name);
    full.runSeconds(1);
    const float sprint = steadySpeed(full, 1.0f);
    std::printf("%s: ordinary %.1f km/h, full pedal %.1f km/h\n", name, cruise, sprint);
    EXPECT_GE(cruise, 20.0f) << name;
    EXPECT_LE(cruise, 30.0f) << name;
    EXPECT_GE(sprint, 30.0f) << name;
    EXPECT_LE(sprint, 45.0f) << name;
    EXPECT_FALSE(full.bike->crashed) << name;
  }
}

// Both brakes full (V = -1 and the rear brake) from 30 km/h, reached at full pedal: stopped within
// 15 m, still upright. The front brake alone is measured too: right after full pedal the centre
// of mass still sits back over the rear wheel (nothing re-centres it while V < 0), so the front
// tyre carries little and slides.
TEST(CycleTuning, FullBrakesStopFromThirtyWithinFifteenMetres) {
  for (const char* name : kCycles) {
    for (bool rear : {true, false}) {
      RideFixture ride(name);
      ride.fullPedalTo(30);
      ASSERT_GE(ride.bike->bikeSpeed, 30.0f) << name;
      const Vector3 from = ride.position();
      ride.hub->Vertical = -1;
      ride.hub->rearBrakeOn = rear;
      int steps = 0;
      while (ride.bike->bikeSpeed > 0 && steps++ < 1000) ride.runSteps(1);
      const float distance = Vector3::Distance(ride.position(), from);
      std::printf("%s: %s stop from 30 km/h in %.1f m, %.1f s\n", name, rear ? "both brakes" : "front brake", distance,
                  steps * RideFixture::kStep);
      // Stopped, or crawling at the read-out's last tenth: with the rear brake held nothing
      // re-centres the centre of mass sideways, and the crank's sway may have left it up to 2 cm
      // aside, on which a braked cycle creeps round at a few centimetres a second.
      EXPECT_LE(ride.bike->bikeSpeed, 0.1f) << name;
      EXPECT_FALSE(ride.bike->crashed) << name;
      if (rear) EXPECT_LT(distance, 15.0f) << name;
    }
  }
}

// Standing with no input: under 1 cm of travel in 10 s once settled, and no shaking (the body's
// speed stays below 1 cm/s and its pitch within a hundredth of a degree between steps).
TEST(CycleTuning, StandsStillAtRest) {
  for (const char* name : kCycles) {
    RideFixture ride(name);
    ride.runSeconds(3);
    const Vector3 from = ride.position();
    float fastest = 0, pitchStep = 0, lastPitch = ride.cycle->transform().eulerAngles().x;
    for (int i = 0; i < 500; ++i) {
      ride.runSteps(1);
      fastest = std::max(fastest, ride.body->velocity().magnitude());
      const float pitch = ride.cycle->transform().eulerAngles().x;
      pitchStep = std::max(pitchStep, std::fabs(std::remainder(pitch - lastPitch, 360.0f)));
      lastPitch = pitch;
    }
    const float drift = Vector3::Distance(ride.position(), from);
    std::printf("%s: drift %.2f mm in 10 s, fastest %.2f mm/s, pitch step %.4f deg\n", name, drift * 1000, fastest * 1000,
                pitchStep);
    EXPECT_LT(drift, 0.01f) << name;
    EXPECT_LT(fastest, 0.01f) << name;
    EXPECT_LT(pitchStep, 0.01f) << name;
    EXPECT_TRUE(ride.front->isGrounded() && ride.rear->isGrounded()) << name;
  }
}

// Full steering at 10 km/h: the heading turns at speed / radius; the radius must stay under 10 m.
// At 20 km/h the steering limit is narrower, as the curve over speed / steerangle says.
TEST(CycleTuning, TurningCircleAndTheSteeringLimitOverSpeed) {
  for (const char* name : kCycles) {
    float radius[2] = {}, limit[2] = {};
    const float speeds[2] = {10, 20};
    for (int k = 0; k < 2; ++k) {
      RideFixture ride(name);
      ride.runSeconds(1);
      for (int i = 0; i < 1500; ++i) {
        holdSpeed(ride, speeds[k]);
        ride.runSteps(1);
      }
      ride.hub->Horizontal = 1;
      float yawFrom = 0, distance = 0;
      Vector3 last = ride.position();
      for (int i = 0; i < 400; ++i) {
        holdSpeed(ride, speeds[k]);
        ride.runSteps(1);
        if (i == 199) yawFrom = ride.cycle->transform().eulerAngles().y;  // settled into the turn
        if (i >= 200) distance += Vector3::Distance(ride.position(), last);
        last = ride.position();
      }
      const float turned = std::fmod(ride.cycle->transform().eulerAngles().y - yawFrom + 720.0f, 360.0f);
      radius[k] = distance / (turned * 3.14159265f / 180.0f);
      limit[k] = ride.bike->tempMaxWheelAngle;
      EXPECT_NEAR(ride.bike->bikeSpeed, speeds[k], k == 0 ? 1.5f : 4.0f) << name << " (a full-lock turn scrubs speed)";
      EXPECT_FLOAT_EQ(limit[k], ride.bike->wheelbarRestrictCurve.Evaluate(ride.bike->bikeSpeed / ride.bike->steerangle));
      EXPECT_FALSE(ride.bike->crashed) << name;
    }
    std::printf("%s: radius %.1f m at 10 km/h (limit %.1f deg), %.1f m at 20 km/h (limit %.1f deg)\n", name, radius[0],
                limit[0], radius[1], limit[1]);
    EXPECT_LT(radius[0], 10.0f) << name;
    EXPECT_GT(limit[0], limit[1]) << name;
  }
}

}  // namespace
}  // namespace sl

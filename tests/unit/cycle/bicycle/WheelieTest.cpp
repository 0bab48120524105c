// A wheelie on the flat: full pedal with the rider leaning back lifts the front wheel and holds
// it up for seconds without looping over; full pedal alone rides on both wheels. Runs all four
// shipped cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "RideFixture.h"
#include "cycle/bicycle_code.h"
#include "cycle/controlHub.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/WheelCollider.h"

namespace sl {
namespace {

const char* const kCycles[] = {"Cycle0", "Cycle1", "Cycle2", "Cycle3"};

// Degrees of nose up (negative: nose down), from the cycle's pitch in [0, 360).
float noseUp(const RideFixture& ride) {
  const float pitch = ride.cycle->transform().eulerAngles().x;
  return pitch > 180 ? 360 - pitch : -pitch;
}

struct Held {
  float lowest = 1e9f, highest = -1e9f;  // nose up, degrees
  int frontUpSteps = 0, steps = 0;
};

// Full pedal (with `lean` on the fore-aft lean) for 3 s to get going, then watched for 8 s.
Held ride(const char* name, float lean) {
  RideFixture ride(name);
  ride.runSeconds(1);
  ride.hub->Vertical = 1;
  ride.hub->VerticalMassShift = lean;
  ride.runSeconds(3);
  Held held;
  for (int i = 0; i < 400; ++i) {
    ride.runSteps(1);
    held.lowest = std::min(held.lowest, noseUp(ride));
    held.highest = std::max(held.highest, noseUp(ride));
    held.frontUpSteps += ride.front->isGrounded() ? 0 : 1;
    ++held.steps;
    EXPECT_FALSE(ride.bike->crashed) << name << " after " << i << " steps";
    if (ride.bike->crashed) break;
  }
  std::printf("%s, lean %.0f: nose up %.1f..%.1f deg, front wheel up %d of %d steps, %.1f km/h\n", name, lean,
              held.lowest, held.highest, held.frontUpSteps, held.steps, ride.bike->bikeSpeed);
  return held;
}

TEST(Wheelie, FullPedalWithALeanBackHoldsTheNoseUp) {
  for (const char* name : kCycles) {
    const Held wheelie = ride(name, -1);
    EXPECT_GE(wheelie.lowest, 3.0f) << name << ": the nose stays up";
    EXPECT_LE(wheelie.highest, 45.0f) << name << ": held, not looping over";
    EXPECT_EQ(wheelie.frontUpSteps, wheelie.steps) << name;
  }
}

TEST(Wheelie, FullPedalAloneRidesOnBothWheels) {
  for (const char* name : kCycles) {
    const Held flat = ride(name, 0);
    EXPECT_LE(flat.highest, 2.0f) << name;
    EXPECT_EQ(flat.frontUpSteps, 0) << name;
  }
}

}  // namespace
}  // namespace sl

// A cycle gains no energy from the ground: an empty one spinning as fast as the body may spin
// loses height with every contact and comes to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "RideFixture.h"
#include "cycle/bicycle_code.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Rigidbody.h"

namespace sl {
namespace {

const char* const kCycles[] = {"Cycle0", "Cycle1", "Cycle2", "Cycle3"};

// Crashed (the rag doll gone), spinning nose over tail at the body's cap, dropped from 1.5 m:
// after the first touch of the ground it never gets back up to where it fell from (it used to
// bounce 5-6 m high for seconds, a wheel pressed into the ground being thrown back out). Held
// upright in roll it may still rock between its wheels and stand on the rear one for a while,
// but slowly, and lower and lower.
TEST(LoneCycle, LosesEnergyOnEveryContact) {
  for (const char* name : kCycles) {
    RideFixture ride(name, {0, 1.5f, 0});
    ride.bike->crashed = true;
    ride.body->setAngularVelocity(ride.cycle->transform().right() * ride.body->maxAngularVelocity());
    float highest = 0, fastestLater = 0;
    bool touched = false;
    for (int i = 0; i < 300; ++i) {  // 6 s
      ride.runSteps(1);
      const float y = ride.position().y - GameManager::kCycleRootHeight;  // of the root over where it rests
      touched = touched || y < 0.5f;
      if (touched) highest = std::max(highest, y);
      if (i >= 100) fastestLater = std::max(fastestLater, ride.body->velocity().magnitude());
    }
    std::printf("%s: highest after the first contact %.2f m, fastest after 2 s %.2f m/s\n", name, highest, fastestLater);
    EXPECT_LT(highest, 1.0f) << name;
    EXPECT_LT(fastestLater, 3.5f) << name << ": still thrown about after 2 s";
  }
}

}  // namespace
}  // namespace sl

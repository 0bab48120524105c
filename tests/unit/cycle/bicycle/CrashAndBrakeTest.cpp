// What a rider meets when things go wrong: the rear brake after full pedal, a held restart, a
// crash with nobody on the cycle and a head-on hit. Each runs all four shipped cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "RideFixture.h"
#include "cycle/bicycle_code.h"
#include "cycle/controlHub.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/WheelCollider.h"

namespace sl {
namespace {

const char* const kCycles[] = {"Cycle0", "Cycle1", "Cycle2", "Cycle3"};

// Full pedal until `kmh`, then nothing but the rear brake: the drive lets go and the cycle stops.
TEST(RearBrake, AfterFullPedalItStopsTheCycle) {
  for (const char* name : kCycles) {
    RideFixture ride(name);
    ride.runSeconds(1);
    ride.hub->Vertical = 1;
    for (int i = 0; i < 3000 && ride.bike->bikeSpeed < 30; ++i) ride.runSteps(1);
    ASSERT_GE(ride.bike->bikeSpeed, 30.0f) << name;
    ride.hub->Vertical = 0;
    ride.hub->rearBrakeOn = true;
    ride.runSteps(1);
    EXPECT_EQ(ride.rear->motorTorque, 0.0f) << name;
    ride.runSeconds(8);
    EXPECT_LE(ride.bike->bikeSpeed, 0.1f) << name;
    EXPECT_FALSE(ride.bike->crashed) << name;
  }
}

// Holding restart restarts once: 0.1 m up, then the cycle settles back on its wheels however
// long the button stays down. The next press restarts again.
TEST(Restart, OncePerPress) {
  RideFixture ride("Cycle0");
  ride.runSeconds(2);
  const float resting = ride.position().y;
  ride.hub->restartBike = true;
  ride.runSteps(1);
  EXPECT_NEAR(ride.position().y, resting + 0.1f, 0.01f);
  ride.runSeconds(2);  // still held
  EXPECT_NEAR(ride.position().y, resting, 0.01f) << "lifted again while held";
  ride.hub->restartBike = false;
  ride.runSteps(1);
  ride.bike->crashed = true;
  ride.hub->restartBike = true;  // a second press
  ride.runSteps(1);
  EXPECT_FALSE(ride.bike->crashed);
  EXPECT_NEAR(ride.position().y, resting + 0.1f, 0.01f);
}

// A crash at riding speed (the rag doll has gone, as the rider marks it): the empty cycle
// comes to rest within two seconds, where it used to roll on for ten and more.
TEST(Crash, TheEmptyCycleComesToRest) {
  for (const char* name : kCycles) {
    RideFixture ride(name);
    ride.runSeconds(1);
    ride.hub->Vertical = 0.899f;
    ride.runSeconds(6);
    ASSERT_GT(ride.bike->bikeSpeed, 15.0f) << name;
    ride.hub->Vertical = 0;
    ride.bike->crashed = true;
    ride.runSeconds(2);
    EXPECT_LT(ride.bike->bikeSpeed, 0.5f) << name;
    ride.runSeconds(1);
    EXPECT_LT(ride.bike->bikeSpeed, 0.5f) << name << " (and stays there)";
  }
}

// Riding head on into a trunk at over 20 km/h is a crash (the rider goes over the bars); riding
// up to it slowly and leaning the wheel on it is not.
TEST(Crash, AHeadOnHitIsACrash) {
  for (const char* name : kCycles) {
    for (const float kmh : {23.0f, 6.0f}) {
      RideFixture ride(name);
      ride.runSeconds(1);
      for (int i = 0; i < 2000 && ride.position().z < 50; ++i) {
        ride.hub->Vertical = std::clamp(kmh - ride.bike->bikeSpeed, 0.0f, 1.0f);
        ride.runSteps(1);
      }
      ASSERT_NEAR(ride.bike->bikeSpeed, kmh, 2.5f) << name;
      GameObject* trunk = ride.world.createObject("Trunk");  // 6 m ahead, in the cycle's way
      const Vector3 ahead = ride.cycle->transform().forward();
      trunk->transform().setPosition(ride.position() + Vector3{ahead.x, 0, ahead.z}.normalized() * 6 + Vector3{0, 1, 0});
      trunk->SetActive(false);
      trunk->addComponent<BoxCollider>()->setSize({0.6f, 2, 0.6f});
      trunk->SetActive(true);
      ride.runSeconds(2);
      EXPECT_EQ(ride.bike->crashed, kmh > 20) << name << " at " << kmh << " km/h";
    }
  }
}

}  // namespace
}  // namespace sl

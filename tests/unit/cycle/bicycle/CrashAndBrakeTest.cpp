// What a rider meets when things go wrong: the rear brake after full pedal, a held restart, a
// crash with nobody on the cycle, a head-on hit and going over the bars. Each runs all four
// shipped cycles.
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
    ride.fullPedalTo(30);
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

// Hard on the front brake at 25 km/h (reached at full pedal): both brakes first (the rear brake throws the centre of mass
// forward to its 0.5), then the front alone, which creeps it on. The rear wheel lifts (a nose dive);
// let go then and the cycle drops back onto both wheels, hold on and the rider goes over the bars.
// Braking with both to a stop never does (FullBrakesStopFromThirtyWithinFifteenMetres).
TEST(FrontBrake, HeldHardItLiftsTheRearWheelAndThrowsTheRiderOverTheBars) {
  for (const char* name : kCycles) {
    for (bool holdOn : {false, true}) {
      RideFixture ride(name);
      ride.fullPedalTo(25);
      ASSERT_GE(ride.bike->bikeSpeed, 25.0f) << name;
      ride.hub->Vertical = -1;
      ride.hub->rearBrakeOn = true;
      ride.runSteps(25);  // from where full pedal left the centre of mass up to the rear brake's 0.5
      ride.hub->rearBrakeOn = false;
      int steps = 0;
      while (ride.rear->isGrounded() && steps++ < 100) ride.runSteps(1);
      ASSERT_FALSE(ride.rear->isGrounded()) << name << ": the rear wheel stays down";
      EXPECT_TRUE(ride.front->isGrounded()) << name;
      EXPECT_FALSE(ride.bike->crashed) << name;
      if (!holdOn) ride.hub->Vertical = 0;
      float highest = ride.markerY();
      for (int i = 0; i < 150; ++i) {
        ride.runSteps(1);
        if (!ride.bike->crashed) highest = std::max(highest, ride.markerY());
      }
      if (holdOn) {
        EXPECT_GT(highest, 0.0f) << name << ": the centre of mass jumps up over the front wheel";
        EXPECT_TRUE(ride.bike->crashed) << name << ": over the bars";
      } else {
        EXPECT_FALSE(ride.bike->crashed) << name;
        EXPECT_TRUE(ride.rear->isGrounded() && ride.front->isGrounded()) << name << ": back on both wheels";
      }
    }
  }
}

}  // namespace
}  // namespace sl

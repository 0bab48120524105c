// The stunts and the rag doll on the shipped cycles, with their real physics: how high a bunny
// hop lifts the wheels, how far a back-flip off the biggest kicker turns, that an overturned
// cycle throws exactly one rag doll and that a restart brings the rider back.
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <string>

#include "RiderWorld.h"
#include "cycle/bicycle_code.h"
#include "cycle/biker_logic_rigmo.h"
#include "cycle/controlHub.h"
#include "cycle/pedalControls.h"
#include "gameplay/GameManager.h"

namespace sl::test {
namespace {

// A shipped cycle with its rider on flat ground (or on a shipped level), riding from the input
// record; keys reach the stunts through the virtual input as in the game.
class RiderOnCycle : public RiderWorld {
 protected:
  RiderOnCycle() { hub = world.createObject("gameScenario")->addComponent<controlHub>(); }

  void flatGround() {
    GameObject* ground = world.createObject("Ground");
    for (int x = -1; x <= 1; ++x)
      for (int z = -1; z < 12; ++z) {  // 40 m tiles: a wheel's ray is only as precise as its box is small
        GameObject* tile = world.createObject("Tile", &ground->transform());
        tile->transform().setPosition({x * 40.0f, -0.5f, z * 40.0f});
        tile->addComponent<BoxCollider>()->setSize({40, 1, 40});
      }
  }
  void placeCycle(const std::string& name, const Vector3& at, float yaw) {
    // `at` is the ground under the cycle, as a level's start marks it; the root rides above it.
    cycle = world.resources().instantiate(name, at + Vector3{0, GameManager::kCycleRootHeight, 0},
                                          Quaternion::Euler(0, yaw, 0));
    ASSERT_NE(cycle, nullptr);
    cycle->setName("rigid_bike");  // as GameManager names its copy
    bike = cycle->getComponent<bicycle_code>();
    body = cycle->getComponent<Rigidbody>();
    ASSERT_NE(bike, nullptr);
    body->setIsKinematic(false);  // GameManager releases it in the game
    stunts = cycle->transform().Find("bicycle_pedals")->gameObject().getComponent<pedalControls>();
    rider = cycle->transform().Find("char_anim")->gameObject().getComponent<biker_logic_rigmo>();
    ASSERT_NE(stunts, nullptr);
    ASSERT_NE(rider, nullptr);
  }
  // Pedals towards `kmh` on the spot: ordinary pedalling below it, coasting above.
  void holdSpeed(float kmh, double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      hub->Vertical = bike->bikeSpeed < kmh ? 0.899f : 0.0f;
      frame();
    }
  }
  // How high the lower of the two wheels' bottoms is above the ground at y = 0.
  float wheelClearance() const {
    float lowest = 1e9f;
    for (const WheelCollider* w : {bike->coll_frontWheel.get(), bike->coll_rearWheel.get()}) {
      Vector3 p;
      Quaternion q;
      w->GetWorldPose(p, q);
      lowest = std::min(lowest, p.y - w->radius);
    }
    return lowest;
  }
  bool airborne() const { return !bike->coll_frontWheel->isGrounded() && !bike->coll_rearWheel->isGrounded(); }
  GameObject* riderBody() const { return &rider->transform().Find("root/Hips")->gameObject(); }

  controlHub* hub = nullptr;
  GameObject* cycle = nullptr;
  bicycle_code* bike = nullptr;
  Rigidbody* body = nullptr;
  pedalControls* stunts = nullptr;
  biker_logic_rigmo* rider = nullptr;
};

// Every shipped cycle, so each one's mass and set-up answer the stunt pushes as tuned.
class EachCycle : public RiderOnCycle, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachCycle, BunnyHopAtFifteenKmhLiftsBothWheelsThirtyCentimetresToAMetre) {
  flatGround();
  placeCycle(GetParam(), {0, 0.05f, 0}, 0);
  if (HasFatalFailure()) return;
  holdSpeed(15, 6);
  ASSERT_NEAR(bike->bikeSpeed, 15, 1.5);
  const float resting = wheelClearance();
  tap(KeyCode::Space);
  float highest = 0;
  for (int i = 0; i < 90; ++i) {
    hub->Vertical = 0;
    frame();
    highest = std::max(highest, wheelClearance() - resting);
  }
  std::printf("%s: bunny hop at 15 km/h lifts both wheels %.2f m\n", GetParam(), highest);
  EXPECT_GE(highest, 0.3f);
  EXPECT_LE(highest, 1.0f);
  frame(60);
  EXPECT_FALSE(bike->crashed) << "lands on its wheels";
}

// The biggest jump of the shipped levels: Level4's second tabletop ("Jump1", posed at the foot of
// its kicker, facing along the course), the kicker rising 1.4 m over 8 m after a 25 m straight. The rider comes in at 35 km/h and presses N with the
// rear wheel still on the kicker, 1.7 m before its lip (a flip started in the air has no time to
// come round before the table).
TEST_F(RiderOnCycle, BackFlipOffTheBiggestKickerTurnsAFullCircleBeforeLanding) {
  ASSERT_NE(world.resources().instantiate("Level4"), nullptr);
  GameObject* kicker = world.Find("Track/Jump1");
  ASSERT_TRUE(kicker);
  const Vector3 heading = kicker->transform().forward();
  placeCycle("Cycle0", kicker->transform().position() - heading * 24.0f + Vector3{0, 0.2f, 0},
             kicker->transform().eulerAngles().y);
  if (HasFatalFailure()) return;
  const Vector3 lip = kicker->transform().position() + heading * 8.0f;
  auto toLip = [&] { return Vector3::Dot(lip - cycle->transform().position(), heading); };
  // Nose up positive, in the vertical plane of the approach: continuous through the half rolls
  // the upright rule gives the cycle at the vertical.
  auto pitch = [&] {
    const Vector3 f = cycle->transform().forward();
    return std::atan2(f.y, Vector3::Dot(f, heading)) * Mathf::Rad2Deg;
  };
  frame();
  body->setVelocity(heading * (35 / 3.6f));
  while (toLip() > 1.7f) {
    hub->Vertical = 1;
    frame();
    ASSERT_LT(Time::time(), 10) << "never reached the kicker";
  }
  hub->Vertical = 0;
  tap(KeyCode::N);
  float turned = 0, last = pitch();
  bool wasAirborne = false;
  for (int i = 0; i < 60 * 6; ++i) {
    frame();
    float step = pitch() - last;
    if (step > 180) step -= 360;
    if (step < -180) step += 360;
    turned += step;
    last = pitch();
    if (airborne()) wasAirborne = true;
    else if (wasAirborne && bike->coll_frontWheel->isGrounded() && bike->coll_rearWheel->isGrounded()) break;
  }
  EXPECT_TRUE(wasAirborne);
  std::printf("back-flip off Level4's kicker turned %.0f degrees\n", turned);
  EXPECT_GE(turned, 300);
  EXPECT_LE(turned, 420);
  EXPECT_FALSE(bike->crashed) << "lands on its wheels";
}

// A back-flip on flat ground: the pushes spin the cycle to the body's cap and it comes down on its
// rear wheel. The spin the cap holds is what the body's inertia makes of it; taken about a centre of
// mass the rules put under the ground it held some 56 J/kg, and every touch of the rear wheel turned
// it into a vault of 3-4 m. Now the pushes lift it about a metre, and once they are over (1.1 s after
// the press) it gains nothing: its energy (motion, spin and height of the centre of mass) only falls.
TEST_F(RiderOnCycle, ABackFlipOnFlatGroundLiftsItLessThanItsOwnHeightAndThenItOnlyLosesEnergy) {
  flatGround();
  placeCycle("Cycle0", {0, 0.05f, 0}, 0);
  if (HasFatalFailure()) return;
  holdSpeed(15, 5);
  const float resting = cycle->transform().position().y;
  const float g = 9.81f;
  auto energyPerKg = [&] {
    const Vector3 w = cycle->transform().InverseTransformDirection(body->angularVelocity());
    const Vector3 I = body->inertiaTensor() / body->mass();
    const float spin = 0.5f * (I.x * w.x * w.x + I.y * w.y * w.y + I.z * w.z * w.z);
    return 0.5f * body->velocity().sqrMagnitude() + spin + g * body->worldCenterOfMass().y;
  };
  hub->Vertical = 0;
  tap(KeyCode::N);
  float highest = 0, worstGain = 0, afterPushes = 0;
  for (int i = 1; i < 60 * 5; ++i) {
    frame();
    highest = std::max(highest, cycle->transform().position().y - resting);
    if (i == 66) afterPushes = energyPerKg();
    if (i > 66) worstGain = std::max(worstGain, energyPerKg() - afterPushes);
  }
  std::printf("back-flip on flat ground: highest %.2f m above the ride, most over the energy after the pushes %.2f J/kg\n",
              highest, worstGain);
  EXPECT_LT(highest, 1.0f) << "vaulted";
  EXPECT_LT(worstGain, 0.5f) << "J/kg gained after the pushes";
}

TEST_F(RiderOnCycle, AnOverturnedCycleThrowsOneRagDollAndARestartBringsTheRiderBack) {
  flatGround();
  placeCycle("Cycle0", {0, 0.05f, 0}, 0);
  if (HasFatalFailure()) return;
  holdSpeed(20, 5);
  // Over the bars: nose down past the vertical, turned about the ground under the cycle.
  const Quaternion over = Quaternion::Euler(100, 0, 0);
  const Vector3 lift{0, GameManager::kCycleRootHeight, 0};
  cycle->transform().SetPositionAndRotation(cycle->transform().position() - lift + over * lift, over);
  frame(3);
  EXPECT_TRUE(bike->crashed);
  EXPECT_EQ(ragDolls(), 1);
  EXPECT_FALSE(riderBody()->activeSelf());
  hub->Vertical = 0;
  frame(180);
  EXPECT_TRUE(bike->crashed) << "the crash flag stays set";
  EXPECT_EQ(ragDolls(), 1) << "and the rag doll stays single";
  GameObject* doll = world.Find("char_ragDoll(Clone)");
  ASSERT_NE(doll, nullptr);
  EXPECT_LT(doll->transform().Find("root/Hips")->position().y, 0.6f) << "it has fallen to the ground";
  // Lying still, no twitching limb: within a few seconds of landing every part has fallen
  // asleep, and stays so.
  const std::vector<Rigidbody*> parts = doll->getComponentsInChildren<Rigidbody>();
  auto asleep = [&] { return std::all_of(parts.begin(), parts.end(), [](Rigidbody* p) { return p->IsSleeping(); }); };
  int frames = 0;
  while (!asleep() && frames < 60 * 4) {
    frame();
    ++frames;
  }
  EXPECT_TRUE(asleep()) << "still awake " << (frames + 180) / 60.0 << " s after the crash";
  for (int i = 0; i < 60; ++i) {
    frame();
    for (Rigidbody* part : parts)
      ASSERT_LT(part->velocity().magnitude() + part->angularVelocity().magnitude(), 1e-6f) << part->gameObject().name();
  }

  hub->restartBike = true;  // R held for a few frames
  frame(10);
  hub->restartBike = false;
  frame(30);
  EXPECT_FALSE(bike->crashed);
  EXPECT_EQ(ragDolls(), 0);
  EXPECT_TRUE(riderBody()->activeSelf());
  EXPECT_FALSE(rider->ragdollLaunched);
  holdSpeed(12, 3);
  EXPECT_GT(bike->bikeSpeed, 8) << "rides on";
  EXPECT_EQ(ragDolls(), 0);
}

TEST_F(RiderOnCycle, AboveSixtyNoKeyStartsAStunt) {
  flatGround();
  placeCycle("Cycle0", {0, 0.05f, 0}, 0);
  if (HasFatalFailure()) return;
  frame();
  for (int i = 0; i < 10; ++i) {
    body->setVelocity(cycle->transform().forward() * (65 / 3.6f));
    frame();
  }
  EXPECT_FALSE(stunts->enabled());
  body->setVelocity(cycle->transform().forward() * (65 / 3.6f));
  tap(KeyCode::N);
  tap(KeyCode::Slash);
  EXPECT_FALSE(stunts->stuntIsOn);
}

// The rider fits every frame: while riding, hands stay on the grips and feet on the turning pedals.
TEST_P(EachCycle, TheRiderKeepsHandsOnTheGripsAndFeetOnThePedals) {
  flatGround();
  placeCycle(GetParam(), {0, 0.05f, 0}, 0);
  if (HasFatalFailure()) return;
  Animator* animator = rider->getComponent<Animator>();
  const struct {
    HumanBodyBones end;
    const Ref<Transform>& target;
  } limbs[] = {{HumanBodyBones::LeftHand, rider->IK_leftHandTarget},
               {HumanBodyBones::RightHand, rider->IK_rightHandTarget},
               {HumanBodyBones::LeftFoot, rider->IK_leftLegTarget},
               {HumanBodyBones::RightFoot, rider->IK_rightLegTarget}};
  float worst = 0;
  for (int i = 0; i < 60 * 4; ++i) {
    hub->Vertical = bike->bikeSpeed < 20 ? 0.899f : 0.0f;
    hub->Horizontal = i > 150 ? 0.4f : 0.0f;  // and through a turn
    frame();
    if (i < 90) continue;  // under way: at a walking pace the right foot leaves its pedal
    for (const auto& limb : limbs) {
      ASSERT_TRUE(limb.target) << toString(limb.end);
      const float d = Vector3::Distance(animator->GetBoneTransform(limb.end)->position(), limb.target->position());
      worst = std::max(worst, d);
    }
  }
  EXPECT_LT(worst, 0.03f) << "metres between a hand or foot and its target";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EachCycle, ::testing::Values("Cycle0", "Cycle1", "Cycle2", "Cycle3"));

}  // namespace
}  // namespace sl::test

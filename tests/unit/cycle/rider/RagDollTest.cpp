// The crash swap: exactly one rag doll in the rider's pose, the body hidden, and the comeback.
#include "RiderFixture.h"
#include "cycle/rider/RiderPose.h"

namespace sl::test {
namespace {

class RagDoll : public RiderFixture {
 protected:
  Transform* dollBone(const char* path) {
    GameObject* doll = world.Find("char_ragDoll(Clone)");
    return doll ? doll->transform().Find(path) : nullptr;
  }
  GameObject* hips() { return bone("root/Hips") ? &bone("root/Hips")->gameObject() : nullptr; }
};

TEST_F(RagDoll, ACrashLaunchesExactlyOneRagDollInTheRidersPose) {
  rollAt(20);
  in->Horizontal = 0.6f;  // a pose of its own: leaning into a turn
  frame(20);
  const RiderPose before = RiderPose::capture(rider->transform());

  physicsCode->crashed = true;  // stays set for many frames, as the physics leaves it
  frame();
  ASSERT_EQ(ragDolls(), 1);
  EXPECT_TRUE(logic->ragdollLaunched);
  EXPECT_FALSE(hips()->activeSelf()) << "the animated body is hidden";
  GameObject* doll = world.Find("char_ragDoll(Clone)");
  EXPECT_TRUE(doll->activeInHierarchy());
  EXPECT_LT(Vector3::Distance(doll->transform().position(), rider->transform().position()), 1e-4f);
  for (const char* path : rider::kBonePaths) {
    SCOPED_TRACE(path);
    ASSERT_NE(dollBone(path), nullptr) << "the rag doll has the rider's bones";
    EXPECT_LT(Quaternion::Angle(dollBone(path)->localRotation(), *before.find(path)), 0.5f);
  }
  // Each part is a rigid body thrown on with the cycle's motion.
  for (Rigidbody* part : doll->getComponentsInChildren<Rigidbody>())
    EXPECT_NEAR(Vector3::Dot(part->velocity(), bike->transform().forward()), 20 / 3.6f, 0.5f);

  frame(120);
  EXPECT_EQ(ragDolls(), 1) << "the crash flag stays set, the rag doll stays single";
}

// The limits count from the doll's built pose (limbs straight), not from the riding pose it is
// thrown in: each elbow and knee reads the rider's bend, which its range then takes further.
TEST_F(RagDoll, ItsHingesCountFromTheBuiltPoseNotTheRidingOne) {
  rollAt(20);
  frame(20);
  physicsCode->crashed = true;
  frame(2);  // launched, then its joints are made at the next step
  GameObject* doll = world.Find("char_ragDoll(Clone)");
  ASSERT_NE(doll, nullptr);
  const std::vector<HingeJoint*> hinges = doll->getComponentsInChildren<HingeJoint>();
  ASSERT_EQ(hinges.size(), 4u);
  float mostBent = 0;
  for (HingeJoint* hinge : hinges) {
    SCOPED_TRACE(hinge->gameObject().name());
    ASSERT_TRUE(hinge->isConnected());
    // The bend about the hinge's axis, signed as the limits are (a knee bends positive).
    const Vector3 along = hinge->transform().localRotation() * Vector3::down;
    const float bend = std::atan2(-along.z, -along.y) * Mathf::Rad2Deg;
    mostBent = std::max(mostBent, std::fabs(bend));
    EXPECT_NEAR(hinge->angle(), bend, 10.0f);
  }
  EXPECT_GT(mostBent, 45.0f) << "the riding knees are well bent";
}

TEST_F(RagDoll, RestartDestroysTheRagDollAndBringsTheRiderBack) {
  physicsCode->crashed = true;
  frame();
  ASSERT_EQ(ragDolls(), 1);

  in->restartBike = true;  // the physics clears the crash flag on its next step
  frame();
  physicsCode->crashed = false;
  frame();
  in->restartBike = false;
  frame();
  EXPECT_EQ(ragDolls(), 0);
  EXPECT_TRUE(hips()->activeSelf());
  EXPECT_FALSE(logic->ragdollLaunched);

  // The next crash takes the rider's pose of that moment, not the first one's.
  in->HorizontalMassShift = -1;
  frame(30);
  in->HorizontalMassShift = 0;
  const Quaternion leaning = bone("root/Hips")->localRotation();
  physicsCode->crashed = true;
  frame();
  ASSERT_EQ(ragDolls(), 1);
  EXPECT_LT(Quaternion::Angle(dollBone("root/Hips")->localRotation(), leaning), 0.5f);
}

TEST_F(RagDoll, ARestartInTheCrashFrameLaunchesNone) {
  // The rider reads a restart request before the physics has had a step to clear the flag.
  physicsCode->crashed = true;
  in->restartBike = true;
  frame();
  EXPECT_EQ(ragDolls(), 0);
  EXPECT_TRUE(hips()->activeSelf());
}

TEST_F(RagDoll, OnlyTheCycleNamedRigidBikeThrowsItsRider) {
  bike->setName("showroom_bike");
  physicsCode->crashed = true;
  frame(5);
  EXPECT_EQ(ragDolls(), 0);
  EXPECT_TRUE(hips()->activeSelf());
}

TEST_F(RagDoll, LaunchedByHandItMarksTheCycleCrashed) {
  frame();
  logic->createRagDoll();
  logic->createRagDoll();  // once until the next restart
  EXPECT_TRUE(physicsCode->crashed);
  EXPECT_EQ(body->centerOfMass(), rider::kCrashCentreOfMass);
  frame();
  EXPECT_EQ(ragDolls(), 1);
}

// The rag doll starts astride the frame and the cycle turns on through it: they pass through each
// other, or the frame would fling the light limbs away.
TEST_F(RagDoll, TheTumblingCycleLeavesTheRagDollAlone) {
  GameObject* hull = world.createObject("RiderHull", &bike->transform());  // a box round the rider, left on
  hull->transform().setLocalPosition({0, 1.35f, -0.2f});
  hull->addComponent<BoxCollider>()->setSize({0.4f, 0.7f, 0.36f});
  frame();
  body->setAngularVelocity(bike->transform().right() * 7);
  physicsCode->crashed = true;
  frame();
  GameObject* doll = world.Find("char_ragDoll(Clone)");
  ASSERT_NE(doll, nullptr);
  float fastest = 0;
  for (int i = 0; i < 60; ++i) {
    body->setAngularVelocity(bike->transform().right() * 7);
    frame();
    for (Rigidbody* part : doll->getComponentsInChildren<Rigidbody>()) fastest = std::max(fastest, part->velocity().magnitude());
  }
  EXPECT_LT(fastest, 10.5f) << "m/s: a second of free fall, no more";
}

TEST_F(RagDoll, TheRagDollFallsAsOneBody) {
  body->setVelocity(Vector3::zero);
  physicsCode->crashed = true;
  frame();
  GameObject* doll = world.Find("char_ragDoll(Clone)");
  ASSERT_NE(doll, nullptr);
  for (Rigidbody* part : doll->getComponentsInChildren<Rigidbody>()) part->setVelocity(Vector3::zero);
  bike->transform().setPosition({10, 1, 0});  // out of the way
  const float startY = dollBone("root/Hips")->position().y;
  const float hipsToHead = Vector3::Distance(dollBone("root/Hips")->position(),
                                             dollBone("root/Hips/Spine/Chest/Neck/Head")->position());
  seconds(1);
  // Joined by its joints, the parts keep their distances while falling freely.
  EXPECT_LT(dollBone("root/Hips")->position().y, startY - 4);
  EXPECT_NEAR(Vector3::Distance(dollBone("root/Hips")->position(),
                                dollBone("root/Hips/Spine/Chest/Neck/Head")->position()),
              hipsToHead, 0.05f);
}

}  // namespace
}  // namespace sl::test

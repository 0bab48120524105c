// The Animator and Animation components in a World: layer blending, the enable switch, the IK
// pass and clip-player speeds, driven through World::tick like the game drives them.
#include <gtest/gtest.h>

#include "platform/engine/anim/AnimAssets.h"
#include "platform/engine/anim/AnimatableRegistry.h"
#include "platform/engine/anim/Animation.h"
#include "platform/engine/anim/AnimationSystem.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

constexpr float kFrame = 0.02f;

void addAsset(const std::string& name, const std::string& text) {
  std::string error;
  ASSERT_TRUE(AnimAssets::global().addText(name, text, error)) << error;
}

class AnimatorWorld : public testing::Test {
 protected:
  AnimatorWorld() { world.addSystem(&animation); }
  GameObject* make(const std::string& name, GameObject* parent = nullptr) {
    return world.createObject(name, parent ? &parent->transform() : nullptr);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.tick(kFrame);
  }
  AnimationSystem animation;  // declared first: the world still calls it while it tears down
  World world;
};

// Base layer holds "Body" at y 0; "Lift" (override) puts it at 10; "Bob" (additive) adds 2 at
// its end pose relative to its first key.
constexpr const char* kLayers = R"({
  "clips": {
    "rest": {"curves": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 0]]}]},
    "lift": {"curves": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 10]]}]},
    "bob":  {"curves": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.1, 2]]}]}
  },
  "controller": {"layers": [
    {"name": "Base", "states": [{"name": "Rest", "clip": "rest"}]},
    {"name": "Lift", "states": [{"name": "Lift", "clip": "lift"}]},
    {"name": "Bob", "blending": "additive", "states": [{"name": "Bob", "clip": "bob"}]}
  ]}
})";

TEST_F(AnimatorWorld, LayerWeightsBlendOverrideAndAdditive) {
  addAsset("layers_test", kLayers);
  GameObject* rider = make("rider");
  GameObject* body = make("Body", rider);
  body->transform().setLocalPosition({1, 5, 3});
  auto* animator = rider->addComponent<Animator>();
  animator->controller = "layers_test";
  struct Case {
    float lift, bob, expectedY;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0.25f, 0, 2.5f}, Case{0.5f, 0, 5}, Case{1, 0, 10}, Case{0.5f, 1, 7},
                        Case{0, 0.5f, 1}}) {
    animator->SetLayerWeight(1, c.lift);
    animator->SetLayerWeight(2, c.bob);
    run(10);  // "bob" has ended on its last key by now
    EXPECT_NEAR(body->transform().localPosition().y, c.expectedY, 1e-4f) << "lift " << c.lift << " bob " << c.bob;
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 1) << "components no curve drives stay as they were";
  }
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
  LogCapture log;
  animator->SetLayerWeight(7, 1);
  EXPECT_TRUE(log.contains("SetLayerWeight: layer 7 out of range"));
}

constexpr const char* kSpin = R"({
  "clips": {"spin": {"loop": true, "curves": [
    {"property": "localEulerAngles.y", "keys": [[0, 0], [1, 360]]},
    {"path": "Lamp", "property": "active", "keys": [[0, 1], [0.5, 0]], "tangents": "constant"},
    {"path": "Lamp", "property": "Glow.alpha", "keys": [[0, 0], [1, 1]]}
  ]}},
  "controller": {"parameters": [{"name": "rate", "type": "float", "default": 1}],
    "layers": [{"name": "Base", "states": [{"name": "Spin", "clip": "spin", "speedParameter": "rate"}]}]}
})";

struct Glow : Behaviour {
  float alpha = -1;  // driven by the clip
};

TEST_F(AnimatorWorld, DisabledAnimatorSamplesNothingAndKeepsItsTime) {
  AnimatableRegistry::global().add<Glow>("Glow", "alpha", [](const Glow& g) { return g.alpha; },
                                         [](Glow& g, float v) { g.alpha = v; });
  addAsset("spin_test", kSpin);
  GameObject* fan = make("fan");
  GameObject* lamp = make("Lamp", fan);
  auto* glow = lamp->addComponent<Glow>();
  auto* animator = fan->addComponent<Animator>();
  animator->controller = "spin_test";
  run(10);  // 0.2 s: a fifth of a turn, lamp on, glow 0.2
  EXPECT_NEAR(fan->transform().localEulerAngles().y, 72, 1e-3f);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_NEAR(glow->alpha, 0.2f, 1e-5f);

  animator->setEnabled(false);
  fan->transform().setLocalRotation(Quaternion::identity);
  glow->alpha = -1;
  run(25);
  EXPECT_NEAR(fan->transform().localEulerAngles().y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(glow->alpha, -1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);

  animator->setEnabled(true);
  animator->SetFloat("rate", 2);
  run(10);  // 0.2 s at double speed: from 0.2 to 0.6 of the clip
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
  EXPECT_NEAR(fan->transform().localEulerAngles().y, 216, 1e-2f);
  EXPECT_FALSE(lamp->activeSelf()) << "the active flag steps off at 0.5";
  EXPECT_NEAR(glow->alpha, 0.6f, 1e-5f);
}

TEST_F(AnimatorWorld, UnknownControllerAndParameterAreReportedOnce) {
  LogCapture log;
  auto* animator = make("ghost")->addComponent<Animator>();
  animator->controller = "no_such_controller";
  run(3);
  animator->SetFloat("lean", 1);
  EXPECT_EQ(log.count("controller 'no_such_controller'"), 1);
  addAsset("spin_test2", kSpin);
  animator->controller = "spin_test2";
  animator->SetFloat("lean", 1);
  animator->SetFloat("lean", 1);
  animator->SetTrigger("rate");
  EXPECT_EQ(log.count("parameter 'lean' does not exist"), 1);
  EXPECT_TRUE(log.contains("parameter 'rate' has another type (used as trigger)"));
  EXPECT_FLOAT_EQ(animator->GetFloat("rate"), 1);
}

// An arm: shoulder at the origin, elbow and wrist 0.3 m apart, bent slightly forward; a head.
constexpr const char* kRig = R"({
  "clips": {"idle": {"loop": true, "length": 1}},
  "controller": {"layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Idle", "clip": "idle"}]},
                            {"name": "NoIK", "weight": 1, "states": [{"name": "Idle", "clip": "idle"}]}]}
})";

struct Gripper : Behaviour {
  Vector3 grip{0.3f, -0.3f, 0.1f};
  Vector3 look{5, 1.7f, 0};
  std::vector<int> layers;  // OnAnimatorIK calls, by layer
  void OnAnimatorIK(int layer) override {
    layers.push_back(layer);
    auto* a = getComponent<Animator>();
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a->SetIKPosition(AvatarIKGoal::RightHand, grip);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
    a->SetIKRotation(AvatarIKGoal::RightHand, Quaternion::Euler(0, 90, 0));
    a->SetLookAtPosition(look);
    a->SetLookAtWeight(0.5f);
  }
};

TEST_F(AnimatorWorld, IKPassPinsTheHandAndTurnsTheHeadWithoutCreeping) {
  addAsset("rig_test", kRig);
  GameObject* rider = make("rider");
  GameObject* arm = make("rArm", rider);
  GameObject* forearm = make("rForearm", arm);
  GameObject* hand = make("rHand", forearm);
  GameObject* head = make("Head", rider);
  forearm->transform().setLocalPosition({0.3f, 0, 0.02f});
  hand->transform().setLocalPosition({0.3f, 0, -0.02f});
  head->transform().setLocalPosition({0, 1.7f, 0});
  auto* animator = rider->addComponent<Animator>();
  animator->controller = "rig_test";
  animator->bones = {{"RightUpperArm", "rArm"}, {"RightLowerArm", "rArm/rForearm"},
                     {"RightHand", "rArm/rForearm/rHand"}, {"Head", "Head"}};
  auto* gripper = rider->addComponent<Gripper>();
  run(1);
  EXPECT_EQ(gripper->layers, std::vector<int>{0}) << "only the IK layer calls back";
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), &hand->transform());
  EXPECT_NEAR(Vector3::Distance(hand->transform().position(), gripper->grip), 0, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(hand->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0, 1e-2f);
  // Half the way to a target 90 degrees to the right, within the default clamp of 90.
  const float headYaw = Vector3::SignedAngle(Vector3::forward, head->transform().forward(), Vector3::up);
  EXPECT_NEAR(headYaw, 45, 1e-2f);
  run(5);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, head->transform().forward(), Vector3::up), 45, 1e-2f)
      << "a partial weight must not add up from frame to frame";
  EXPECT_NEAR(Vector3::Distance(hand->transform().position(), gripper->grip), 0, 1e-4f);
  animator->bones.erase("Head");
  animator->Rebind();
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr) << "a bone dropped from the map is forgotten";
}

// The same arm twice: once bone to bone, once with a twist bone (no offset, no turn) between the
// upper arm and the forearm, which the bone map skips. Both must end in the same world pose, over
// a turned, moved and unevenly scaled figure.
struct ArmRig {
  GameObject* hand = nullptr;
  GameObject* forearm = nullptr;
  Animator* animator = nullptr;
};

struct Reacher : Behaviour {
  Vector3 grip;
  Quaternion turn;
  void OnAnimatorIK(int) override {
    auto* a = getComponent<Animator>();
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.8f);
    a->SetIKPosition(AvatarIKGoal::RightHand, grip);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.6f);
    a->SetIKRotation(AvatarIKGoal::RightHand, turn);
  }
};

TEST_F(AnimatorWorld, IKGivesTheSamePoseWithOrWithoutBonesBetweenTheLimbBones) {
  addAsset("rig_test3", kRig);
  auto build = [&](const std::string& name, bool twist) {
    ArmRig rig;
    GameObject* rider = make(name);
    GameObject* arm = make("rArm", rider);
    arm->transform().setLocalPosition({0.1f, 1.4f, 0});
    arm->transform().setLocalRotation(Quaternion::Euler(10, 20, 30));
    GameObject* above = twist ? make("twist", arm) : arm;
    rig.forearm = make("rForearm", above);
    rig.hand = make("rHand", rig.forearm);
    rig.forearm->transform().setLocalPosition({0.3f, 0, 0.02f});
    rig.forearm->transform().setLocalRotation(Quaternion::Euler(0, -15, 5));
    rig.hand->transform().setLocalPosition({0.28f, 0.01f, -0.02f});
    rig.animator = rider->addComponent<Animator>();
    rig.animator->controller = "rig_test3";
    const std::string lower = twist ? "rArm/twist/rForearm" : "rArm/rForearm";
    rig.animator->bones = {{"RightUpperArm", "rArm"}, {"RightLowerArm", lower}, {"RightHand", lower + "/rHand"}};
    auto* reacher = rider->addComponent<Reacher>();
    reacher->grip = {0.45f, 1.1f, 0.25f};
    reacher->turn = Quaternion::Euler(5, 80, -20);
    return rig;
  };
  const ArmRig direct = build("direct", false), twisted = build("twisted", true);
  struct Case {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
  };
  for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, Case{{3, -1, 7}, {15, 120, -40}, {1, 1, 1}},
                        Case{{-2, 0.5f, 1}, {-30, 45, 10}, {1.2f, 0.7f, 1.5f}}}) {
    for (const ArmRig* rig : {&direct, &twisted}) {
      Transform& root = rig->animator->transform();
      root.setLocalPosition(c.position);
      root.setLocalRotation(Quaternion::Euler(c.euler));
      root.setLocalScale(c.scale);
    }
    run(2);
    const Transform& a = direct.hand->transform();
    const Transform& b = twisted.hand->transform();
    EXPECT_NEAR(Vector3::Distance(a.position(), b.position()), 0, 1e-5f) << "figure turned by " << c.euler.y;
    EXPECT_NEAR(Vector3::Distance(direct.forearm->transform().position(), twisted.forearm->transform().position()), 0,
                1e-5f);
    EXPECT_NEAR(Quaternion::Angle(a.rotation(), b.rotation()), 0, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(direct.forearm->transform().rotation(), twisted.forearm->transform().rotation()), 0,
                1e-2f);
  }
}

// A one-piece torso standing in for both the chest and the head: the look-at turns it twice in a
// pass, and the next frame must start again from the animated pose, not from the first turn.
TEST_F(AnimatorWorld, IKBonesSharingAnObjectComeBackToTheirAnimatedPose) {
  addAsset("rig_test4", kRig);
  GameObject* figure = make("figure");
  GameObject* torso = make("Torso", figure);
  torso->transform().setLocalPosition({0, 1.2f, 0});
  auto* animator = figure->addComponent<Animator>();
  animator->controller = "rig_test4";
  animator->bones = {{"Chest", "Torso"}, {"Head", "Torso"}};
  struct Looker : Behaviour {
    void OnAnimatorIK(int) override {
      auto* a = getComponent<Animator>();
      a->SetLookAtPosition({4, 1.2f, 0});
      a->SetLookAtWeight(1, 0.3f, 0.4f, 0, 0);
    }
  };
  figure->addComponent<Looker>();
  run(1);
  const float yaw = Vector3::SignedAngle(Vector3::forward, torso->transform().forward(), Vector3::up);
  EXPECT_GT(yaw, 10);
  run(5);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, torso->transform().forward(), Vector3::up), yaw, 1e-3f);
}

// A hand only an upper layer animates, half turned by the IK pass: the pose rewrites it while the
// layer has weight; once the layer is out, the turn must still come off before the next pass.
TEST_F(AnimatorWorld, IKTurnsComeOffBonesTheLayersNoLongerAnimate) {
  addAsset("wave_test", R"({"clips": {
      "idle": {"loop": true, "length": 1},
      "wave": {"curves": [{"path": "rArm/rForearm/rHand", "property": "localEulerAngles.z", "keys": [[0, 20]]}]}},
    "controller": {"layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Idle", "clip": "idle"}]},
                              {"name": "Wave", "weight": 1, "states": [{"name": "Wave", "clip": "wave"}]}]}})");
  GameObject* rider = make("rider");
  GameObject* forearm = make("rForearm", make("rArm", rider));
  GameObject* hand = make("rHand", forearm);
  forearm->transform().setLocalPosition({0.3f, 0, 0});
  hand->transform().setLocalPosition({0.3f, 0, 0});
  auto* animator = rider->addComponent<Animator>();
  animator->controller = "wave_test";
  animator->bones = {{"RightUpperArm", "rArm"}, {"RightLowerArm", "rArm/rForearm"}, {"RightHand", "rArm/rForearm/rHand"}};
  struct Turner : Behaviour {
    void OnAnimatorIK(int) override {
      auto* a = getComponent<Animator>();
      a->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.5f);
      a->SetIKRotation(AvatarIKGoal::RightHand, Quaternion::Euler(0, 90, 0));
    }
  };
  rider->addComponent<Turner>();
  for (float wave : {1.0f, 0.0f}) {
    animator->SetLayerWeight(1, wave);
    run(2);
    const Quaternion settled = hand->transform().rotation();
    run(5);
    EXPECT_NEAR(Quaternion::Angle(hand->transform().rotation(), settled), 0, 1e-3f) << "layer weight " << wave;
  }
}

// Bones the clip holds still keep their angles from frame to frame; whatever else moved them in
// between, the next frame puts them back.
TEST_F(AnimatorWorld, ABoneHeldStillIsWrittenAgainEveryFrame) {
  addAsset("hold_test", R"({"clips": {"hold": {"curves": [
      {"path": "Arm", "property": "localEulerAngles.x", "keys": [[0, -55]]}]}},
    "controller": {"layers": [{"name": "Base", "states": [{"name": "Hold", "clip": "hold"}]}]}})");
  GameObject* figure = make("figure");
  GameObject* arm = make("Arm", figure);
  arm->transform().setLocalRotation(Quaternion::Euler(30, 0, 0));  // the clip's angle is not a turn from here
  figure->addComponent<Animator>()->controller = "hold_test";
  for (int frame = 0; frame < 3; ++frame) {
    run(1);
    EXPECT_NEAR(Quaternion::Angle(arm->transform().localRotation(), Quaternion::Euler(-55, 0, 0)), 0, 1e-3f) << frame;
    arm->transform().setLocalRotation(Quaternion::Euler(0, 90, 0));  // a rag doll, a script
  }
}

constexpr const char* kDeer = R"({"clips": {
  "deer_idle": {"loop": true, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]},
  "deer_died": {"curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 1]]}]}
}})";

TEST_F(AnimatorWorld, AnimationStateSpeedAndEnd) {
  addAsset("deer_test", kDeer);
  GameObject* deer = make("deer");
  auto* anim = deer->addComponent<Animation>();
  anim->asset = "deer_test";
  anim->clip = "deer_idle";
  anim->clips = {"deer_idle", "deer_died"};
  run(1);
  EXPECT_TRUE(anim->IsPlaying("deer_idle")) << "plays the default clip on start";
  (*anim)["deer_died"].speed = 0.5f;
  anim->Play("deer_died");
  run(50);  // 1 s at half speed: half way
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_FALSE(anim->IsPlaying("deer_idle"));
  EXPECT_NEAR(deer->transform().localPosition().y, 0.5f, 1e-4f);
  run(60);
  EXPECT_FALSE(anim->isPlaying()) << "a clip that does not loop stops at its end";
  EXPECT_NEAR(deer->transform().localPosition().y, 1, 1e-6f);

  LogCapture log;
  (*anim)["deer_dead"].speed = 3;  // a misspelt state: reported, harmless
  (*anim)["deer_dead"].speed = 3;
  EXPECT_EQ(log.count("no animation state 'deer_dead'"), 1);
  EXPECT_FLOAT_EQ((*anim)["deer_died"].speed, 0.5f);
}

}  // namespace
}  // namespace sl

// Every file in assets/anim loads, and the rider's controller keeps the names game code uses.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/engine/anim/AnimAssets.h"
#include "platform/engine/anim/AnimationSystem.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/World.h"

namespace sl {
namespace {

// Loads each JSON file by its stem, so "rider.json" would be requested as "rider". EXPECT rather
// than ASSERT lets one run report every broken file, each with its own error text.
TEST(ShippedAnimAssets, EveryFileLoads) {
  AnimAssets assets;
  assets.setDirectory(std::string(SL_SOURCE_DIR) + "/assets/anim");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets.directory())) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::string error;
    EXPECT_TRUE(assets.load(entry.path().stem().string(), error)) << error;
  }
  // Without this check a directory holding no JSON files would pass, since the loop body would
  // assert nothing.
  EXPECT_GT(files, 0);
}

TEST(ShippedAnimAssets, RiderControllerKeepsItsContract) {
  AnimAssets assets;
  assets.setDirectory(std::string(SL_SOURCE_DIR) + "/assets/anim");
  std::string error;
  auto rider = assets.controller("rider", error);
  ASSERT_TRUE(rider) << error;
  using T = AnimatorControllerParameterType;
  const std::pair<const char*, T> parameters[] = {{"lean", T::Float},        {"moveAlong", T::Float},
                                                  {"reverseSpeed", T::Float}, {"bunnyHop", T::Trigger},
                                                  {"manual", T::Trigger},     {"backflip360", T::Trigger},
                                                  {"rightflip180", T::Trigger}};
  for (const auto& [name, type] : parameters) {
    const int p = rider->findParameter(name);
    // ASSERT, because a negative index must not reach the parameters lookup on the next line.
    ASSERT_GE(p, 0) << name;
    EXPECT_EQ(rider->parameters[p].type, type) << name;
  }
  // Layer 2 is reverse pedalling and layer 3 standing at rest; both start off. IK runs on layer 0.
  ASSERT_GE(rider->layers.size(), 4u);
  // Layers are addressed by index, as SetLayerWeight(3, 1) does in the test below, so their order
  // matters as much as their names.
  EXPECT_EQ(rider->layers[2].name, "ReversePedal");
  EXPECT_EQ(rider->layers[3].name, "Standing");
  EXPECT_EQ(rider->layers[2].defaultWeight, 0);
  EXPECT_EQ(rider->layers[3].defaultWeight, 0);
  EXPECT_TRUE(rider->layers[0].ikPass);
}

// The rider's skeleton as the rider prefab lays it out, animated by the shipped controller.
TEST(ShippedAnimAssets, RiderLeansHopsAndStands) {
  AnimAssets::global().setDirectory(std::string(SL_SOURCE_DIR) + "/assets/anim");
  // Declared before the world, which is handed a pointer to it: locals are destroyed in reverse
  // order, so the system outlives the world.
  AnimationSystem system;
  World world;
  world.addSystem(&system);
  GameObject* rider = world.createObject("char_anim");
  // Parents must come before their children, because each entry finds its parent among the objects
  // already created.
  for (const char* path : {"root", "root/Hips", "root/Hips/Spine", "root/Hips/Spine/Chest", "root/Hips/Spine/Chest/Neck",
                           "root/Hips/Spine/Chest/Neck/Head", "root/Hips/Spine/Chest/lShoulder",
                           "root/Hips/Spine/Chest/lShoulder/lArm", "root/Hips/Spine/Chest/lShoulder/lArm/lForearm",
                           "root/Hips/Spine/Chest/rShoulder", "root/Hips/Spine/Chest/rShoulder/rArm",
                           "root/Hips/Spine/Chest/rShoulder/rArm/rForearm", "root/Hips/lUpperLeg",
                           "root/Hips/lUpperLeg/lLeg", "root/Hips/rUpperLeg", "root/Hips/rUpperLeg/rLeg"}) {
    const std::string p = path;
    const size_t slash = p.rfind('/');
    // For "root/Hips/Spine" the last slash is at 9, so the parent is found at "root/Hips" and the
    // new object is named "Spine". "root" has no slash and hangs directly under the rider; npos +
    // 1 wraps to 0, so its whole name is kept.
    Transform* parent = slash == std::string::npos ? &rider->transform() : rider->transform().Find(p.substr(0, slash));
    world.createObject(p.substr(slash + 1), parent);
  }
  auto* animator = rider->addComponent<Animator>();
  animator->controller = "rider";
  Transform* hips = rider->transform().Find("root/Hips");
  Transform* rightThigh = rider->transform().Find("root/Hips/rUpperLeg");
  // A frame is 0.02 s, so the run(12) below covers 0.24 s of the hop and the run(40) after it
  // another 0.8 s.
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) world.tick(0.02f);
  };
  animator->SetFloat("lean", -1);  // steering left tips the hips to the left (-X)
  run(2);
  // Turns the up vector by the hips' world rotation; an x below -0.1 means a tilt of roughly 6
  // degrees or more towards -X.
  EXPECT_LT((hips->rotation() * Vector3::up).x, -0.1f);
  animator->SetFloat("lean", 0);
  animator->SetTrigger("bunnyHop");
  run(12);
  EXPECT_GT(hips->localPosition().y, 0.05f);
  run(40);
  EXPECT_NEAR(hips->localPosition().y, 0, 1e-4f) << "back to riding once the hop ends";
  // A copy taken while layer 3 still has its default weight of 0, to compare with the pose after
  // that layer is switched on.
  const Quaternion pedalling = rightThigh->localRotation();
  animator->SetLayerWeight(3, 1);
  run(1);
  EXPECT_GT(Quaternion::Angle(pedalling, rightThigh->localRotation()), 30) << "the right foot goes down at rest";
  AnimAssets::global().setDirectory("");
}

}  // namespace
}  // namespace sl

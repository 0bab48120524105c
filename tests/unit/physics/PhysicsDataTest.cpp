// Physics components as scene data: fields load, and a bad value names what was wrong.
#include "platform/engine/core/Core.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RegisterPhysics.h"
#include "platform/engine/scene/ObjectCloner.h"
#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/services/log/Log.h"
#include "unit/scene/TempAssets.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

// Writes small prefab JSON texts to a temporary asset folder, loads them through the real scene
// loader into a live world, and checks the physics components that come out. The type registry
// ties the steps together: it has to be filled before a load, and the cloning test hands the same
// one to the cloner. Good data is checked field by field, while bad data must either throw an
// error naming the spot or log it and leave a world that still steps.
struct DataFixture : ::testing::Test {
  TypeRegistry registry;
  test::TempAssets files;
  World world;
  // Built from world, so it is declared after it; members are destroyed in reverse order, so it
  // also goes first.
  PhysicsWorld physics{world};

  void SetUp() override {
    registerSceneTypes(registry);
    registerPhysicsTypes(registry);
  }
  // The library and loader last only for this call, while the returned object lives on in world.
  // Every prefab is stored as Bike.json, the name that error texts are checked for.
  GameObject* load(const std::string& prefab) {
    files.write("prefabs/Bike.json", prefab);
    AssetLibrary assets(files.dir());
    SceneLoader loader(world, assets, registry);
    return loader.instantiate("Bike");
  }
};

TEST_F(DataFixture, BodyWheelAndJointFieldsLoad) {
  // The nested spring and friction objects give only some of their keys, and the joint on Arm
  // refers to the root's body by path.
  GameObject* bike = load(R"({"components": [
      {"type": "Rigidbody", "fields": {"mass": 80, "centerOfMass": [0, -0.3, 0.1], "interpolation": "Interpolate",
                                        "constraints": 64}},
      {"type": "BoxCollider", "fields": {"size": [0.3, 0.5, 1.6], "isTrigger": false}}],
    "children": [
      {"name": "coll_rear_wheel", "pose": {"position": [0, 0, -0.6]}, "components": [
        {"type": "WheelCollider", "fields": {"radius": 0.34, "suspensionSpring": {"spring": 20000, "targetPosition": 0.4},
                                             "sidewaysFriction": {"stiffness": 0.5}}}]},
      {"name": "Arm", "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider"},
        {"type": "HingeJoint", "fields": {"connectedBody": "@.", "useLimits": true, "limits": {"min": -90, "max": 0}}}]}]})");
  ASSERT_NE(bike, nullptr);
  auto* rb = bike->getComponent<Rigidbody>();
  EXPECT_EQ(rb->mass(), 80.0f);
  EXPECT_EQ(rb->centerOfMass(), Vector3(0, -0.3f, 0.1f));
  // Giving a centre in data has to switch the automatic one off as well.
  EXPECT_FALSE(rb->automaticCenterOfMass());
  EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(rb->constraints(), FreezeRotationZ);
  auto* wheel = bike->transform().Find("coll_rear_wheel")->getComponent<WheelCollider>();
  EXPECT_EQ(wheel->radius, 0.34f);
  EXPECT_EQ(wheel->suspensionSpring.spring, 20000.0f);
  EXPECT_EQ(wheel->suspensionSpring.damper, 4500.0f);  // left out: the default stays
  EXPECT_EQ(wheel->suspensionSpring.targetPosition, 0.4f);
  EXPECT_EQ(wheel->sidewaysFriction.stiffness, 0.5f);
  EXPECT_EQ(wheel->sidewaysFriction.extremumSlip, 0.2f);
  auto* hinge = bike->transform().Find("Arm")->getComponent<HingeJoint>();
  // "@." written on the child Arm resolves to the Rigidbody of the prefab's root.
  EXPECT_EQ(hinge->connectedBody.get(), rb);
  EXPECT_EQ(hinge->limits.min, -90.0f);
}

// Moments given in data are kept, by a copy too; a body without them stays on its colliders' moments
// when copied (the copy must not take the empty setting as moments of zero).
TEST_F(DataFixture, InertiaFromDataHoldsAndCopiesKeepWhetherItWasSet) {
  GameObject* bike = load(R"({"components": [
      {"type": "Rigidbody", "fields": {"mass": 6, "inertiaTensor": [2, 3, 4]}},
      {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}],
    "children": [{"name": "Doll", "pose": {"position": [5, 0, 0]}, "components": [
      {"type": "Rigidbody", "fields": {"mass": 6}}, {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]}]})");
  ASSERT_NE(bike, nullptr);
  GameObject* copy = cloneObject(*bike, nullptr, nullptr, nullptr, registry);
  for (GameObject* root : {bike, copy}) {
    auto* body = root->getComponent<Rigidbody>();
    auto* doll = root->transform().Find("Doll")->getComponent<Rigidbody>();
    EXPECT_FALSE(body->automaticInertiaTensor());
    EXPECT_EQ(body->inertiaTensor(), Vector3(2, 3, 4));
    EXPECT_TRUE(doll->automaticInertiaTensor());
    // A box's moment is m(a² + b²)/12, here 6 · (1 + 1)/12 = 1. Doll has its own Rigidbody, so its
    // box counts for that body and not for the root's.
    EXPECT_NEAR(doll->inertiaTensor().x, 1.0f, 1e-4f) << "a 1 m cube of 6 kg";
  }
}

TEST_F(DataFixture, UnknownKeyInAFrictionCurveIsNamed) {
  try {
    load(R"({"children": [{"name": "Wheel", "components": [
        {"type": "WheelCollider", "fields": {"forwardFriction": {"stiffnes": 0.5}}}]}]})");
    // Reached only if load returns normally, so a silently accepted key fails the test.
    FAIL() << "the load should fail";
  } catch (const LoadError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("Bike.json"), std::string::npos) << text;
    EXPECT_NE(text.find("forwardFriction"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown key \"stiffnes\""), std::string::npos) << text;
  }
}

TEST_F(DataFixture, MeshColliderWithABadIndexSaysWhereAndStaysHarmless) {
  // Has to exist before the load, since the message is logged while the prefab is being loaded.
  LogCapture log;
  GameObject* ramp = load(R"({"name": "Ramp", "components": [
      {"type": "MeshCollider", "fields": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 3]}}]})");
  ASSERT_NE(ramp, nullptr);
  EXPECT_TRUE(log.contains("MeshCollider on \"Ramp\": triangles: element 2 is 3, outside the 3 vertices"));
  world.tick(0.02);  // a step with the broken mesh in the world is fine
  // Indices 0 to 2 are valid for three vertices. In this order the edges' cross product points to
  // +y, towards the ray below.
  ramp->getComponent<MeshCollider>()->setTriangles({0, 2, 1});
  EXPECT_EQ(ramp->getComponent<MeshCollider>()->meshError(), "");
  // The ray starts 1 m above the triangle and inside its outline (0.2 + 0.2 < 1). No step runs in
  // between, so the repaired mesh must be hittable at once.
  EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.2f}, Vector3::down, 2.0f));
}

}  // namespace
}  // namespace sl

// The render components as scene data: loading, the dump, load errors, own material copies and
// the camera's screen mapping. No GL is needed for any of this.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/core/World.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/scene/LoadError.h"
#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/StateDump.h"
#include "render/RenderFixtureTypes.h"

namespace sl {
namespace {

const std::string& kAssets = test::kRenderFixtureAssets;
const TypeRegistry& registry() { return test::renderFixtureRegistry(); }

// GoogleTest builds a new fixture for each test, so objects made in one never show up in another.
class RenderComponents : public ::testing::Test {
 protected:
  World world;
  AssetLibrary assets{kAssets};
  // Declared last because it is built from the two members above: they exist before it and are
  // destroyed after it.
  SceneLoader loader{world, assets, registry()};
};

TEST_F(RenderComponents, SceneDataFillsEveryComponent) {
  loader.loadScene("Courtyard");
  Camera* cam = Camera::main();
  // Stops here on a null camera, since the checks below dereference it.
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->fieldOfView, 55);
  EXPECT_EQ(cam->farClipPlane, 400);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Skybox);

  auto* post = world.Find("Post")->getComponent<MeshRenderer>();
  EXPECT_EQ(post->mesh.type, PrimitiveType::Cylinder);
  EXPECT_EQ(post->mesh.radius, 0.25f);
  EXPECT_EQ(post->mesh.height, 2.5f);
  auto* beacon = world.Find("Beacon")->getComponent<MeshRenderer>();
  EXPECT_EQ(beacon->material().shading, Shading::Unlit);
  EXPECT_EQ(beacon->material().emission, (Color{0.5f, 0.25f, 0.05f, 1}));
  EXPECT_TRUE(world.Find("Glass")->getComponent<MeshRenderer>()->material().transparent());
  EXPECT_FALSE(world.Find("Ground")->getComponent<MeshRenderer>()->castShadows);
  EXPECT_EQ(world.Find("Sun")->getComponent<Light>()->shadows, LightShadows::Soft);
  EXPECT_EQ(world.Find("Settings")->getComponent<RenderSettings>()->fogEnd, 220);

  // The dump is compared as text, so the mesh must be written with its keys in alphabetical order
  // and 0.25 and 2.5 in their short form. Index 0 relies on the MeshRenderer being the first
  // component dumped for Post.
  const nlohmann::json dump = dumpObject(*world.Find("Post"), registry());
  EXPECT_EQ(dump["components"][0]["fields"]["mesh"].dump(),
            R"({"height":2.5,"radius":0.25,"segments":16,"type":"cylinder"})");
  EXPECT_EQ(dump["components"][0]["fields"]["shading"], "Lit");
}

TEST_F(RenderComponents, ABadMeshNamesFileObjectAndField) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "render_bad_assets";
  std::filesystem::create_directories(dir / "scenes");
  // The temporary stream closes at the end of this statement, so the whole scene is on disk before
  // the loader opens it. A file left by an earlier run is overwritten.
  std::ofstream(dir / "scenes" / "Bad.json") << R"({"objects": [{"name": "Wall", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": {"type": "box", "size": [1, -2, 1]}}}]}]})";
  AssetLibrary bad(dir.string());
  // Loads into the fixture's world, so the check at the end can see whether anything was left
  // behind.
  SceneLoader badLoader(world, bad, registry());
  try {
    badLoader.loadScene("Bad");
    FAIL() << "loaded a box with a negative size";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find("Wall"), std::string::npos) << what;
    EXPECT_NE(what.find("mesh"), std::string::npos) << what;
    EXPECT_NE(what.find("size must be [x, y, z] positive numbers"), std::string::npos) << what;
  }
  // A failed load must leave no half-built Wall in the world.
  EXPECT_TRUE(world.allObjects().empty());
}

TEST_F(RenderComponents, EachInstanceFadesItsOwnMaterial) {
  GameObject* a = loader.instantiate("Decal");
  GameObject* b = loader.instantiate("Decal");
  // Must stay a reference: the fade has to reach the renderer's own material, not a local copy.
  // Both decals start at alpha 0.8, so a drops to 0.3 while b keeps 0.8; a shared material would
  // pull b down too.
  Material& fading = a->getComponent<MeshRenderer>()->material();
  fading.color.a -= 0.5f;
  EXPECT_NEAR(a->getComponent<MeshRenderer>()->color().a, 0.3f, 1e-6);
  EXPECT_NEAR(b->getComponent<MeshRenderer>()->color().a, 0.8f, 1e-6);
}

TEST_F(RenderComponents, MainCameraIsTheEnabledOneTaggedMainCamera) {
  GameObject* other = world.createObject("Other");
  other->addComponent<Camera>();
  // An enabled camera without the tag is not used as a fallback, neither here nor at the end, when
  // the tagged one is switched off and Other is still enabled.
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* tagged = world.createObject("Tagged");
  tagged->setTag("MainCamera");
  Camera* cam = tagged->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderComponents, ScreenPointsMapBothWays) {
  GameObject* go = world.createObject("Cam");
  Camera* cam = go->addComponent<Camera>();
  go->transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(20, 30, 0));
  // The half starts at 0.5 * 1280 = 640 and is 640 wide, so its middle is 640 + 320 = 960 across
  // and 720 / 2 = 360 up. A mapping that ignored rect would give 640.
  cam->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
  const Vector2 screen{1280, 720};
  // Straight ahead lands in the middle of the camera's half.
  const Vector3 ahead = cam->WorldToScreenPoint(go->transform().position() + go->transform().forward() * 10, screen);
  EXPECT_NEAR(ahead.x, 960, 1e-2);
  EXPECT_NEAR(ahead.y, 360, 1e-2);
  // z carries the distance from the camera, here the 10 stepped forward, and the way back needs it
  // to pick one point along the ray.
  EXPECT_NEAR(ahead.z, 10, 1e-4);
  // Hides the fixture's world for the rest of this test. The point lies off the view axis, so an
  // error in rotation, aspect or rect would show up.
  const Vector3 world{-2, 0.5f, 12};
  const Vector3 onScreen = cam->WorldToScreenPoint(world, screen);
  const Vector3 back = cam->ScreenToWorldPoint(onScreen, screen);
  EXPECT_NEAR(back.x, world.x, 1e-3);
  EXPECT_NEAR(back.y, world.y, 1e-3);
  EXPECT_NEAR(back.z, world.z, 1e-3);
  // Takes no depth, so only the direction can be checked: it must point from the camera's position
  // to the original point.
  const Vector3 dir = cam->ScreenPointToDirection({onScreen.x, onScreen.y}, screen);
  EXPECT_NEAR(Vector3::Angle(dir, world - go->transform().position()), 0, 0.05);
}

}  // namespace
}  // namespace sl

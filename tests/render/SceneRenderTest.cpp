// A scene file drawn through the World's render hook: the loader builds it, RenderSystem
// collects cameras, sun, settings and renderers, and the picture is checked where the camera
// says things should be.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <functional>
#include <string>

#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/scene/SceneLoader.h"
#include "render/RenderTestWindow.h"
#include "render/RenderFixtureTypes.h"

namespace sl {
namespace {

const std::string& kAssets = test::kRenderFixtureAssets;
const TypeRegistry& registry() { return test::renderFixtureRegistry(); }

class SceneRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rig.ready());
  }
  Image frame() {
    world.tick(1.0 / 60);
    return rig.renderer->lastFrame();
  }
  // The pixel where `object`'s origin appears on the main camera.
  Rgba8 pixelOf(const char* object, const Image& image) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world.Find(object)->transform().position(),
                                                        {static_cast<float>(image.width), static_cast<float>(image.height)});
    return image.at(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
  }

  test::RenderRig rig{640, 360};
  World world;
  RenderSystem system{*rig.renderer, world};
  AssetLibrary assets{kAssets};
  SceneLoader loader{world, assets, registry()};
};

TEST_F(SceneRender, CourtyardShowsSkyGroundAndEveryPropWhereTheCameraPutsIt) {
  loader.loadScene("Courtyard");
  const Image image = frame();
  ASSERT_EQ(image.width, 640);
  image.savePNG(SL_BINARY_DIR "/render_courtyard.png");
  EXPECT_EQ(system.lastCameraCount(), 1);
  EXPECT_EQ(system.lastScene().items.size(), 10u);

  const Rgba8 sky = image.at(320, 3), ground = image.at(40, 350);
  EXPECT_GT(sky.b, sky.r + 40);
  EXPECT_GT(ground.g, ground.b + 30);
  const Rgba8 crate = pixelOf("Crate", image), ball = pixelOf("Ball", image), ramp = pixelOf("Ramp", image);
  EXPECT_GT(crate.r, crate.b + 60) << "orange crate";
  EXPECT_GT(ball.r, ball.b + 60) << "yellow ball";
  EXPECT_GT(ball.g, ball.b + 40) << "yellow ball";
  EXPECT_GT(ramp.b, ramp.r + 40) << "blue ramp";
}

TEST_F(SceneRender, DisabledRenderersAndCamerasDrawNothing) {
  loader.loadScene("Courtyard");
  const Rgba8 before = pixelOf("Crate", frame());
  world.Find("Crate")->getComponent<MeshRenderer>()->setEnabled(false);
  const Rgba8 after = pixelOf("Crate", frame());
  EXPECT_GT(after.g, before.g + 40) << "the crate is gone, the track shows";

  Camera::main()->setEnabled(false);
  const Image black = frame();
  EXPECT_EQ(system.lastCameraCount(), 0);
  const Rgba8 c = black.at(320, 180);
  EXPECT_EQ(c.r + c.g + c.b, 0) << "no camera: a black frame, not a stale one";
}

TEST_F(SceneRender, CamerasDrawInDepthOrderAndOverlaysLast) {
  loader.loadScene("Courtyard");
  // A second camera of higher depth fills the lower-left quarter with solid green.
  GameObject* inset = world.createObject("Inset");
  Camera* cam = inset->addComponent<Camera>();
  cam->depth = 5;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color{0, 1, 0};
  cam->rect = {0, 0, 0.25f, 0.25f};
  inset->transform().SetPositionAndRotation({0, 50, 0}, Quaternion::Euler(-80, 0, 0));  // looking at the sky
  int calls = 0, width = 0, height = 0;
  system.addOverlay([&](int w, int h) {
    ++calls, width = w, height = h;
    glEnable(GL_SCISSOR_TEST);
    glScissor(w - 10, h - 10, 10, 10);  // top-right corner
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });
  const Image image = frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 360);
  const Rgba8 corner = image.at(5, 355), overlay = image.at(635, 4);
  EXPECT_EQ(corner.g, 255);
  EXPECT_EQ(corner.r, 0);
  EXPECT_EQ(overlay.r, 255);
  EXPECT_EQ(overlay.g, 0);
}

TEST_F(SceneRender, ScreenshotWritesThePng) {
  loader.loadScene("Courtyard");
  frame();
  const std::string path = std::string(SL_BINARY_DIR) + "/render_screenshot.png";
  std::remove(path.c_str());
  ASSERT_TRUE(Screenshot::savePNG(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char magic[8] = {};
  EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
  EXPECT_EQ(magic[3], 'G');
  EXPECT_FALSE(Screenshot::savePNG("/nonexistent-dir/shot.png"));
}

// A frame that would look like the last one drawn is only paced; any change to what the frame
// shows draws it. Each case: two frames of the unchanged scene (the second not drawn), the
// change, then one frame that must be drawn and one that need not be.
TEST_F(SceneRender, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
  loader.loadScene("Courtyard");
  int overlayContent = 0;
  system.addOverlay([](int, int) {}, 0, [&](int, int, FrameSignature& s) { s.add(overlayContent); });
  auto crate = [&] { return world.Find("Crate"); };
  auto renderer = [&] { return crate()->getComponent<MeshRenderer>(); };
  const struct {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"a prop moves a centimetre", [&] { crate()->transform().Translate({0.01f, 0, 0}); }},
      {"a prop turns a tenth of a degree", [&] { crate()->transform().Rotate({0, 0.1f, 0}); }},
      {"a material's colour", [&] { renderer()->material().color.g += 0.01f; }},
      {"a renderer switched off", [&] { renderer()->setEnabled(false); }},
      {"the camera moves", [&] { Camera::main()->transform().Translate({0, 0.01f, 0}); }},
      {"the camera's field of view", [&] { Camera::main()->fieldOfView += 1; }},
      {"the sun dims", [&] { world.FindObjectsOfType<Light>()[0]->intensity *= 0.9f; }},
      {"the fog moves in", [&] { world.FindObjectsOfType<RenderSettings>()[0]->fogEnd -= 10; }},
      {"an overlay's content", [&] { ++overlayContent; }},
      {"the window is resized", [&] { SDL_SetWindowSize(rig.window.sdlWindow(), 600, 340); }},
      {"the picture was lost", [&] { system.invalidate(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    frame();
    const long drawn = system.framesDrawn();
    const Image before = frame();
    EXPECT_EQ(system.framesDrawn(), drawn) << "nothing changed: not drawn";
    c.apply();
    const Image after = frame();
    EXPECT_EQ(system.framesDrawn(), drawn + 1);
    const Image repeated = frame();
    EXPECT_EQ(system.framesDrawn(), drawn + 1) << "unchanged again";
    EXPECT_TRUE(repeated.pixels == after.pixels) << "a repeated frame reads back as the one drawn";
    if (std::string(c.change) == "a prop moves a centimetre") {
      EXPECT_FALSE(before.pixels == after.pixels);
    }
  }
  EXPECT_GT(system.framesRepeated(), 20);
}

TEST_F(SceneRender, AnOverlayThatCannotTellWhatItDrawsIsDrawnEveryFrame) {
  loader.loadScene("Courtyard");
  int calls = 0;
  const int id = system.addOverlay([&](int, int) { ++calls; });
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(calls, 3);
  system.removeOverlay(id);
  const long drawn = system.framesDrawn();
  frame();
  frame();
  EXPECT_EQ(system.framesDrawn(), drawn + 1) << "its last picture is replaced once, then frames repeat";
}

// An overlay that hides the whole frame (a cover faded in) leaves the views out: the first
// frame, and every one after the single frame that draws them unseen to make their shaders.
TEST_F(SceneRender, ViewsUnderAFullCoverAreDrawnOnceUnseenAndThenLeftOut) {
  loader.loadScene("Courtyard");
  bool covering = true;
  int tick = 0;
  system.addOverlay([](int, int) {}, 0, [&](int, int, FrameSignature& s) { s.add(++tick); }, [&] { return covering; });
  std::vector<int> views;
  for (int i = 0; i < 4; ++i) {
    if (i == 3) covering = false;
    frame();
    views.push_back(rig.renderer->stats().views);
  }
  EXPECT_EQ(views, (std::vector<int>{0, 1, 0, 1})) << "first frame left out, then one warm-up, then out until uncovered";
}

// A falling interpolated body is drawn between its last two steps, by how far the frame's time
// has run into the next step; its child mesh moves with it.
TEST_F(SceneRender, RigidBodiesAreDrawnAtTheirInterpolatedPose) {
  PhysicsWorld physics(world);
  GameObject* crate = world.createObject("Falling");
  crate->transform().setPosition({0, 20, 10});
  crate->addComponent<BoxCollider>();
  auto* body = crate->addComponent<Rigidbody>();
  body->setInterpolation(RigidbodyInterpolation::Interpolate);
  crate->addComponent<MeshRenderer>();
  GameObject* lamp = world.createObject("Lamp", &crate->transform());
  lamp->transform().setLocalPosition({0, 1, 0});
  lamp->addComponent<MeshRenderer>();
  GameObject* post = world.createObject("Post");  // no body: its children ride on their own or none
  GameObject* wheel = world.createObject("Wheel", &post->transform());
  wheel->addComponent<BoxCollider>();
  wheel->addComponent<Rigidbody>();
  wheel->addComponent<MeshRenderer>();
  world.createObject("Sign", &post->transform())->addComponent<MeshRenderer>();
  world.createObject("Bulb", &lamp->transform())->addComponent<MeshRenderer>();
  GameObject* cam = world.createObject("Cam");
  cam->addComponent<Camera>();

  float previousStepY = 0;
  for (int i = 0; i < 10; ++i) {
    previousStepY = crate->transform().position().y;
    world.tick(0.02);
  }
  const float lastStepY = crate->transform().position().y;
  ASSERT_LT(lastStepY, previousStepY - 1e-3) << "falling";
  world.tick(0.01);  // half a step on: no step runs, the drawing moves on from the previous step
  ASSERT_EQ(crate->transform().position().y, lastStepY);
  const Vector3 drawn = system.lastScene().items[0].model.GetPosition();
  const Vector3 child = system.lastScene().items[1].model.GetPosition();
  EXPECT_LT(drawn.y, previousStepY - 1e-4);
  EXPECT_GT(drawn.y, lastStepY + 1e-4);
  EXPECT_NEAR(child.y - drawn.y, 1, 1e-4);
  EXPECT_NEAR(child.x, drawn.x, 1e-4);
  // Which renderers ride on a body (on their object or above it): the crate, the lamp, the
  // wheel and the bulb do; the sign beside the wheel does not.
  std::vector<Motion> motions;
  for (const DrawItem& item : system.lastScene().items) motions.push_back(item.motion);
  EXPECT_EQ(motions, (std::vector<Motion>{Motion::Body, Motion::Body, Motion::Body, Motion::Still, Motion::Body}));
}

}  // namespace
}  // namespace sl

// The renderer on Mesa's software rasteriser: a small scene drawn to pixels and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/render/MeshBuilder.h"
#include "platform/engine/render/Shaders.h"
#include "platform/services/settings/Settings.h"
#include "render/RenderTestWindow.h"

namespace sl {
namespace {

PrimitiveShape box(float x, float y, float z) {
  PrimitiveShape s;
  s.size[0] = x, s.size[1] = y, s.size[2] = z;
  return s;
}

PrimitiveShape plane(float x, float z) {
  PrimitiveShape s;
  s.type = PrimitiveType::Plane;
  s.size[0] = x, s.size[2] = z;
  return s;
}

using test::item;

// Ground, a red box straight ahead, a sun from behind the camera's left shoulder.
RenderScene testScene(Renderer& r) {
  RenderScene scene;
  scene.sun.enabled = true;
  scene.sun.direction = {0.3f, -1.0f, 0.5f};
  scene.items.push_back(item(r.mesh(plane(200, 200)), {0, 0, 0}, Color{0.45f, 0.75f, 0.35f}));
  scene.items.push_back(item(r.mesh(box(2, 2, 2)), {0, 1, 10}, Color{0.9f, 0.2f, 0.15f}));
  return scene;
}

ViewSetup testView() {
  ViewSetup view;
  view.position = {0, 2, 0};
  view.rotation = Quaternion::Euler(8, 0, 0);  // a little down
  return view;
}

// The largest difference of any colour channel between two frames of one size.
int largestDifference(const Image& a, const Image& b) {
  int most = 0;
  for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
    most = std::max(most, std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i])));
  return most;
}

Image drawFrame(Renderer& r, const RenderScene& scene, const ViewSetup& view) {
  r.beginFrame();
  r.drawView(scene, view);
  r.endFrame();
  return r.lastFrame();
}

bool near(Rgba8 c, int r, int g, int b, int tolerance) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rig.ready());
  }
  test::RenderRig rig;
};

TEST_F(RendererTest, SkyAboveGroundBelowAndTheBoxAhead) {
  const Image frame = drawFrame(*rig.renderer, testScene(*rig.renderer), testView());
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 180);
  frame.savePNG(SL_BINARY_DIR "/render_basic.png");

  const Rgba8 top = frame.at(10, 2), bottom = frame.at(10, 177), centre = frame.at(160, 95);
  EXPECT_GT(top.b, top.r + 40) << "sky is blue at the top";
  EXPECT_GT(bottom.g, bottom.r + 30) << "ground is green at the bottom";
  EXPECT_GT(bottom.g, bottom.b + 30);
  EXPECT_GT(centre.r, centre.g + 60) << "the red box is straight ahead";
  // The sky darkens towards the zenith: lower rows of sky are paler than the top row.
  EXPECT_GT(frame.at(10, 40).r, top.r);
}

TEST_F(RendererTest, TwoFramesOfTheSameSceneAreIdentical) {
  const RenderScene scene = testScene(*rig.renderer);
  const Image a = drawFrame(*rig.renderer, scene, testView());
  const Image b = drawFrame(*rig.renderer, scene, testView());
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST_F(RendererTest, TheBoxShadowsTheGroundBesideIt) {
  RenderScene scene = testScene(*rig.renderer);
  scene.sun.direction = {1, -1, 0};  // from the left: the shadow falls to the box's right
  const Image lit = drawFrame(*rig.renderer, scene, testView());
  lit.savePNG(SL_BINARY_DIR "/render_shadow.png");
  scene.sun.shadows = false;
  const Image unshadowed = drawFrame(*rig.renderer, scene, testView());
  // Along the row of the box's foot, right of the box, the ground is darker with shadows on.
  int darker = 0;
  for (int x = 180; x < 240; ++x) {
    if (lit.at(x, 98).g + 20 < unshadowed.at(x, 98).g) ++darker;
  }
  EXPECT_GT(darker, 10) << "no shadow on the ground beside the box";
  // Shadows never touch what the sun lights directly: the ground left of the box is unchanged.
  EXPECT_EQ(lit.at(100, 98).g, unshadowed.at(100, 98).g);
  EXPECT_EQ(lit.at(20, 175).g, unshadowed.at(20, 175).g);
}

// The sun's map is drawn whole for a region round the camera and kept while the camera stays
// in it; what moves is drawn into it each frame over the patch it left. A moving box must throw
// its shadow where it is now and none where it was, a still box must keep its shadow, and the
// map must not be drawn whole again for the moving one.
TEST_F(RendererTest, WhatMovesShadowsWhereItIsWhileTheStillShadowsAreKept) {
  Renderer& r = *rig.renderer;
  RenderScene scene = testScene(r);
  scene.sun.direction = {1, -1, 0};       // the red box's shadow falls to its right
  scene.items.push_back(item(r.mesh(box(1, 1, 1)), {-4, 0.5f, 8}, Color{0.2f, 0.3f, 0.9f}));
  scene.items.back().motion = Motion::Body;  // the blue box, riding on a body
  RenderScene unshadowed = scene;
  unshadowed.sun.shadows = false;
  auto shadedRow = [&](const Image& lit, const Image& flat, int x0, int x1, int y) {
    int darker = 0;
    for (int x = x0; x < x1; ++x) darker += lit.at(x, y).g + 20 < flat.at(x, y).g ? 1 : 0;
    return darker;
  };
  const Image first = drawFrame(r, scene, testView());
  const long redraws = r.stillShadowRedraws();
  EXPECT_GT(shadedRow(first, drawFrame(r, unshadowed, testView()), 180, 240, 98), 10) << "the still box's shadow";

  // The blue box moves across the view; its shadow follows, the red box's stays.
  auto footOf = [](float x) {
    return static_cast<int>(std::lround(160 + x / 6 * 160 / std::tan(30.0f * 3.14159265f / 180) / (16.0f / 9)));
  };
  for (float x : {-3.0f, 3.5f}) {
    scene.items.back().model = Matrix4x4::TRS({x, 0.5f, 6}, Quaternion::identity, Vector3::one);
    unshadowed.items.back().model = scene.items.back().model;
    const Image lit = drawFrame(r, scene, testView());
    const Image flat = drawFrame(r, unshadowed, testView());
    lit.savePNG((std::string(SL_BINARY_DIR) + "/render_moving_shadow_" + std::to_string(static_cast<int>(x)) + ".png").c_str());
    // The blue box stands on row 122 or so; its shadow lies right of it.
    const int foot = footOf(x);
    EXPECT_GT(shadedRow(lit, flat, foot + 20, foot + 40, 119), 5) << "the moving box's shadow at x " << x;
    if (x > 0) EXPECT_EQ(shadedRow(lit, flat, footOf(-3) + 20, footOf(-3) + 40, 119), 0) << "its shadow left behind";
    EXPECT_GT(shadedRow(lit, flat, 180, 240, 98), 10) << "the still box's shadow with the moving box at x " << x;
  }
  EXPECT_EQ(r.stillShadowRedraws(), redraws) << "a moving caster redrew the still map";

  // Far from where the still map was drawn, it is drawn again; a still caster that moves too.
  ViewSetup away = testView();
  away.position.z = 30;
  drawFrame(r, scene, away);
  EXPECT_EQ(r.stillShadowRedraws(), redraws + 1);
  scene.items[1].model = Matrix4x4::TRS({0, 1, 12}, Quaternion::identity, Vector3::one);
  drawFrame(r, scene, away);
  EXPECT_EQ(r.stillShadowRedraws(), redraws + 2);
}

// Programs are built when first needed: a view without shadows (a minimap) must look the same
// whether or not a shadowed view drew before it and built its programs.
TEST_F(RendererTest, AViewWithoutShadowsLooksTheSameAfterAShadowedOne) {
  RenderScene scene = testScene(*rig.renderer);
  scene.sun.direction = {1, -1, 0};  // the box's shadow falls in view
  ViewSetup flat = testView();
  flat.shadows = false;
  const Image alone = drawFrame(*rig.renderer, scene, flat);

  test::RenderRig second;
  ASSERT_TRUE(second.renderer && second.renderer->ok());
  const RenderScene scene2 = [&] {
    RenderScene s = testScene(*second.renderer);
    s.sun.direction = scene.sun.direction;
    return s;
  }();
  drawFrame(*second.renderer, scene2, testView());  // shadowed first
  const Image after = drawFrame(*second.renderer, scene2, flat);
  EXPECT_EQ(largestDifference(alone, after), 0);
}

TEST_F(RendererTest, SolidClearAndViewportRectKeepToTheirArea) {
  const RenderScene scene = testScene(*rig.renderer);
  ViewSetup left = testView();
  left.rect[2] = 0.5f;
  ViewSetup right = testView();
  right.rect[0] = 0.5f;
  right.rect[2] = 0.5f;
  right.clear = ClearMode::SolidColor;
  right.background = Color{1, 0, 1};
  rig.renderer->beginFrame();
  rig.renderer->drawView(scene, left);
  rig.renderer->drawView(scene, right);
  rig.renderer->endFrame();
  const Image frame = rig.renderer->lastFrame();
  EXPECT_TRUE(near(frame.at(300, 2), 255, 0, 255, 2)) << "magenta background on the right";
  EXPECT_GT(frame.at(10, 2).b, frame.at(10, 2).r + 40) << "sky on the left";
  EXPECT_EQ(rig.renderer->stats().views, 2);
}

// A map view: parallel projection from straight above, only the layers in its mask, no shadow
// pass. The 2 m box is as wide at 30 m up as the orthographic size says (17.8 m across 320 px);
// the blue marker on layer 8 shows only while the mask holds that layer.
TEST_F(RendererTest, AnOrthographicMapViewDrawsItsLayersOnlyAndNoShadows) {
  RenderScene scene = testScene(*rig.renderer);
  DrawItem marker = item(rig.renderer->mesh(box(1, 1, 1)), {4, 1, 10}, Color{0.1f, 0.2f, 1.0f});
  marker.layer = 8;
  scene.items.push_back(marker);
  ViewSetup map;
  map.position = {0, 30, 10};
  map.rotation = Quaternion::Euler(90, 0, 0);
  map.orthographic = true;
  map.orthographicSize = 5;
  map.nearPlane = 1;
  map.farPlane = 60;
  map.shadows = false;
  const Image all = drawFrame(*rig.renderer, scene, map);
  all.savePNG(SL_BINARY_DIR "/render_map.png");
  EXPECT_EQ(rig.renderer->stats().shadowDraws, 0);
  int red = 0;
  for (int x = 100; x < 220; ++x) red += all.at(x, 90).r > all.at(x, 90).g + 60 ? 1 : 0;
  EXPECT_NEAR(red, 2.0f / (2 * 5 * 320.0f / 180) * 320, 3) << "the box's width in a parallel view";
  const Rgba8 seen = all.at(232, 90);
  EXPECT_GT(seen.b, seen.r + 60) << "the marker on layer 8";

  map.cullingMask = ~(1 << 8);
  const Image masked = drawFrame(*rig.renderer, scene, map);
  const Rgba8 ground = masked.at(232, 90);
  EXPECT_GT(ground.g, ground.b + 30) << "ground where the masked marker was";

  scene.sun.shadows = false;
  EXPECT_EQ(drawFrame(*rig.renderer, scene, map).pixels, masked.pixels) << "nothing shadowed in the map view";
}

// Past the fog's far end everything is the fog's colour, so it is left out; a box whose near
// side is still inside is drawn.
TEST_F(RendererTest, WhatTheFogHidesWhollyIsLeftOut) {
  RenderScene scene = testScene(*rig.renderer);
  scene.environment.fogStart = 10;
  scene.environment.fogEnd = 50;
  const Image clear = drawFrame(*rig.renderer, scene, testView());
  ASSERT_EQ(rig.renderer->stats().culled, 0);

  RenderScene far = scene;
  far.items.push_back(item(rig.renderer->mesh(box(4, 4, 4)), {0, 2, 53}, Color{0.9f, 0.2f, 0.15f}));  // near side 51 m
  EXPECT_EQ(drawFrame(*rig.renderer, far, testView()).pixels, clear.pixels);
  EXPECT_EQ(rig.renderer->stats().culled, 1);

  RenderScene straddling = scene;
  straddling.items.push_back(item(rig.renderer->mesh(box(4, 4, 4)), {0, 2, 51}, Color{0.9f, 0.2f, 0.15f}));  // 49 m
  drawFrame(*rig.renderer, straddling, testView());
  EXPECT_EQ(rig.renderer->stats().culled, 0);

  far.environment.fog = false;  // no fog: nothing is hidden
  scene.environment.fog = false;
  EXPECT_NE(drawFrame(*rig.renderer, far, testView()).pixels, drawFrame(*rig.renderer, scene, testView()).pixels);
}

// A flat height grid in place of the ground plane looks the same, whether its tiles are drawn
// near or (past 100 m) from every second height, and whether its indices take two bytes or, past
// 65 536 vertices, four.
TEST_F(RendererTest, AFlatTerrainLooksLikeThePlaneAtEveryDetailAndIndexSize) {
  ViewSetup above;  // 160 m up, looking down on all of it: every tile is far
  above.position = {0, 160, 0};
  above.rotation = Quaternion::Euler(90, 0, 0);
  const Image plainNear = drawFrame(*rig.renderer, testScene(*rig.renderer), testView());
  const Image plainFar = drawFrame(*rig.renderer, testScene(*rig.renderer), above);
  const size_t boxTriangles = rig.renderer->stats().triangles - 2;
  for (const int cells : {40, 300}) {  // 1 681 and 90 601 vertices
    SCOPED_TRACE(cells);
    PrimitiveShape grid;
    grid.type = PrimitiveType::Terrain;
    grid.size[0] = grid.size[2] = 200;
    grid.cells[0] = grid.cells[1] = cells;
    grid.heights.assign(static_cast<size_t>(cells + 1) * static_cast<size_t>(cells + 1), 0.0f);
    RenderScene scene = testScene(*rig.renderer);
    scene.items[0].mesh = &rig.renderer->mesh(grid);
    EXPECT_LE(largestDifference(drawFrame(*rig.renderer, scene, testView()), plainNear), 3);
    EXPECT_LE(largestDifference(drawFrame(*rig.renderer, scene, above), plainFar), 3);
    const size_t ground = rig.renderer->stats().triangles - boxTriangles;
    EXPECT_LT(ground * 10, static_cast<size_t>(cells * cells) * 2 * 4) << "under 40 % of the near tiles' triangles";
  }
}

TEST_F(RendererTest, TransparentMeshesBlendOverWhatIsBehind) {
  RenderScene scene = testScene(*rig.renderer);
  DrawItem glass = item(rig.renderer->mesh(box(4, 4, 0.1f)), {0, 1.5f, 6}, Color{0.2f, 0.3f, 1.0f, 0.5f});
  glass.castShadows = false;
  scene.items.push_back(glass);
  const Image frame = drawFrame(*rig.renderer, scene, testView());
  const Rgba8 c = frame.at(160, 95);  // the red box seen through the blue pane
  EXPECT_GT(c.r, 60);
  EXPECT_GT(c.b, 60);
}

// Multisampled, offscreen and straight into the window (software rasterisers keep the back
// buffer across the swap): each shows the frame in the window's size and reads it back.
TEST(RendererFrameTargets, EveryWayOfDrawingTheFrameFollowsTheWindowAndReadsBack) {
  const struct {
    const char* name;
    int samples;
    bool intoWindow;
  } cases[] = {{"multisampled", 4, false}, {"offscreen", 0, false}, {"into the window", 0, true}};
  Image single;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::RenderRig rig(320, 180, {.msaaSamples = c.samples, .maxFps = 0, .drawIntoWindow = c.intoWindow});
    ASSERT_TRUE(rig.renderer && rig.renderer->ok());
    const RenderScene scene = testScene(*rig.renderer);
    const Image first = drawFrame(*rig.renderer, scene, testView());
    if (c.samples == 0) {
      if (!single.empty()) {
        // The window's pixel format gets a program of its own, which rounds an odd pixel the
        // other way; the clouds' steep cut can make two steps of that on their edges.
        ASSERT_EQ(first.pixels.size(), single.pixels.size());
        EXPECT_LE(largestDifference(first, single), 2) << "the same frame either way";
      }
      single = first;
    }
    SDL_SetWindowSize(rig.window.sdlWindow(), 400, 200);
    const Image frame = drawFrame(*rig.renderer, scene, testView());
    EXPECT_EQ(frame.width, rig.window.drawableSize().width);
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(frame.height, 200);
    EXPECT_GT(frame.at(200, 110).r, frame.at(200, 110).g + 60) << "the box still in the middle";
    rig.renderer->repeatFrame();
    EXPECT_TRUE(rig.renderer->lastFrame().pixels == frame.pixels) << "still readable, shown a while";
  }
}

// Below render scale 1 the 3D views draw into a smaller buffer that is scaled up to the frame;
// what draws after them (the UI) lands at the frame's full resolution. Multisampled or not, the
// picture matches the full-size one where it is smooth, and a one-pixel overlay line stays one
// pixel wide.
TEST(RendererFrameTargets, ScaledViewsFillTheFrameAndOverlaysStaySharp) {
  test::RenderRig full(320, 180, {.msaaSamples = 0, .maxFps = 0});
  ASSERT_TRUE(full.renderer && full.renderer->ok());
  const Image reference = drawFrame(*full.renderer, testScene(*full.renderer), testView());
  for (int samples : {0, 4}) {
    SCOPED_TRACE(samples);
    test::RenderRig rig(320, 180, {.msaaSamples = samples, .maxFps = 0, .renderScale = 0.5f});
    ASSERT_TRUE(rig.renderer && rig.renderer->ok());
    const RenderScene scene = testScene(*rig.renderer);
    rig.renderer->beginFrame();
    rig.renderer->drawView(scene, testView());
    rig.renderer->beginOverlay();
    glEnable(GL_SCISSOR_TEST);
    glScissor(100, 0, 1, 180);  // a one-pixel column, x = 100
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    rig.renderer->endFrame();
    const Image frame = rig.renderer->lastFrame();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 180);
    for (const auto& [x, y] : {std::pair{160, 100}, {20, 20}, {300, 170}, {160, 10}}) {
      const Rgba8 a = frame.at(x, y), b = reference.at(x, y);
      EXPECT_NEAR(a.r, b.r, 12) << x << "," << y;
      EXPECT_NEAR(a.g, b.g, 12) << x << "," << y;
      EXPECT_NEAR(a.b, b.b, 12) << x << "," << y;
    }
    EXPECT_EQ(frame.at(100, 90).r, 255);
    EXPECT_EQ(frame.at(100, 90).g, 0);
    EXPECT_NE(frame.at(99, 90).g, 0) << "the line is not scaled up";
    EXPECT_NE(frame.at(101, 90).g, 0);
  }
}

// A window without a depth buffer (the game's below render scale 1): views that would draw
// straight into it (render scale 1, or a scene at full resolution such as the garage) get a
// buffer with depth of their own, and every way looks as it does with the window's depth.
TEST(RendererFrameTargets, AWindowWithoutDepthDrawsEveryViewWithDepth) {
  test::RenderRig withDepth(320, 180, {.msaaSamples = 0, .maxFps = 0});
  ASSERT_TRUE(withDepth.ready());
  const Image reference = drawFrame(*withDepth.renderer, testScene(*withDepth.renderer), testView());
  ASSERT_GT(reference.at(160, 95).r, reference.at(160, 95).g + 60) << "the box ahead";
  const struct {
    const char* name;
    float scale;
    bool fullResolution;
    int tolerance;  // the scaled picture differs from the full one where it is not smooth
  } cases[] = {{"render scale 1", 1.0f, false, 2}, {"a scene at full resolution", 0.5f, true, 2},
               {"scaled views", 0.5f, false, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowConfig config = test::hiddenWindow(320, 180);
    config.depthBuffer = false;
    Window window(config);
    ASSERT_TRUE(window.ok()) << window.error();
    if (window.hasDepth()) GTEST_SKIP() << "the driver gave the window a depth buffer anyway";
    Renderer renderer(window, {.msaaSamples = 0, .maxFps = 0, .renderScale = c.scale});
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    RenderScene scene = testScene(renderer);
    scene.environment.fullResolution = c.fullResolution;
    const Image frame = drawFrame(renderer, scene, testView());
    ASSERT_EQ(frame.pixels.size(), reference.pixels.size());
    EXPECT_GT(frame.at(160, 95).r, frame.at(160, 95).g + 60) << "the box stands in front of the ground";
    if (c.tolerance <= 2) {
      EXPECT_LE(largestDifference(frame, reference), c.tolerance);
    } else {
      for (const auto& [x, y] : {std::pair{160, 100}, {20, 20}, {300, 170}, {160, 10}})
        EXPECT_TRUE(near(frame.at(x, y), reference.at(x, y).r, reference.at(x, y).g, reference.at(x, y).b, c.tolerance))
            << x << "," << y;
    }
  }
}

// A software rasteriser pays for every sample and shadow texel on the CPU: its defaults are
// lighter, and render.* settings still have the last word.
TEST(RendererConfigs, ASoftwareWindowGetsLighterDefaultsThatSettingsOverride) {
  Window window(test::hiddenWindow(64, 64));
  ASSERT_TRUE(window.ok()) << window.error();
  ASSERT_TRUE(window.software()) << "these machines render with Mesa's llvmpipe";
  const struct {
    std::vector<std::pair<std::string, std::string>> sets;
    int msaa, shadowMap, taps;
    bool alternate;
    float scale;
  } cases[] = {
      {{}, 0, 1024, 2, true, RendererConfig::kSoftwareRenderScale / 100.0f},
      {{{"render.msaa", "4"}, {"render.shadow_map", "2048"}, {"render.shadow_taps", "4"}, {"render.scale", "100"}},
       4, 2048, 4, true, 1.0f},
      {{{"render.shadow_map", "0"}, {"render.shadow_taps", "7"}, {"render.scale", "20"}}, 0, 0, 4, true, 0.5f},
      {{{"render.shadow_taps", "1"}, {"render.scale", "180"}, {"render.shadow_alternate", "0"}}, 0, 1024, 1, false, 1.0f},
  };
  for (const auto& c : cases) {
    Settings::clear();
    for (const auto& [key, value] : c.sets) Settings::set(key, value);
    const RendererConfig config = RendererConfig::fromSettings(window);
    EXPECT_EQ(config.msaaSamples, c.msaa);
    EXPECT_EQ(config.shadowMapSize, c.shadowMap);
    EXPECT_EQ(config.softShadowTaps, c.taps);
    EXPECT_EQ(config.alternateShadowTaps, c.alternate);
    EXPECT_FLOAT_EQ(config.renderScale, c.scale) << "50..100 per cent";
  }
  Settings::clear();
  EXPECT_EQ(RendererConfig::fromSettings().msaaSamples, 4) << "without a window: the GPU defaults";
  EXPECT_EQ(RendererConfig::fromSettings().softShadowTaps, 4);
  EXPECT_FALSE(RendererConfig::fromSettings().alternateShadowTaps);
  EXPECT_EQ(RendererConfig::fromSettings().renderScale, 1.0f);
}

// Every program the renderer uses compiles and links as GLSL ES 3.0, the Android dialect.
TEST(RendererShaders, CompileForOpenGlEs3) {
  Window window(test::hiddenWindow(64, 64, GlApi::Gles30));
  if (!window.ok()) GTEST_SKIP() << window.error();
  ASSERT_FALSE(epoxy_is_desktop_gl());
  Renderer renderer(window, {.maxFps = 0});
  EXPECT_TRUE(renderer.ok()) << renderer.error();
  RenderScene scene = testScene(renderer);
  const Image frame = drawFrame(renderer, scene, testView());
  EXPECT_GT(frame.at(32, 60).g, frame.at(32, 60).r) << "ES context draws the ground too";
}

}  // namespace
}  // namespace sl

// Shadows flattened onto a floor instead of a shadow map: the same shade as the map's, exact
// edges, one darkening however many flattened triangles cover a pixel, nothing in front of the
// floor darkened, and no shadow pass.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/render/MeshBuilder.h"
#include "render/RenderTestWindow.h"

namespace sl {
namespace {

const Color kGround{0.45f, 0.75f, 0.35f};

using test::item;

// A red box standing on green ground straight ahead, the sun from the left: its shadow falls
// to the box's right.
RenderScene boxOnGround(Renderer& r) {
  PrimitiveShape plane, box;
  plane.type = PrimitiveType::Plane;
  plane.size[0] = plane.size[2] = 200;
  box.size[0] = box.size[1] = box.size[2] = 2;
  RenderScene scene;
  scene.sun.enabled = true;
  scene.sun.direction = {1, -1, 0};
  scene.sun.softShadows = false;
  scene.items.push_back(item(r.mesh(plane), {0, 0, 0}, kGround));
  scene.items.back().castShadows = false;
  scene.items.push_back(item(r.mesh(box), {0, 1, 10}, Color{0.9f, 0.2f, 0.15f}));
  return scene;
}

RenderScene flattened(RenderScene scene) {
  scene.environment.planarShadows = true;
  scene.environment.planarShadowHeight = 0;
  scene.environment.planarShadowFloor = kGround;
  return scene;
}

Image drawFrame(Renderer& r, const RenderScene& scene) {
  ViewSetup view;
  view.position = {0, 2, 0};
  view.rotation = Quaternion::Euler(8, 0, 0);
  r.beginFrame();
  r.drawView(scene, view);
  r.endFrame();
  return r.lastFrame();
}

int channelDifference(Rgba8 a, Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class PlanarShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rig.ready());
  }
  test::RenderRig rig;
};

TEST_F(PlanarShadowTest, ShadesTheFloorLikeTheShadowMapWithoutAShadowPass) {
  const RenderScene mapped = boxOnGround(*rig.renderer);
  const Image withMap = drawFrame(*rig.renderer, mapped);
  RenderScene unshadowed = mapped;
  unshadowed.sun.shadows = false;
  const Image sunlit = drawFrame(*rig.renderer, unshadowed);
  const Image flat = drawFrame(*rig.renderer, flattened(mapped));
  flat.savePNG(SL_BINARY_DIR "/render_planar_shadow.png");
  EXPECT_EQ(rig.renderer->stats().shadowDraws, 0) << "no shadow map drawn";

  // In the shadow's core (right of the box's foot) both ways give the same shade; sunlit ground
  // and the box itself are untouched.
  int shadowed = 0;
  for (int x = 185; x < 215; ++x) {
    const Rgba8 f = flat.at(x, 98), m = withMap.at(x, 98);
    if (m.g + 20 < sunlit.at(x, 98).g) {
      ++shadowed;
      EXPECT_LE(channelDifference(f, m), 3) << "x " << x;
    }
  }
  EXPECT_GT(shadowed, 10) << "the shadow map's shadow is where the test looks";
  for (const auto [x, y] : {std::pair{100, 98}, std::pair{20, 175}, std::pair{160, 95}, std::pair{160, 80}})
    EXPECT_EQ(channelDifference(flat.at(x, y), sunlit.at(x, y)), 0) << x << "," << y;
}

// Two casters in one place cover the same pixels twice (and each box's faces towards and away
// from the sun overlap already): the floor darkens once.
TEST_F(PlanarShadowTest, OverlappingCastersDarkenThePixelOnce) {
  const RenderScene one = flattened(boxOnGround(*rig.renderer));
  RenderScene two = one;
  DrawItem second = two.items.back();
  second.model = Matrix4x4::TRS({0.3f, 0.5f, 10.2f}, Quaternion::Euler(0, 30, 0), Vector3::one * 0.5f);
  two.items.push_back(second);  // inside the first box: only its shadow shows, within the first's
  EXPECT_EQ(drawFrame(*rig.renderer, one).pixels, drawFrame(*rig.renderer, two).pixels);
}

// What lies on or under the floor casts nothing onto it; a sun at the horizon casts nothing.
TEST_F(PlanarShadowTest, TheFloorItselfAndALowSunCastNothing) {
  RenderScene scene = flattened(boxOnGround(*rig.renderer));
  scene.items.front().castShadows = true;  // the ground: flattened onto itself it would darken all of it
  RenderScene unshadowed = scene;
  unshadowed.sun.shadows = false;
  const Image sunlit = drawFrame(*rig.renderer, unshadowed);
  EXPECT_EQ(channelDifference(drawFrame(*rig.renderer, scene).at(100, 98), sunlit.at(100, 98)), 0);

  scene.sun.direction = {1, -0.01f, 0};
  unshadowed.sun.direction = scene.sun.direction;
  EXPECT_EQ(drawFrame(*rig.renderer, scene).pixels, drawFrame(*rig.renderer, unshadowed).pixels);
}

}  // namespace
}  // namespace sl

// A map view drawn from its kept picture of what stands still, on Mesa's software rasteriser.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/RenderTestWindow.h"

namespace sl {
namespace {

using test::item;

PrimitiveShape box(float side) {
  PrimitiveShape s;
  s.size[0] = s.size[1] = s.size[2] = side;
  return s;
}

Image drawFrame(Renderer& r, const RenderScene& scene, const ViewSetup& view) {
  r.beginFrame();
  r.drawView(scene, view);
  r.endFrame();
  return r.lastFrame();
}

bool blue(Rgba8 c) { return c.b > c.r + 60 && c.b > c.g + 30; }

// Pixels of two frames whose colours differ by more than `tolerance` in some channel.
int differing(const Image& a, const Image& b, int tolerance) {
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Rgba8 p = a.at(x, y), q = b.at(x, y);
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance) ++count;
    }
  return count;
}

// Ground, a still red box off the middle both ways (a picture turned or mirrored would show
// it elsewhere) and a blue one moving without a body (a spinning pickup), seen from 30 m up:
// 18 pixels a metre, +X to the right, +Z up.
struct MapScene {
  explicit MapScene(Renderer& r) {
    scene.sun.enabled = true;
    scene.sun.direction = {0.3f, -1.0f, 0.5f};
    scene.environment.fog = false;
    PrimitiveShape plane;
    plane.type = PrimitiveType::Plane;
    plane.size[0] = plane.size[2] = 200;
    scene.items.push_back(item(r.mesh(plane), {0, 0, 0}, Color{0.45f, 0.75f, 0.35f}));
    scene.items.push_back(item(r.mesh(box(2)), {1.5f, 1, 12}, Color{0.9f, 0.2f, 0.15f}));
    DrawItem moving = item(r.mesh(box(1)), {4, 1, 10}, Color{0.1f, 0.2f, 1.0f});
    moving.motion = Motion::Animated;
    scene.items.push_back(moving);
    view.position = {0, 30, 10};
    view.rotation = Quaternion::Euler(90, 0, 0);
    view.orthographic = true;
    view.orthographicSize = 5;
    view.nearPlane = 1;
    view.farPlane = 60;
    view.shadows = false;
    view.clear = ClearMode::SolidColor;
  }
  RenderScene scene;
  ViewSetup view;
};

// Turned or not, the view from its picture looks like the view drawing everything itself (the
// picture's texels are resampled, so edges may move by a pixel).
TEST(MapPicture, LooksLikeTheViewDrawingEverythingItself) {
  test::RenderRig rig;
  ASSERT_TRUE(rig.ready());
  MapScene map(*rig.renderer);
  for (float heading : {0.0f, 30.0f}) {
    SCOPED_TRACE(heading);
    map.view.rotation = Quaternion::Euler(90, heading, 0);
    map.view.stillPicture = false;
    const Image live = drawFrame(*rig.renderer, map.scene, map.view);
    map.view.stillPicture = true;
    const Image kept = drawFrame(*rig.renderer, map.scene, map.view);
    kept.savePNG(SL_BINARY_DIR "/render_map_picture.png");
    EXPECT_LT(differing(live, kept, 24), live.width * live.height / 100) << "under 1 % of the pixels";
    if (heading == 0) {
      EXPECT_TRUE(blue(kept.at(160 + 72, 90))) << "the moving box, drawn over the picture";
    }
  }
  EXPECT_EQ(rig.renderer->mapPictureRedraws(), 1) << "turning the view keeps the picture";
}

// The picture is drawn again only when the view leaves its margin or something still in it
// changes; what moves is drawn where it is each frame without redrawing it, behind what
// stands still where it is lower.
TEST(MapPicture, IsDrawnAgainOnlyWhenTheViewLeavesItsRegionOrTheStillLevelChanges) {
  test::RenderRig rig;
  ASSERT_TRUE(rig.ready());
  Renderer& r = *rig.renderer;
  MapScene map(r);
  map.view.stillPicture = true;
  drawFrame(r, map.scene, map.view);
  ASSERT_EQ(r.mapPictureRedraws(), 1);

  map.scene.items[2].model = Matrix4x4::TRS({-4, 1, 10}, Quaternion::identity, Vector3::one);
  Image frame = drawFrame(r, map.scene, map.view);
  EXPECT_EQ(r.mapPictureRedraws(), 1) << "a moving item";
  EXPECT_TRUE(blue(frame.at(160 - 72, 90))) << "drawn where it is now";
  EXPECT_FALSE(blue(frame.at(160 + 72, 90))) << "and not where it was";

  map.scene.items[2].model = Matrix4x4::TRS({1.5f, 0.4f, 12}, Quaternion::identity, Vector3::one);
  frame = drawFrame(r, map.scene, map.view);
  EXPECT_FALSE(blue(frame.at(160 + 27, 90 - 36))) << "hidden under the still box, as in the level";
  EXPECT_GT(frame.at(160 + 27, 90 - 36).r, 150);

  map.view.position.x += 2;  // within the margin
  frame = drawFrame(r, map.scene, map.view);
  EXPECT_EQ(r.mapPictureRedraws(), 1) << "a short move of the view";
  EXPECT_GT(frame.at(160 - 9, 90 - 36).r, 150) << "the still box, 0.5 m to the left now and 2 m up";

  map.scene.items[1].color = Color{0.95f, 0.9f, 0.1f};  // the still box turns yellow
  frame = drawFrame(r, map.scene, map.view);
  EXPECT_EQ(r.mapPictureRedraws(), 2) << "a still item changed";
  EXPECT_GT(frame.at(160 - 9, 90 - 36).g, 150) << "shown as it is now";

  map.view.position.x += 20;  // out of the region: the boxes are off the view
  frame = drawFrame(r, map.scene, map.view);
  EXPECT_EQ(r.mapPictureRedraws(), 3) << "the view left its region";
  map.view.stillPicture = false;
  EXPECT_LT(differing(frame, drawFrame(r, map.scene, map.view), 24), frame.width * frame.height / 100);
}

}  // namespace
}  // namespace sl

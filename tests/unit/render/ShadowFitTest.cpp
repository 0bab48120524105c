// The sun's shadow box: it must cover what the camera sees of the level, move only in whole
// texels as the camera moves (or shadow edges crawl), shrink to a small level, and to the
// footprint of the casters when asked.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/render/ShadowFit.h"

namespace sl {
namespace {

Aabb levelBox(float halfWidth) {
  Aabb level;
  level.add(Vector3{-halfWidth, -1, -halfWidth});
  level.add(Vector3{halfWidth, 8, halfWidth});
  return level;
}

ShadowView cameraAt(Vector3 position, float yaw, float pitch) {
  return {position, Quaternion::Euler(pitch, yaw, 0), 60, 16.0f / 9, 0.3f, 60};
}

const Vector3 kSun{0.4f, -0.8f, 0.45f};

TEST(ShadowFit, CoversEveryLevelPointTheCameraSeesWithinTheShadowDistance) {
  const Aabb level = levelBox(150);
  for (float yaw : {0.0f, 37.0f, 90.0f, 200.0f, 310.0f}) {
    for (float pitch : {5.0f, 30.0f, 70.0f}) {
      const ShadowView view = cameraAt({20, 3, -40}, yaw, pitch);
      const ShadowFit fit = ShadowFit::compute(kSun, view, level, 2048);
      ASSERT_TRUE(fit.valid);
      // Points spread over the view slice, kept where they lie inside the level.
      for (float d = 1; d <= 60; d += 7) {
        for (float sx = -1; sx <= 1; sx += 0.25f) {
          for (float sy = -1; sy <= 1; sy += 0.25f) {
            const float t = std::tan(30.0f * 3.14159265f / 180);
            const Vector3 p = view.position + view.rotation * Vector3{sx * t * view.aspect * d, sy * t * d, d};
            if (p.y < level.min.y || p.y > level.max.y) continue;
            const Vector3 uv = fit.shadowMatrix.MultiplyPoint(p);
            ASSERT_TRUE(uv.x > 0 && uv.x < 1 && uv.y > 0 && uv.y < 1 && uv.z > 0 && uv.z < 1)
                << "yaw " << yaw << " pitch " << pitch << " point (" << p.x << ", " << p.y << ", " << p.z << ")";
          }
        }
      }
    }
  }
}

// Casters are drawn into the map only where their box in the map's space meets the view's
// slice: everything the camera sees within the shadow distance lies in it, and a point on the
// ground far behind the camera does not (its shadow would fall far short of the view).
TEST(ShadowFit, TheViewSliceHoldsWhatTheCameraSeesAndNotWhatStandsBehindIt) {
  const Aabb level = levelBox(300);
  const ShadowView view = cameraAt({20, 3, -40}, 0, 20);
  const ShadowFit fit = ShadowFit::compute(kSun, view, level, 2048);
  ASSERT_TRUE(fit.valid);
  const float t = std::tan(30.0f * 3.14159265f / 180), e = 1e-4f;
  for (float d : {0.3f, 10.0f, 59.9f}) {
    for (float sx : {-1.0f, 0.0f, 1.0f}) {
      for (float sy : {-1.0f, 0.0f, 1.0f}) {
        const Vector3 p = view.position + view.rotation * Vector3{sx * t * view.aspect * d, sy * t * d, d};
        const Vector3 c = fit.lightViewProjection.MultiplyPoint3x4(p);
        EXPECT_TRUE(c.x >= fit.slice.min.x - e && c.x <= fit.slice.max.x + e && c.y >= fit.slice.min.y - e &&
                    c.y <= fit.slice.max.y + e && c.z <= fit.slice.max.z + e)
            << "seen at " << d << " m, " << sx << ", " << sy;
      }
    }
  }
  // 80 m behind the camera on the ground; the sun shines from behind (towards +Z), 53 degrees up.
  const Vector3 behind = fit.lightViewProjection.MultiplyPoint3x4(view.position + Vector3{0, -3, -80});
  EXPECT_FALSE(behind.x >= fit.slice.min.x && behind.x <= fit.slice.max.x && behind.y >= fit.slice.min.y &&
               behind.y <= fit.slice.max.y);
}

TEST(ShadowFit, MovesInWholeTexelsAsTheCameraMoves) {
  const Aabb level = levelBox(300);
  const Vector3 probe{3, 0, 7};
  const ShadowFit a = ShadowFit::compute(kSun, cameraAt({0, 3, 0}, 15, 20), level, 2048);
  for (float step : {0.013f, 0.4f, 3.7f}) {
    const ShadowFit b = ShadowFit::compute(kSun, cameraAt({step, 3, step * 2}, 15, 20), level, 2048);
    ASSERT_FLOAT_EQ(a.texelSize, b.texelSize);
    const Vector3 ua = a.shadowMatrix.MultiplyPoint(probe), ub = b.shadowMatrix.MultiplyPoint(probe);
    for (float shift : {(ua.x - ub.x) * 2048, (ua.y - ub.y) * 2048}) {
      EXPECT_NEAR(shift, std::round(shift), 0.02) << "step " << step;
    }
  }
  // Turning the camera on the spot keeps the size too (only the snapped corner moves).
  const ShadowFit turned = ShadowFit::compute(kSun, cameraAt({0, 3, 0}, 140, 20), level, 2048);
  EXPECT_FLOAT_EQ(turned.texelSize, a.texelSize);
}

TEST(ShadowFit, ShrinksToALevelSmallerThanTheView) {
  const ShadowFit big = ShadowFit::compute(kSun, cameraAt({0, 3, -5}, 0, 20), levelBox(300), 1024);
  const ShadowFit small = ShadowFit::compute(kSun, cameraAt({0, 3, -5}, 0, 20), levelBox(5), 1024);
  EXPECT_LT(small.texelSize * 4, big.texelSize);
  EXPECT_FALSE(ShadowFit::compute(kSun, cameraAt({0, 3, 0}, 0, 20), Aabb{}, 1024).valid);
}

TEST(ShadowFit, FitsToTheCastersFootprintWhileSpanningTheLevelInDepth) {
  // A small subject in a large room: the map covers the subject, not the room.
  const Aabb room = levelBox(12.5f);
  Aabb casters;
  casters.add(Vector3{-1, 0, -1});
  casters.add(Vector3{1, 1.2f, 1});
  const ShadowView view = cameraAt({0, 1.7f, -3.9f}, 0, 12);
  const ShadowFit whole = ShadowFit::compute(kSun, view, room, 512);
  const ShadowFit fitted = ShadowFit::compute(kSun, view, room, 512, &casters);
  ASSERT_TRUE(fitted.valid);
  EXPECT_LT(fitted.texelSize * 4, whole.texelSize);
  for (int i = 0; i < 8; ++i) {
    const Vector3 uv = fitted.shadowMatrix.MultiplyPoint(casters.corner(i));
    EXPECT_TRUE(uv.x > 0 && uv.x < 1 && uv.y > 0 && uv.y < 1 && uv.z > 0 && uv.z < 1) << "caster corner " << i;
  }
  // Receivers anywhere in the room compare against depths inside the map's range, so the floor
  // beyond the subject is not taken for shadowed.
  for (int i = 0; i < 8; ++i) {
    const float z = fitted.shadowMatrix.MultiplyPoint(room.corner(i)).z;
    EXPECT_TRUE(z > 0 && z < 1) << "room corner " << i << " depth " << z;
  }
}

// A map kept for a region (drawn round the slice's sphere with a margin) must hold everything a
// camera sees that has moved up to the margin away, in any direction, however it has turned.
TEST(ShadowFit, ARegionHoldsTheViewWhileTheCameraMovesWithinItsMargin) {
  const Aabb level = levelBox(400);
  const ShadowView start = cameraAt({20, 3, -40}, 30, 15);
  const SliceSphere sphere = ShadowFit::sphere(kSun, start);
  const float margin = 6;
  const ShadowRegion region{sphere.centre, margin};
  const ShadowFit fit = ShadowFit::compute(kSun, start, level, 1152, nullptr, &region);
  ASSERT_TRUE(fit.valid);
  const float t = std::tan(30.0f * 3.14159265f / 180);
  for (const Vector3 step : {Vector3{4, 0, 4}, Vector3{-4, 0, 4}, Vector3{0, 3, -5}, Vector3{-4, -1, -4}}) {
    for (float yaw : {30.0f, 120.0f, 250.0f}) {
      const ShadowView moved = cameraAt(start.position + step, yaw, 15);
      const SliceSphere now = ShadowFit::sphere(kSun, moved);
      // The renderer keeps the map while the sphere's centre stays within the margin.
      if (std::abs(now.centre.x - sphere.centre.x) > margin || std::abs(now.centre.y - sphere.centre.y) > margin) continue;
      for (float d = 0.3f; d <= 60; d += 5.9f) {
        for (float sx : {-1.0f, 0.0f, 1.0f}) {
          for (float sy : {-1.0f, 0.0f, 1.0f}) {
            const Vector3 p = moved.position + moved.rotation * Vector3{sx * t * moved.aspect * d, sy * t * d, d};
            const Vector3 uv = fit.shadowMatrix.MultiplyPoint(p);
            ASSERT_TRUE(uv.x > 0 && uv.x < 1 && uv.y > 0 && uv.y < 1)
                << "moved (" << step.x << ", " << step.y << ", " << step.z << ") yaw " << yaw << " d " << d;
          }
        }
      }
    }
  }
  // As sharp as a map fitted to the sphere alone with the setting's texels (1024 for 1152).
  EXPECT_LE(fit.texelSize, ShadowFit::compute(kSun, start, level, 1024).texelSize * 1.01f);
}

}  // namespace
}  // namespace sl

#include "platform/engine/render/PlanarShadow.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/render/GpuMesh.h"

namespace sl {
namespace {

// A sun lower than this (the way its light travels, y) would stretch shadows to the horizon.
constexpr float kLowestSun = -0.05f;
// The shadow floats this far above its plane so the floor it lies on never shows through it
// (a depth offset would cost the software rasteriser a set-up routine of its own).
constexpr float kLift = 0.002f;
// A caster whose top is no higher than this above the plane is the floor itself (the turntable
// casting onto its own top) or lies under it.
constexpr float kAbovePlane = 0.01f;

}  // namespace

PlanarShadow::PlanarShadow(const RenderScene& scene, const ViewSetup& view) : scene_(scene), view_(view) {
  const Environment& env = scene.environment;
  const SunLight& sun = scene.sun;
  const Vector3 d = sun.direction.normalized();
  active_ = env.planarShadows && view.shadows && sun.enabled && sun.shadows && sun.shadowStrength > 0 &&
            d.y < kLowestSun;
  if (active_) flatten_ = flattening(d, env.planarShadowHeight + kLift);
}

Matrix4x4 PlanarShadow::flattening(const Vector3& sunDirection, float height) {
  // p' = p - d (p.y - h) / d.y: x and z slide along the light, y lands on the plane.
  const float sx = -sunDirection.x / sunDirection.y, sz = -sunDirection.z / sunDirection.y;
  Matrix4x4 m = Matrix4x4::identity;
  m.m[1 * 4 + 0] = sx;  // column y, row x
  m.m[1 * 4 + 1] = 0;
  m.m[1 * 4 + 2] = sz;
  m.m[3 * 4 + 0] = -sx * height;
  m.m[3 * 4 + 1] = height;
  m.m[3 * 4 + 2] = -sz * height;
  return m;
}

Color PlanarShadow::shadeOf(const Color& floor, const SunLight& sun, const Environment& env) {
  // The lit program on an upward face: ambient from the sky alone, and the sun's direct light
  // cut to what shadowStrength leaves of it.
  const float direct = std::max(-sun.direction.normalized().y, 0.0f) * (sun.enabled ? sun.intensity : 0.0f) *
                       (1.0f - std::clamp(sun.shadowStrength, 0.0f, 1.0f));
  const float ambient = env.ambientIntensity;
  auto channel = [&](float f, float sky, float light) {
    return toLinear(f) * (toLinear(sky) * ambient + toLinear(light) * direct);
  };
  return {channel(floor.r, env.skyAmbient.r, sun.color.r), channel(floor.g, env.skyAmbient.g, sun.color.g),
          channel(floor.b, env.skyAmbient.b, sun.color.b), 1.0f};
}

void PlanarShadow::append(const Frustum& frustum, std::vector<InstanceData>& instances,
                          std::vector<Run>& runs) const {
  if (!active_) return;
  const Environment& env = scene_.environment;
  const Color shade = shadeOf(env.planarShadowFloor, scene_.sun, env);
  for (const DrawItem& item : scene_.items) {
    if (item.mesh == nullptr || !item.castShadows || item.color.a <= 0 || !view_.drawsLayer(item.layer)) continue;
    if (Aabb::transformed(item.mesh->bounds(), item.model).max.y <= env.planarShadowHeight + kAbovePlane) continue;
    const Matrix4x4 model = flatten_ * item.model;
    if (!frustum.overlaps(Aabb::transformed(item.mesh->bounds(), model))) continue;
    InstanceData d{};
    std::copy(model.m, model.m + 16, d.model);
    d.normal[0] = d.normal[4] = d.normal[8] = 1;  // unused by the unlit path
    d.color[0] = shade.r, d.color[1] = shade.g, d.color[2] = shade.b, d.color[3] = 1;
    // Emission and flags all zero: unlit, the colour as it is.
    if (!runs.empty() && runs.back().mesh == item.mesh &&
        runs.back().first + static_cast<size_t>(runs.back().count) == instances.size()) {
      runs.back().count++;
    } else {
      runs.push_back({item.mesh, instances.size(), 1, false, -1, false});
    }
    instances.push_back(d);
  }
}

size_t PlanarShadow::draw(const std::vector<Run>& runs, const InstanceBuffer& buffer) {
  if (runs.empty()) return 0;
  // The opaque pass's own state (no blending, depth test and writes), so the software
  // rasteriser reuses the shader it built for that pass instead of building another for this
  // one. Flattened triangles face either way: no culling.
  glDisable(GL_CULL_FACE);
  const size_t triangles = drawRuns(runs, 0, runs.size(), buffer);
  glEnable(GL_CULL_FACE);
  return triangles;
}

}  // namespace sl

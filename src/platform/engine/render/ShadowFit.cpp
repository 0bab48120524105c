#include "platform/engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace sl {

namespace {

Matrix4x4 lightViewOf(const Vector3& sun) {
  // Light space: the sun looks along +Z from the world origin. "Up" only has to be anything
  // not parallel to the sun.
  const Vector3 up = std::abs(sun.y) > 0.99f ? Vector3::forward : Vector3::up;
  return Matrix4x4::View(Vector3::zero, Quaternion::LookRotation(sun, up));
}

// The corners of the camera's view slice from the near plane to the shadow distance (world),
// and the centre and whole-metre radius of the sphere round them.
struct Slice {
  Vector3 corners[8];
  Vector3 centre{};
  float radius = 0;
};

Slice sliceOf(const ShadowView& view) {
  Slice s;
  const float tanY = std::tan(view.fieldOfView * Mathf::Deg2Rad * 0.5f);
  const float tanX = tanY * view.aspect;
  const float dNear = view.nearPlane;
  const float dFar = std::max(view.shadowDistance, dNear + 0.01f);
  for (int i = 0; i < 8; ++i) {
    const float d = (i & 4) ? dFar : dNear;
    const Vector3 local{((i & 1) ? 1.0f : -1.0f) * tanX * d, ((i & 2) ? 1.0f : -1.0f) * tanY * d, d};
    s.corners[i] = view.position + view.rotation * local;
    s.centre = s.centre + s.corners[i] * 0.125f;
  }
  for (const Vector3& c : s.corners) s.radius = std::max(s.radius, Vector3::Distance(c, s.centre));
  s.radius = std::ceil(s.radius);  // a whole number of metres keeps the size from jittering
  return s;
}

}  // namespace

SliceSphere ShadowFit::sphere(const Vector3& sunDirection, const ShadowView& view) {
  const Slice slice = sliceOf(view);
  return {lightViewOf(sunDirection.normalized()).MultiplyPoint3x4(slice.centre), slice.radius};
}

ShadowFit ShadowFit::compute(const Vector3& sunDirection, const ShadowView& view, const Aabb& level,
                             int mapSize, const Aabb* casters, const ShadowRegion* region) {
  ShadowFit fit;
  if (mapSize < 2) return fit;
  const Vector3 sun = sunDirection.normalized();
  if (level.empty() || sun.sqrMagnitude() == 0) return fit;
  const Matrix4x4 lightView = lightViewOf(sun);
  const Slice slice = sliceOf(view);
  const float radius = slice.radius + (region != nullptr ? region->margin : 0.0f);

  Aabb levelLight;
  for (int i = 0; i < 8; ++i) levelLight.add(lightView.MultiplyPoint3x4(level.corner(i)));
  Aabb footprint = levelLight;
  if (casters != nullptr && !casters->empty()) {
    footprint = Aabb{};
    for (int i = 0; i < 8; ++i) footprint.add(lightView.MultiplyPoint3x4(casters->corner(i)));
    // A few centimetres round them: the map's edge texels repeat outwards, so they stay empty.
    footprint.min = footprint.min - Vector3{0.05f, 0.05f, 0};
    footprint.max = footprint.max + Vector3{0.05f, 0.05f, 0};
  }
  const Vector3 centre = region != nullptr ? region->centre : lightView.MultiplyPoint3x4(slice.centre);

  float lo[2], hi[2];
  for (int axis = 0; axis < 2; ++axis) {
    const float levelLo = footprint.min[axis], levelHi = footprint.max[axis];
    if (levelHi - levelLo <= 2 * radius) {
      lo[axis] = levelLo, hi[axis] = levelHi;  // the whole level fits: fixed box
    } else {
      lo[axis] = std::clamp(centre[axis] - radius, levelLo, levelHi - 2 * radius);
      hi[axis] = lo[axis] + 2 * radius;
    }
  }
  // Square texels of one size for both axes; the box starts on a whole texel and spans exactly
  // the map, with one texel of slack for the snap.
  const float width = std::max({hi[0] - lo[0], hi[1] - lo[1], 0.01f});
  const float texel = width / static_cast<float>(mapSize - 1);
  for (int axis = 0; axis < 2; ++axis) {
    const float mid = (lo[axis] + hi[axis]) * 0.5f;
    lo[axis] = std::floor((mid - width * 0.5f) / texel) * texel;
    hi[axis] = lo[axis] + texel * static_cast<float>(mapSize);
  }
  const float margin = 1.0f;
  const Matrix4x4 projection =
      Matrix4x4::Ortho(lo[0], hi[0], lo[1], hi[1], levelLight.min.z - margin, levelLight.max.z + margin);

  Matrix4x4 bias = Matrix4x4::identity;  // clip -1..1 -> texture 0..1
  for (int i = 0; i < 3; ++i) {
    bias(i, i) = 0.5f;
    bias(i, 3) = 0.5f;
  }
  fit.valid = true;
  fit.lightViewProjection = projection * lightView;
  fit.shadowMatrix = bias * fit.lightViewProjection;
  fit.texelSize = texel;
  for (const Vector3& c : slice.corners) fit.slice.add(fit.lightViewProjection.MultiplyPoint3x4(c));
  return fit;
}

}  // namespace sl

#include "platform/engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace sl {

ShadowFit ShadowFit::compute(const Vector3& sunDirection, const ShadowView& view, const Aabb& level,
                             int mapSize, const Aabb* casters) {
  ShadowFit fit;
  if (mapSize < 2) return fit;
  const Vector3 sun = sunDirection.normalized();
  if (level.empty() || sun.sqrMagnitude() == 0) return fit;

  // Light space: the sun looks along +Z from the world origin. "Up" only has to be anything
  // not parallel to the sun.
  const Vector3 up = std::abs(sun.y) > 0.99f ? Vector3::forward : Vector3::up;
  const Matrix4x4 lightView = Matrix4x4::View(Vector3::zero, Quaternion::LookRotation(sun, up));

  // Sphere around the camera's view slice from the near plane to the shadow distance.
  const float tanY = std::tan(view.fieldOfView * Mathf::Deg2Rad * 0.5f);
  const float tanX = tanY * view.aspect;
  const float dNear = view.nearPlane;
  const float dFar = std::max(view.shadowDistance, dNear + 0.01f);
  Vector3 sliceCentre{};
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    const float d = (i & 4) ? dFar : dNear;
    const Vector3 local{((i & 1) ? 1.0f : -1.0f) * tanX * d, ((i & 2) ? 1.0f : -1.0f) * tanY * d, d};
    corners[i] = view.position + view.rotation * local;
    sliceCentre = sliceCentre + corners[i] * 0.125f;
  }
  float radius = 0;
  for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, sliceCentre));
  radius = std::ceil(radius);  // a whole number of metres keeps the size from jittering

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
  const Vector3 centre = lightView.MultiplyPoint3x4(sliceCentre);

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
  for (const Vector3& c : corners) fit.slice.add(fit.lightViewProjection.MultiplyPoint3x4(c));
  return fit;
}

}  // namespace sl

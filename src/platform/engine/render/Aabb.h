#pragma once
// An axis-aligned box in world space, for culling, sorting and fitting the sun's shadow map.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/MeshData.h"

namespace sl {

struct Aabb {
  Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max()};     // smallest corner; above max when empty
  Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
              -std::numeric_limits<float>::max()};    // largest corner

  bool empty() const { return min.x > max.x; }
  Vector3 centre() const { return (min + max) * 0.5f; }
  Vector3 extents() const { return (max - min) * 0.5f; }  // half sizes
  void add(const Vector3& p) {
    min = Vector3::Min(min, p);
    max = Vector3::Max(max, p);
  }
  void add(const Aabb& b) {
    if (!b.empty()) add(b.min), add(b.max);
  }
  Vector3 corner(int i) const {
    return {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
  }

  // The world box around a mesh's object-space box under `model` (exact for the box's
  // corners: centre moved, half sizes through the absolute matrix).
  static Aabb transformed(const MeshBounds& local, const Matrix4x4& model) {
    const Vector3 c{(local.min[0] + local.max[0]) / 2, (local.min[1] + local.max[1]) / 2,
                    (local.min[2] + local.max[2]) / 2};
    const Vector3 e{(local.max[0] - local.min[0]) / 2, (local.max[1] - local.min[1]) / 2,
                    (local.max[2] - local.min[2]) / 2};
    const Vector3 wc = model.MultiplyPoint3x4(c);
    Vector3 we;
    for (int row = 0; row < 3; ++row) {
      we[row] = std::abs(model(row, 0)) * e.x + std::abs(model(row, 1)) * e.y + std::abs(model(row, 2)) * e.z;
    }
    Aabb out;
    out.min = wc - we;
    out.max = wc + we;
    return out;
  }
};

}  // namespace sl

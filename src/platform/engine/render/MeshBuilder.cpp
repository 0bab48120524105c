#include "platform/engine/render/MeshBuilder.h"

#include "platform/engine/render/MeshMath.h"
#include "platform/engine/render/MeshWriter.h"
#include "platform/engine/render/SurfaceMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sl {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;

using namespace meshmath;

// A curved surface sampled on a (columns + 1) x (rows + 1) grid; `at(u, v)` fills position
// and smooth normal for column u, row v (columns wrap in angle, so the seam column repeats).
// Each grid quad gets its own four vertices whose normals lean kFaceting of the way from the
// smooth normal to the quad's own: facets read as facets, yet light still rolls round.
template <class F>
void grid(MeshWriter& w, int columns, int rows, F at) {
  const size_t stride = static_cast<size_t>(columns + 1);
  std::vector<V3> points(stride * static_cast<size_t>(rows + 1)), normals(points.size());
  for (int v = 0; v <= rows; ++v) {
    for (int u = 0; u <= columns; ++u) {
      const size_t i = static_cast<size_t>(v) * stride + static_cast<size_t>(u);
      at(u, v, points[i], normals[i]);
      normals[i] = normalized(normals[i]);
    }
  }
  for (int v = 0; v < rows; ++v) {
    for (int u = 0; u < columns; ++u) {
      const size_t i = static_cast<size_t>(v) * stride + static_cast<size_t>(u);
      const size_t corner[4] = {i, i + 1, i + stride + 1, i + stride};
      // The diagonals' cross product stays defined where two corners meet at a pole.
      V3 facet = normalized(cross(points[corner[2]] - points[corner[0]], points[corner[3]] - points[corner[1]]));
      const V3 sum = normals[corner[0]] + normals[corner[1]] + normals[corner[2]] + normals[corner[3]];
      if (dot(facet, sum) < 0) facet = {-facet.x, -facet.y, -facet.z};
      uint32_t ids[4];
      for (int k = 0; k < 4; ++k) {
        const V3 n = normals[corner[k]];
        ids[k] = w.vertex(points[corner[k]], n + (facet - n) * MeshBuilder::kFaceting);
      }
      w.quad(ids[0], ids[1], ids[2], ids[3]);
    }
  }
}

// A flat disc at height y facing up (+1) or down (-1), as a fan around its centre.
void disc(MeshWriter& w, float radius, float y, float facing, int segments) {
  const V3 n{0, facing, 0};
  const uint32_t centre = w.vertex({0, y, 0}, n);
  const uint32_t first = centre + 1;
  for (int i = 0; i < segments; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    w.vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
  }
  for (int i = 0; i < segments; ++i) {
    w.triangle(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % segments));
  }
}

float angleOf(int i, int segments) { return kTau * static_cast<float>(i) / static_cast<float>(segments); }

}  // namespace

MeshData MeshBuilder::build(const PrimitiveShape& s) {
  switch (s.type) {
    case PrimitiveType::Box: return box(s.size[0], s.size[1], s.size[2]);
    case PrimitiveType::Ramp: return ramp(s.size[0], s.size[1], s.size[2]);
    case PrimitiveType::Plane: return plane(s.size[0], s.size[2]);
    case PrimitiveType::Sphere: return sphere(s.radius, s.segments, s.rings);
    case PrimitiveType::Cylinder: return cylinder(s.radius, s.height, s.segments);
    case PrimitiveType::Cone: return cone(s.radius, s.height, s.segments);
    case PrimitiveType::Capsule: return capsule(s.radius, s.height, s.segments, s.rings);
    case PrimitiveType::Torus: return torus(s.radius, s.tube, s.segments, s.rings);
    case PrimitiveType::Road: return SurfaceMeshes::road(s);
    case PrimitiveType::Terrain: return SurfaceMeshes::terrain(s);
    case PrimitiveType::Water: return SurfaceMeshes::water(s);
  }
  return box(1, 1, 1);
}

MeshData MeshBuilder::box(float sx, float sy, float sz) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::FlatCorner);
  const float x = sx / 2, y = sy / 2, z = sz / 2;
  w.flatQuad({x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, {1, 0, 0});
  w.flatQuad({-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0});
  w.flatQuad({-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, {0, 1, 0});
  w.flatQuad({-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0});
  w.flatQuad({-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});
  w.flatQuad({-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, {0, 0, -1});
  return mesh;
}

MeshData MeshBuilder::ramp(float sx, float sy, float sz) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::FlatCorner);
  const float x = sx / 2, y = sy / 2, z = sz / 2;
  // Bottom, the tall front face at +Z, the slope from the back edge up to the front's top.
  w.flatQuad({-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0});
  w.flatQuad({-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});
  w.flatQuad({-x, -y, -z}, {x, -y, -z}, {x, y, z}, {-x, y, z}, cross({0, sy, sz}, {1, 0, 0}));
  for (float side : {-1.0f, 1.0f}) {
    const V3 n{side, 0, 0};
    w.triangle(w.vertex({side * x, -y, -z}, n), w.vertex({side * x, -y, z}, n), w.vertex({side * x, y, z}, n));
  }
  return mesh;
}

MeshData MeshBuilder::plane(float sx, float sz) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::FlatCorner);
  const float x = sx / 2, z = sz / 2;
  w.flatQuad({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
  return mesh;
}

MeshData MeshBuilder::sphere(float radius, int segments, int rings) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::FlatCorner);
  grid(w, segments, rings, [&](int u, int v, V3& p, V3& n) {
    const float phi = kPi * static_cast<float>(v) / static_cast<float>(rings);  // from the top pole
    const float a = angleOf(u, segments);
    n = {std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
    p = {n.x * radius, n.y * radius, n.z * radius};
  });
  return mesh;
}

MeshData MeshBuilder::cylinder(float radius, float height, int segments) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::FlatCorner);
  const float h = height / 2;
  grid(w, segments, 1, [&](int u, int v, V3& p, V3& n) {
    const float a = angleOf(u, segments);
    n = {std::cos(a), 0, std::sin(a)};
    p = {radius * n.x, v == 0 ? h : -h, radius * n.z};
  });
  disc(w, radius, h, 1, segments);
  disc(w, radius, -h, -1, segments);
  return mesh;
}

MeshData MeshBuilder::cone(float radius, float height, int segments) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::FlatCorner);
  const float h = height / 2;
  // Row 0 is the apex, one vertex per column so each carries the normal of its own slope.
  grid(w, segments, 1, [&](int u, int v, V3& p, V3& n) {
    const float a = angleOf(u, segments) + (v == 0 ? kPi / static_cast<float>(segments) : 0.0f);
    n = {height * std::cos(a), radius, height * std::sin(a)};
    p = v == 0 ? V3{0, h, 0} : V3{radius * std::cos(a), -h, radius * std::sin(a)};
  });
  disc(w, radius, -h, -1, segments);
  return mesh;
}

MeshData MeshBuilder::capsule(float radius, float height, int segments, int rings) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::FlatCorner);
  // Two hemispheres pushed apart by the straight part; the equator row is emitted once for each
  // half, and the band between those two rows is the cylinder.
  const int half = std::max(1, rings / 2);
  const float offset = std::max(0.0f, height / 2 - radius);
  grid(w, segments, 2 * half + 1, [&](int u, int v, V3& p, V3& n) {
    const bool top = v <= half;
    const int latitude = top ? v : v - 1;
    const float phi = kPi * static_cast<float>(latitude) / static_cast<float>(2 * half);
    const float a = angleOf(u, segments);
    n = {std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
    p = {n.x * radius, n.y * radius + (top ? offset : -offset), n.z * radius};
  });
  return mesh;
}

MeshData MeshBuilder::torus(float radius, float tube, int segments, int tubeSegments) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::FlatCorner);
  grid(w, segments, tubeSegments, [&](int u, int v, V3& p, V3& n) {
    const float a = angleOf(u, segments);       // around the ring
    const float b = angleOf(v, tubeSegments);   // around the tube
    const V3 out{std::cos(a), 0, std::sin(a)};
    n = {out.x * std::cos(b), std::sin(b), out.z * std::cos(b)};
    p = {out.x * (radius + tube * std::cos(b)), tube * std::sin(b), out.z * (radius + tube * std::cos(b))};
  });
  return mesh;
}

}  // namespace sl

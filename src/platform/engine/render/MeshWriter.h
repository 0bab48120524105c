#pragma once
// Appends vertices and triangles to a mesh for the generators (MeshBuilder, SurfaceMeshes).
// Each triangle is turned to face along its corners' normals, so a generator only has to get
// positions and normals right, never the corner order; a triangle collapsed to a line or a point
// has no facing and is left out.
//
//   MeshData mesh;
//   MeshWriter w(mesh, CollapseTest::TinyArea);
//   w.flatQuad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0});
#include "platform/engine/render/MeshData.h"
#include "platform/engine/render/MeshMath.h"

#include <cstdint>

namespace sl {

// When a triangle counts as collapsed. Both compare |ab x ac|², the doubled area squared.
enum class CollapseTest {
  // At most 1e-12 m⁴: an area under a square micrometre. For the level surfaces, whose cells are
  // metres wide, so only a road point repeated or a zero-height side gives one.
  TinyArea,
  // At most 1e-10 |ab|² |ac|²: the corner at a is within 1e-5 rad of flat. For the round shapes,
  // whose rows meet at a pole whatever the radius, so an absolute area would keep a pole's
  // slivers on a large sphere and drop real facets on a tiny one.
  FlatCorner,
};

class MeshWriter {
 public:
  MeshWriter(MeshData& mesh, CollapseTest collapse) : mesh_(mesh), collapse_(collapse) {}

  // Adds a vertex with `n` made unit length; returns its index.
  uint32_t vertex(meshmath::V3 p, meshmath::V3 n);
  meshmath::V3 position(uint32_t i) const;
  meshmath::V3 normal(uint32_t i) const;

  // A triangle of existing vertices, in either corner order; dropped when collapsed.
  void triangle(uint32_t a, uint32_t b, uint32_t c);
  // The same, turned to face along `towards` instead of its corners' normals (a height grid's
  // long triangles face up, whatever a steep corner's normal says).
  void triangleFacing(uint32_t a, uint32_t b, uint32_t c, meshmath::V3 towards);
  // a-b-c-d around the quad's edge, either direction, as the triangles a-b-c and a-c-d.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // A quad with its own four vertices and their normals, a-b-c-d around its edge.
  void quad(meshmath::V3 a, meshmath::V3 na, meshmath::V3 b, meshmath::V3 nb, meshmath::V3 c, meshmath::V3 nc,
            meshmath::V3 d, meshmath::V3 nd);
  // A flat face with its own four vertices, all carrying the face normal `n`.
  void flatQuad(meshmath::V3 a, meshmath::V3 b, meshmath::V3 c, meshmath::V3 d, meshmath::V3 n);

 private:
  MeshData& mesh_;         // appended to, never cleared
  CollapseTest collapse_;  // which triangles are too thin to keep
};

}  // namespace sl

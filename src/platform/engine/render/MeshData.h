#pragma once
// Triangle mesh on the CPU side: what the primitive generators produce and GpuMesh uploads.
//
// Winding: seen from outside, a triangle's corners (a, b, c) satisfy cross(b - a, c - a) pointing
// along the outward normal. In our left-handed world that is clockwise on screen, so the
// renderer culls with glFrontFace(GL_CW).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl {

struct MeshVertex {
  float position[3];  // object space, metres
  float normal[3];    // unit length, object space
};

struct MeshBounds {
  float min[3] = {0, 0, 0};  // smallest x, y, z over all vertices
  float max[3] = {0, 0, 0};  // largest x, y, z over all vertices
};

// A run of a big mesh's triangles lying in one tile of it, so the renderer can leave out the
// tiles outside the view (a level's ground would otherwise be drawn whole, behind the camera too).
struct MeshPart {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  MeshBounds bounds;
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // shared by the triangles below
  std::vector<uint32_t> indices;     // three per triangle, into `vertices`
  std::vector<MeshPart> parts;       // empty, or tiles covering every index in order
  // The same tiles with less detail, for the distance: one per part (same box), or none. Their
  // triangles use `vertices` too but are not in `indices`, which is what collision takes.
  std::vector<uint32_t> farIndices;
  std::vector<MeshPart> farParts;    // ranges of farIndices
  // Metres from the camera to a part's nearest point past which its far copy is drawn: a
  // 10 m ground cell is then under a thirtieth of the view's height; water, seen at a grazing
  // angle, gives up its detail sooner.
  float farDistance = 100.0f;

  size_t triangleCount() const { return indices.size() / 3; }
  MeshBounds bounds() const {
    MeshBounds b;
    for (size_t i = 0; i < vertices.size(); ++i) {
      for (int k = 0; k < 3; ++k) {
        const float v = vertices[i].position[k];
        if (i == 0 || v < b.min[k]) b.min[k] = v;
        if (i == 0 || v > b.max[k]) b.max[k] = v;
      }
    }
    return b;
  }
  // The box round the vertices of indices [first, first + count).
  MeshBounds bounds(size_t first, size_t count) const {
    MeshBounds b;
    for (size_t i = first; i < first + count; ++i) {
      for (int k = 0; k < 3; ++k) {
        const float v = vertices[indices[i]].position[k];
        if (i == first || v < b.min[k]) b.min[k] = v;
        if (i == first || v > b.max[k]) b.max[k] = v;
      }
    }
    return b;
  }
};

}  // namespace sl

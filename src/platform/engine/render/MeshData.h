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

struct MeshData {
  std::vector<MeshVertex> vertices;  // shared by the triangles below
  std::vector<uint32_t> indices;     // three per triangle, into `vertices`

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
};

}  // namespace sl

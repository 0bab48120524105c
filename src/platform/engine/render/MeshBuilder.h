#pragma once
// Generates the primitive meshes with their normals (see PrimitiveShape for the dimensions).
//
// Flat faces (box, ramp, plane, caps) get their own vertices so edges stay crisp. Round
// surfaces get one quad of vertices per facet with normals part way between smooth and flat
// (kFaceting): the soft low-poly look, baked into the mesh so that no shader has to work the
// facets out per pixel.
#include "platform/engine/render/MeshData.h"
#include "platform/engine/render/PrimitiveShape.h"

namespace sl {

class MeshBuilder {
 public:
  static constexpr float kFaceting = 0.55f;  // 0 smooth .. 1 flat, for round surfaces

  static MeshData build(const PrimitiveShape& shape);  // dispatches on shape.type

  static MeshData box(float sx, float sy, float sz);
  static MeshData ramp(float sx, float sy, float sz);
  static MeshData plane(float sx, float sz);
  static MeshData sphere(float radius, int segments, int rings);
  static MeshData cylinder(float radius, float height, int segments);
  static MeshData cone(float radius, float height, int segments);
  static MeshData capsule(float radius, float height, int segments, int rings);
  static MeshData torus(float radius, float tube, int segments, int tubeSegments);
};

}  // namespace sl

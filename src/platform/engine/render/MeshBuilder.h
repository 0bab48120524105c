#pragma once
// Generates the primitive meshes with their normals (see PrimitiveShape for the dimensions).
//
// Flat faces (box, ramp, plane, caps) get their own vertices so edges stay crisp; round
// surfaces share vertices and get smooth normals, which at our low segment counts reads as the
// soft low-poly look we want.
#include "platform/engine/render/MeshData.h"
#include "platform/engine/render/PrimitiveShape.h"

namespace sl {

class MeshBuilder {
 public:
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

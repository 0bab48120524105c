#pragma once
// Builds the long surfaces of a level from their PrimitiveShape data: roads along a centre line,
// height-grid terrain and rippled water (see PrimitiveShape for the data of each).
//
// A road's cross-section at each point is its flat top (the point's width, level across) and
// two sides falling `drop` metres while running out `slope` metres per metre: an embankment
// that meets the ground instead of a slab's wall. The centre line's direction at a point is the
// mean of its two segments, so bends stay smooth and two roads that share an end point and its
// direction meet without a seam. Both ends are closed.
#include "platform/engine/render/MeshData.h"
#include "platform/engine/render/PrimitiveShape.h"

namespace sl {

class SurfaceMeshes {
 public:
  static MeshData road(const PrimitiveShape& shape);
  static MeshData terrain(const PrimitiveShape& shape);
  static MeshData water(const PrimitiveShape& shape);
};

}  // namespace sl

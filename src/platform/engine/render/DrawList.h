#pragma once
// What a view draws, as plain lists: the meshes that survive culling, in drawing order, and
// the runs of consecutive instances that one instanced call draws each.
#include <cmath>
#include <vector>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/Aabb.h"
#include "platform/engine/render/InstanceBuffer.h"
#include "platform/engine/render/RenderScene.h"

namespace sl {

class GpuMesh;

// The six planes of a view-projection's clip volume (a point p is inside when
// dot(plane.xyz, p) + plane.w >= 0 for all six).
struct Frustum {
  Vector4 planes[6];

  explicit Frustum(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    planes[0] = r3 + r0, planes[1] = r3 - r0;
    planes[2] = r3 + r1, planes[3] = r3 - r1;
    planes[4] = r3 + r2, planes[5] = r3 - r2;
  }

  bool overlaps(const Aabb& box) const {
    const Vector3 c = box.centre(), e = box.extents();
    for (const Vector4& p : planes) {
      const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
    }
    return true;
  }
};

// Display colour to linear light (gamma 2; the shaders encode back with a square root).
inline float toLinear(float c) { return c * c; }

// Negative determinant: the model turns triangles the other way round.
bool mirrored(const Matrix4x4& m);

struct Visible {
  const DrawItem* item;
  const GpuMesh* mesh;  // the item's mesh or a coarser level of it
  float distance;  // drawing order key, metres from the camera (see Renderer::drawItems)
  bool mirrored;   // negative determinant: triangles wound the other way round
  int part = -1;   // one tile of the mesh (GpuMesh::parts), or -1 for all of it
  bool shadowed = false;  // needs the shadow map's lookups (lit, receiving, within its reach)
  int parts = 1;   // tiles from `part` on drawn by one call (neighbours in the index buffer)
};

// Consecutive instances of one mesh drawn by one call.
struct Run {
  const GpuMesh* mesh;
  size_t first;   // index into the instance buffer
  int count;
  bool mirrored;
  int part;
  bool shadowed;
  int parts = 1;
};

InstanceData instanceOf(const DrawItem& item);

// Appends `items` (already in drawing order) to the instance list, merging neighbours that
// share a mesh, winding and shadowing into one run.
void appendRuns(const std::vector<Visible>& items, std::vector<InstanceData>& instances, std::vector<Run>& runs);

// Opaque meshes grouped by mesh (one call each), groups ordered by their nearest member and
// members front to back, so the depth test rejects most hidden pixels before shading.
std::vector<Visible> groupByMesh(std::vector<Visible> items);

// The mesh level for a draw whose bounds span `size` of the view's height (1: all of it): a
// level down for each halving below a twentieth of the screen.
const GpuMesh* levelFor(const GpuMesh* mesh, float size);

// Whether a tile takes its far level in this view: past `farDistance` (its mesh's), or in a
// parallel view (the minimap, a small picture from high up).
bool drawnFar(const Aabb& tile, const ViewSetup& view, float farDistance);

// The tiles of a tiled mesh that lie in the view and nearer than `fogHides`, as draws of their
// own sorted like any other (opaque ones by their far side, transparent ones by their centre),
// each at the level of detail its distance asks for (drawnFar). Tiles that follow each other in
// the mesh at the same level and shadowing go in as one draw, ranked by the nearest of them:
// a road's stretch in view, a row of ground tiles.
void addParts(const DrawItem& item, const GpuMesh& mesh, const Frustum& frustum, const ViewSetup& view,
              float shadowReach, float fogHides, std::vector<Visible>& out);

// Metres from the camera past which the fog has turned everything into its own colour, so
// nothing there needs drawing; infinity without fog.
float fogHidesBeyond(const Environment& environment);

// Metres from `point` to the nearest point of `box` (0 inside it).
float distanceTo(const Aabb& box, const Vector3& point);

// Whether a draw with these bounds needs the shadow map's lookups: lit, receiving, and some of
// it nearer the eye than the shadows reach (0: no shadow map this view). The others take the
// program without lookups and come out the same, the lookups' cost spared.
bool receivesShadow(const DrawItem& item, const Aabb& bounds, const Vector3& eye, float shadowReach);

// Issues the runs from `first` up to `last` (exclusive) with the instance buffer bound; returns
// the triangles submitted (every instance counted).
size_t drawRuns(const std::vector<Run>& runs, size_t first, size_t last, const InstanceBuffer& buffer);

}  // namespace sl

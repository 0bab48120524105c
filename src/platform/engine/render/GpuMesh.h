#pragma once
// A mesh uploaded to the GPU: vertex array, vertex and index buffers (RAII). Attribute 0 is the
// position, attribute 1 the normal, matching every shader of the renderer; the per-instance
// attributes from 2 on are pointed at the instance buffer by InstanceBuffer::bindTo.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/render/MeshData.h"

namespace sl {

class GpuMesh {
 public:
  GpuMesh() = default;
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void bind() const;                    // makes its vertex array current
  void drawInstanced(int count) const;  // every triangle, `count` times (vertex array bound)
  // One part's triangles (-1: every triangle), or those of `span` parts from it on, which
  // follow each other in the index buffer; parts() + i is part i's far level (farPart).
  void drawPartInstanced(int part, int count, int span = 1) const;
  const std::vector<MeshPart>& parts() const { return parts_; }  // tiles of a big mesh, or none
  // The index that draws tile `part` with the less detailed triangles it has for the distance
  // (the tile itself when it has none).
  int farPart(int part) const { return farParts_.empty() ? part : static_cast<int>(parts_.size()) + part; }
  float farDistance() const { return farDistance_; }  // metres past which a part is drawn far
  int indexCount() const { return indexCount_; }
  size_t partTriangles(int part, int span = 1) const;  // what drawPartInstanced draws of one instance
  const MeshBounds& bounds() const { return bounds_; }  // object-space box, for culling and sorting
  // The same shape with fewer facets, for draws too small on screen to show the difference
  // (and for shadows, which are soft anyway); null when there is none.
  const GpuMesh* coarser() const { return coarser_; }
  void setCoarser(const GpuMesh* coarser) { coarser_ = coarser; }

 private:
  void release();
  const MeshPart* partAt(int part) const;  // a near or far part, null for -1 or out of range

  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ebo_ = 0;
  int indexCount_ = 0;
  bool shortIndices_ = false;  // two-byte indices (under 65 536 vertices), else four
  MeshBounds bounds_;
  std::vector<MeshPart> parts_;
  std::vector<MeshPart> farParts_;  // one per part, after the parts' indices in the index buffer
  float farDistance_ = 100.0f;
  const GpuMesh* coarser_ = nullptr;  // owned by the renderer's mesh cache
};

}  // namespace sl

/*
 * Uploads a mesh once into static buffers and draws ranges of it with instancing. The constructor
 * puts the near indices first and the far ones behind them, so a single part number can reach
 * either level. partAt resolves that number, partTriangles measures a run of parts, and
 * drawPartInstanced turns the result into a count and an offset. The draw methods do not bind
 * anything, so bind() has to come first.
 */
#include "platform/engine/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace sl {

GpuMesh::GpuMesh(const MeshData& data)
    : indexCount_(static_cast<int>(data.indices.size())), bounds_(data.bounds()), parts_(data.parts), farParts_(data.farParts),
      farDistance_(data.farDistance) {
  // Far parts count from the start of farIndices; behind 300 near indices, one starting at 0 moves
  // to 300.
  for (MeshPart& far : farParts_) far.firstIndex += static_cast<uint32_t>(data.indices.size());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so vao_ must be bound here; unbinding it at the end
  // keeps later index buffer binds out of it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  // The far tiles' triangles follow the near ones in the same buffer. Every mesh of a level has
  // fewer than 65 536 vertices, and two-byte indices halve what the driver holds of them.
  shortIndices_ = data.vertices.size() <= 0xFFFF;
  if (shortIndices_) {
    std::vector<uint16_t> all;
    all.reserve(data.indices.size() + data.farIndices.size());
    for (const std::vector<uint32_t>* list : {&data.indices, &data.farIndices})
      for (uint32_t i : *list) all.push_back(static_cast<uint16_t>(i));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(uint16_t)), all.data(), GL_STATIC_DRAW);
  } else {
    const size_t near = data.indices.size() * sizeof(uint32_t), far = data.farIndices.size() * sizeof(uint32_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(near + far), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(near), data.indices.data());
    if (far > 0)
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(near), static_cast<GLsizeiptr>(far), data.farIndices.data());
  }
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() { release(); }

// The members hold their defaults first, so the release() inside the assignment finds zero names
// and deletes nothing.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept { *this = std::move(other); }

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  if (this != &other) {
    release();
    vao_ = std::exchange(other.vao_, 0);
    vbo_ = std::exchange(other.vbo_, 0);
    ebo_ = std::exchange(other.ebo_, 0);
    indexCount_ = std::exchange(other.indexCount_, 0);
    shortIndices_ = other.shortIndices_;
    bounds_ = other.bounds_;
    parts_ = std::move(other.parts_);
    farParts_ = std::move(other.farParts_);
    farDistance_ = other.farDistance_;
    coarser_ = std::exchange(other.coarser_, nullptr);
  }
  return *this;
}

void GpuMesh::release() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (ebo_ != 0) glDeleteBuffers(1, &ebo_);
  vao_ = vbo_ = ebo_ = 0;
}

void GpuMesh::bind() const { glBindVertexArray(vao_); }

void GpuMesh::drawInstanced(int count) const {
  if (vao_ == 0 || count <= 0) return;
  // indexCount_ covers the near indices only, so the far triangles behind them are not drawn as
  // well.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, shortIndices_ ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace sl

namespace sl {

const MeshPart* GpuMesh::partAt(int part) const {
  if (part < 0) return nullptr;
  const size_t i = static_cast<size_t>(part);
  // With 4 near parts, part 5 is far part 1.
  if (i < parts_.size()) return &parts_[i];
  if (i - parts_.size() < farParts_.size()) return &farParts_[i - parts_.size()];
  return nullptr;
}

void GpuMesh::drawPartInstanced(int part, int count, int span) const {
  const MeshPart* found = partAt(part);
  if (found == nullptr) return drawInstanced(count);
  if (vao_ == 0 || count <= 0) return;
  // GL takes the start in bytes: firstIndex 300 is byte 600 with two-byte indices, 1200 with
  // four-byte ones.
  const size_t size = shortIndices_ ? sizeof(uint16_t) : sizeof(uint32_t);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(partTriangles(part, span) * 3),
                          shortIndices_ ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(found->firstIndex) * size), count);
}

size_t GpuMesh::partTriangles(int part, int span) const {
  const MeshPart* found = partAt(part);
  if (found == nullptr) return static_cast<size_t>(indexCount_) / 3;
  // The run is measured from the first part's start to the last part's end, so the parts must be
  // contiguous. Starts 300 and 360 with counts 60 and 90 give (360 + 90 - 300) / 3 = 50 triangles.
  // If the last part does not exist, only the first is counted.
  const MeshPart* last = partAt(part + std::max(span, 1) - 1);
  if (last == nullptr) last = found;
  return (last->firstIndex + last->indexCount - found->firstIndex) / 3;
}

}  // namespace sl

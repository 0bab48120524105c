#include "platform/engine/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <utility>

namespace sl {

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<int>(data.indices.size())), bounds_(data.bounds()), parts_(data.parts) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() { release(); }

GpuMesh::GpuMesh(GpuMesh&& other) noexcept { *this = std::move(other); }

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  if (this != &other) {
    release();
    vao_ = std::exchange(other.vao_, 0);
    vbo_ = std::exchange(other.vbo_, 0);
    ebo_ = std::exchange(other.ebo_, 0);
    indexCount_ = std::exchange(other.indexCount_, 0);
    bounds_ = other.bounds_;
    parts_ = std::move(other.parts_);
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
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace sl

namespace sl {

void GpuMesh::drawPartInstanced(int part, int count) const {
  if (part < 0 || static_cast<size_t>(part) >= parts_.size()) return drawInstanced(count);
  if (vao_ == 0 || count <= 0) return;
  const MeshPart& p = parts_[static_cast<size_t>(part)];
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(p.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(p.firstIndex) * sizeof(uint32_t)), count);
}

size_t GpuMesh::partTriangles(int part) const {
  if (part < 0 || static_cast<size_t>(part) >= parts_.size()) return static_cast<size_t>(indexCount_) / 3;
  return parts_[static_cast<size_t>(part)].indexCount / 3;
}

}  // namespace sl

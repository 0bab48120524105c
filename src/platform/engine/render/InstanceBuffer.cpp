/*
 * Copies per-instance data into one vertex buffer and points shader attributes at it, advancing
 * once per instance. The buffer is made and deleted with the object, so both need a current GL
 * context.
 */
#include "platform/engine/render/InstanceBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sl {

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &vbo_); }

InstanceBuffer::~InstanceBuffer() {
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
}

void InstanceBuffer::upload(const std::vector<InstanceData>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = instances.size() * sizeof(InstanceData);
  // Growth at least doubles and nothing shrinks: from room for 100, 120 instances give 200 and 500
  // give 500.
  if (instances.size() > capacity_) capacity_ = std::max(instances.size(), capacity_ * 2);
  // Fresh storage each time (orphaning) so the driver never waits for draws still reading it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(InstanceData)), nullptr,
               GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void InstanceBuffer::bindTo(size_t first) const {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The starting instance is folded into the byte offset, so the draw can count its instances from
  // 0.
  const size_t base = first * sizeof(InstanceData);
  const GLsizei stride = sizeof(InstanceData);
  auto attribute = [&](GLuint location, int components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(base + offset)));
    glVertexAttribDivisor(location, 1);
  };
  // A matrix takes one location per column: model fills 2 to 5 in 16-byte steps, normal 6 to 8 in
  // 12-byte steps.
  for (GLuint c = 0; c < 4; ++c) attribute(2 + c, 4, offsetof(InstanceData, model) + c * 16);
  for (GLuint c = 0; c < 3; ++c) attribute(6 + c, 3, offsetof(InstanceData, normal) + c * 12);
  attribute(9, 4, offsetof(InstanceData, color));
  attribute(10, 4, offsetof(InstanceData, emission));
}

}  // namespace sl

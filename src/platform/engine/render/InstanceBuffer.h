#pragma once
// Per-instance data for instanced draws (RAII vertex buffer). Drawing every copy of a mesh in
// one call matters on software rasterisers, where each draw call costs tens of microseconds on
// the submitting thread whatever its size.
#include <cstddef>
#include <vector>

namespace sl {

struct InstanceData {
  float model[16];     // object -> world, column-major
  float normal[9];     // normal matrix (inverse transpose of the model's 3x3, up to scale)
  float color[4];      // linear colour, alpha = opacity
  float emission[4];   // linear emitted light; w packs the flags below
};

constexpr float kInstanceLit = 1.0f;             // added to emission[3]: lit by sun and sky
constexpr float kInstanceReceivesShadows = 2.0f;  // added to emission[3]: darkened in shadow

class InstanceBuffer {
 public:
  InstanceBuffer();
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  void upload(const std::vector<InstanceData>& instances);
  // Points attributes 2.. of the currently bound vertex array at the instances from `first` on.
  void bindTo(size_t first) const;

 private:
  unsigned vbo_ = 0;
  size_t capacity_ = 0;  // instances the buffer's storage holds
};

}  // namespace sl

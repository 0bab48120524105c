#pragma once
// Everything one frame's pixels depend on, written down as bytes: the render system puts in
// the scene it collected (meshes, poses, colours, sun, sky), the views and the frame size; each
// overlay what it is about to draw. When a frame's signature equals the last drawn frame's, the
// picture on screen is already right and the frame need not be drawn again: a paused game
// costs next to nothing.
//
// Integers, flags and text go in exactly. Floats go in rounded to a 65536th (15 micrometres,
// a 256th of a colour step), far below what can move a pixel: a pose recomputed every frame
// with rounding noise (an IK pass settling on 1e-13) would otherwise never look unchanged.
// The picture on screen is then never further than that step from the scene.
//
// The bytes are not kept: they stream through a 128-bit hash in blocks of a few kilobytes, so a
// signature is a fixed few kilobytes however much a frame holds (a large level's frame is half a
// megabyte of inputs, and the render system keeps two signatures). Two frames with different
// inputs compare equal only if their hashes collide, about one chance in 2^128.
//
//   FrameSignature s;
//   s.add(item.model);       // matrices, vectors, colours, plain numbers, text
//   if (s == last) ...       // nothing to draw
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace sl {

class FrameSignature {
 public:
  void clear();
  std::size_t size() const { return size_; }  // bytes added since the last clear
  bool operator==(const FrameSignature& other) const;
  void swap(FrameSignature& other) noexcept { std::swap(*this, other); }

  static constexpr double kFloatStep = 1.0 / 65536.0;  // floats are compared to this step

  // Integers, flags, enums and pointers (the identity of something that never changes).
  template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
  void add(T value) {
    addBytes(&value, sizeof value);
  }
  void add(float value);
  void add(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) add(values[i]);
  }
  void add(const Vector3& v) { add(v.x), add(v.y), add(v.z); }
  void add(const Quaternion& q) { add(q.x), add(q.y), add(q.z), add(q.w); }
  void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
  void add(const Matrix4x4& m) { add(m.m, 16); }
  void add(std::string_view text) {  // the length first, so "ab"+"c" differs from "a"+"bc"
    add(text.size());
    addBytes(text.data(), text.size());
  }

 private:
  static constexpr std::size_t kBlock = 4096;  // bytes hashed at a time; a multiple of 16

  void addBytes(const void* data, std::size_t count);
  void hashBlock(const std::uint8_t* data, std::size_t count);  // count: a multiple of 16
  std::array<std::uint64_t, 2> digest() const;  // the hash of everything added

  std::array<std::uint8_t, kBlock> pending_{};  // bytes not hashed yet
  std::size_t pendingCount_ = 0;
  std::size_t size_ = 0;
  std::uint64_t h1_ = 0, h2_ = 0;  // the running hash
};

}  // namespace sl

#pragma once
// The quads each drawn graphic gave in the last frame, kept by its place in the drawing order
// with a key of every input they were made from (its screen mapping, rect, colour after tint and
// group opacity, shape or text fields, the text's texture and size). A graphic whose key is what
// its place had last frame gets those quads again, copied into the batch; any other is made anew
// and remembered. Same inputs give the same quads, so a match can never be stale, whichever
// graphic stands at that place now; a change anywhere only costs the places that changed.
//
//   cache.begin();
//   for each graphic:  UiGeometryCache::Key k = ...;
//                      if (!cache.reuse(k, batch)) { const auto at = batch.vertices().size();
//                                                    ... emit ...; cache.store(k, batch, at, texture); }
//   cache.end();
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/ui/Rect.h"

namespace sl {

class UiBatch;

class UiGeometryCache {
 public:
  static constexpr std::size_t kKeyWords = 32;
  using Key = std::array<std::uint32_t, kKeyWords>;

  // Fills a key word by word; exact (bitwise) so that any change of an input counts.
  class KeyWriter {
   public:
    explicit KeyWriter(Key& key) : key_(key) { key_.fill(0); }
    KeyWriter& add(unsigned v) {
      if (next_ >= kKeyWords) tooManyInputs();
      key_[next_++] = v;
      return *this;
    }
    KeyWriter& add(float v) { return add(std::bit_cast<unsigned>(v)); }
    KeyWriter& add(int v) { return add(static_cast<unsigned>(v)); }
    KeyWriter& add(bool v) { return add(v ? 1u : 0u); }
    KeyWriter& add(const Matrix4x4& m) {
      for (float v : m.m) add(v);
      return *this;
    }
    KeyWriter& add(const Rect& r) { return add(r.x).add(r.y).add(r.width).add(r.height); }
    KeyWriter& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }

   private:
    [[noreturn]] static void tooManyInputs();  // a programming error, not something data causes
    Key& key_;
    std::size_t next_ = 0;
  };

  void begin();
  // The next place's quads: true, with them appended to `batch`, when its key was the same last
  // frame; false when the caller has to make them (and then store them).
  bool reuse(const Key& key, UiBatch& batch);
  // The quads the caller just made at this place: batch vertices from float `first` on.
  void store(const Key& key, const UiBatch& batch, std::size_t first, unsigned texture);
  void end();  // places past this frame's last are forgotten

  int reusedLastFrame() const { return reusedLast_; }  // places whose quads were copied
  int madeLastFrame() const { return madeLast_; }      // places whose quads were made

 private:
  struct Place {
    Key key{};
    std::vector<float> vertices;  // what the batch holds for it
    unsigned texture = 0;         // the texture its quads sample (0: shapes)
  };
  std::vector<Place> places_;
  std::size_t next_ = 0;  // this frame's next place
  int reused_ = 0, made_ = 0, reusedLast_ = 0, madeLast_ = 0;
};

}  // namespace sl

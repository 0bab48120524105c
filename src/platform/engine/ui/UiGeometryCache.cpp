/*
 * Plays back last frame's quads by a cursor that a reuse hit or a store moves on, so begin comes
 * first, each miss needs its store, and end closes the frame.
 */
#include "platform/engine/ui/UiGeometryCache.h"

#include <stdexcept>

#include "platform/engine/ui/UiBatch.h"

namespace sl {

void UiGeometryCache::KeyWriter::tooManyInputs() {
  throw std::logic_error("UiGeometryCache key: more inputs than kKeyWords");
}

void UiGeometryCache::begin() {
  next_ = 0;
  reused_ = made_ = 0;
}

bool UiGeometryCache::reuse(const Key& key, UiBatch& batch) {
  // A miss leaves next_ alone, so the store that follows overwrites this same place.
  if (next_ >= places_.size() || places_[next_].key != key) return false;
  const Place& p = places_[next_++];
  batch.addVertices(p.vertices.data(), p.vertices.size(), p.texture);
  ++reused_;
  return true;
}

void UiGeometryCache::store(const Key& key, const UiBatch& batch, std::size_t first, unsigned texture) {
  if (next_ >= places_.size()) places_.resize(next_ + 1);
  Place& p = places_[next_++];
  p.key = key;
  p.texture = texture;
  const std::vector<float>& v = batch.vertices();
  // Takes all floats up to the batch's end, so nothing else may be added between making the quads
  // and storing them.
  p.vertices.assign(v.begin() + static_cast<std::ptrdiff_t>(first), v.end());
  ++made_;
}

void UiGeometryCache::end() {
  places_.resize(next_);
  reusedLast_ = reused_;
  madeLast_ = made_;
}

}  // namespace sl

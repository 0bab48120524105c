/*
 * Hands out and retires the ids by which a Ref finds its object, reusing freed slots under a new
 * generation so that old ids fail the check.
 */
#include "platform/engine/core/Object.h"

namespace sl {
namespace {
std::vector<std::uint32_t>& freeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}
}  // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() {
  static std::vector<Slot> table(1);  // slot 0 stays unused so that a zero id means "none"
  return table;
}

ObjectId ObjectRegistry::add(Object* object) {
  std::vector<Slot>& s = slots();
  std::vector<std::uint32_t>& free = freeSlots();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.size());
    s.emplace_back();
    // Growth may move the storage, so the pointer and size that isLive() reads are renewed here.
    table_ = s.data();
    size_ = static_cast<std::uint32_t>(s.size());
  }
  s[index].object = object;
  return {index, s[index].generation};
}

void ObjectRegistry::remove(ObjectId id) {
  if (!isLive(id)) return;
  Slot& slot = slots()[id.index];
  slot.object = nullptr;
  // If {5, 1} is removed, the next object in slot 5 gets {5, 2}, and old copies stay stale.
  ++slot.generation;
  freeSlots().push_back(id.index);
}

std::size_t ObjectRegistry::liveCount() { return slots().size() - 1 - freeSlots().size(); }

Object::~Object() { ObjectRegistry::remove(id_); }

}  // namespace sl

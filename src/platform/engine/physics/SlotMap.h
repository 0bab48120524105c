#pragma once
// A vector of slots addressed by generational ids: a stale id (its slot freed, perhaps reused)
// is detected, not followed. Used by the physics server for bodies, colliders and joints.
#include <cstdint>
#include <memory>
#include <vector>

namespace sl {

template <class T, class Id>
class SlotMap {
 public:
  template <class... Args>
  Id emplace(Args&&... args) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.value = std::make_unique<T>(std::forward<Args>(args)...);
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 means "no id"
    ++count_;
    return Id{index, s.generation};
  }

  T* get(Id id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.value.get() : nullptr;
  }

  // The live id stored at `index`, or an empty id.
  Id idAt(std::uint32_t index) const {
    if (index >= slots_.size() || !slots_[index].value) return Id{};
    return Id{index, slots_[index].generation};
  }

  bool erase(Id id) {
    if (!get(id)) return false;
    slots_[id.index].value.reset();
    free_.push_back(id.index);
    --count_;
    return true;
  }

  std::size_t size() const { return count_; }
  std::uint32_t capacity() const { return static_cast<std::uint32_t>(slots_.size()); }

  // Visits live values in slot order (deterministic for a given sequence of calls).
  template <class F>
  void forEach(F&& f) const {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value) f(Id{i, slots_[i].generation}, *slots_[i].value);
  }

 private:
  struct Slot {
    std::unique_ptr<T> value;      // empty when free
    std::uint32_t generation = 0;  // bumped on every reuse
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t count_ = 0;
};

}  // namespace sl

#pragma once
// dynamic_cast walks the class's bases comparing type names, slow for searches that run every
// frame (a UI layout asks every node for its RectTransform). Its answer for a Component depends
// only on the component's dynamic type, so each tested type keeps the answers for the dynamic
// types it met last: one word per entry (the type_info's address, the answer in its low bit),
// so a lookup on another thread reads a whole entry or a miss, never half of one.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace sl {

class TypeTestCache {
 public:
  // The answer for dynamic type `type`, from `slow()` when it is not remembered.
  template <class F>
  bool test(const std::type_info& type, F&& slow) {
    const auto key = reinterpret_cast<std::uintptr_t>(&type);
    std::atomic<std::uintptr_t>& slot = slots_[(key >> 4 ^ key >> 10) & (kSlots - 1)];
    const std::uintptr_t seen = slot.load(std::memory_order_relaxed);
    if ((seen & ~std::uintptr_t{1}) == key) return (seen & 1) != 0;
    const bool answer = slow();
    slot.store(key | (answer ? 1 : 0), std::memory_order_relaxed);
    return answer;
  }

 private:
  static constexpr std::size_t kSlots = 16;  // per tested type; a clash only costs a cast
  static_assert(alignof(std::type_info) >= 2, "the answer bit needs an even address");
  std::atomic<std::uintptr_t> slots_[kSlots] = {};
};
// One cache per tested type, zeroed before any code runs.
template <class T>
constinit inline TypeTestCache typeTestCache{};

}  // namespace sl

#pragma once
// dynamic_cast walks the class's bases comparing type names, slow for searches that run every
// frame (a UI layout asks every node for its RectTransform). Its answer for a Component depends
// only on the component's dynamic type, so each tested type keeps the answers for the dynamic
// types it has met: one word per entry (the type_info's address, the answer in its low bit),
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
    // Open addressing from a multiplicative hash: a few hot types never evict each other, as
    // they could in a direct-mapped table. Entries are only ever added (types live forever).
    std::size_t i = static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 57);
    for (int probe = 0; probe < kProbes; ++probe, i = (i + 1) & (kSlots - 1)) {
      std::uintptr_t seen = slots_[i].load(std::memory_order_relaxed);
      if ((seen & ~std::uintptr_t{1}) == key) return (seen & 1) != 0;
      if (seen == 0) {
        const bool answer = slow();
        // Lost to another thread filling this slot: the answer is still right, only not kept.
        slots_[i].compare_exchange_strong(seen, key | (answer ? 1 : 0), std::memory_order_relaxed);
        return answer;
      }
    }
    return slow();  // a crowded stretch of the table: not kept
  }

 private:
  static constexpr std::size_t kSlots = 128;  // per tested type (the hash keeps the top 7 bits)
  static constexpr int kProbes = 8;           // slots tried before falling back to the cast
  static_assert(alignof(std::type_info) >= 2, "the answer bit needs an even address");
  std::atomic<std::uintptr_t> slots_[kSlots] = {};
};
// One cache per tested type, zeroed before any code runs.
template <class T>
constinit inline TypeTestCache typeTestCache{};

}  // namespace sl

#pragma once
// A tier event: the list of load operations a failed tier raises to ask the next tier. The only
// entry ever placed in one is the manager's own load operation of that format. It is held at
// most once: a raise that called it again would stop at the format's Loading guard anyway, so
// repeats changed nothing but grew the list by one with every waterfall that ended empty (and
// every raise copies the list). Unsubscribing removes it. Touched on the main thread only
// (every SDK event reaches the manager through the dispatcher), so it needs no lock.
#include <algorithm>
#include <vector>

namespace sl {

class AdmobAdsManager;

class TierEvent {
 public:
  using Operation = void (AdmobAdsManager::*)();

  void subscribe(AdmobAdsManager* target, Operation op) {
    if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.target == target && e.op == op; }))
      entries_.push_back({target, op});
  }
  void unsubscribe(AdmobAdsManager* target, Operation op) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.target == target && e.op == op; });
    if (it != entries_.end()) entries_.erase(it);
  }
  bool empty() const { return entries_.empty(); }
  int size() const { return static_cast<int>(entries_.size()); }
  void clear() { entries_.clear(); }
  // Calls every entry present at the moment of the raise, in subscription order.
  void raise() const {
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now) (e.target->*e.op)();
  }
  // Drops the entries of a manager that is going away.
  void forget(AdmobAdsManager* target) {
    std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
  }

 private:
  struct Entry {
    AdmobAdsManager* target;
    Operation op;
  };
  std::vector<Entry> entries_;
};

}  // namespace sl

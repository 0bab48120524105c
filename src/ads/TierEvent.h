#pragma once
// A tier event: the list of load operations a failed tier raises to ask the next tier. The only
// entry ever placed in one is the manager's own load operation of that format, possibly several
// times; unsubscribing removes one occurrence. Touched on the main thread only (every SDK event
// reaches the manager through the dispatcher), so it needs no lock.
#include <algorithm>
#include <vector>

namespace sl {

class AdmobAdsManager;

class TierEvent {
 public:
  using Operation = void (AdmobAdsManager::*)();

  void subscribe(AdmobAdsManager* target, Operation op) { entries_.push_back({target, op}); }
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

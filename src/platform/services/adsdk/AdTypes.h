#pragma once
// The small value types of the ad SDK: requests, errors, paid values, rewards, banner sizes and
// positions, and the event lists its ad objects raise.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sl {

// One ad request. The consent state travels with every request so that an adapter serves
// non-personalised ads until the player has agreed ("unknown" until the consent flow ends).
struct AdRequest {
  std::string consent = "unknown";  // the consent service's state when the request was built
};

// Why a load or a presentation failed.
struct AdError {
  int code = 3;          // 3: no fill
  std::string message;   // the network's text
  std::string toString() const { return "Code: " + std::to_string(code) + " Message: " + message; }
};

struct AdValue {
  std::string currencyCode = "USD";
  std::int64_t value = 0;  // micros of the currency
};

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

// Screen positions of banner views; the numbers are the codes game code passes.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
const char* toString(AdPosition position);
AdPosition adPositionFromCode(int code);  // unknown codes read as Top

// A banner view's size in density-independent pixels. kFullWidth asks for the screen's width.
struct AdSize {
  static constexpr int kFullWidth = -1;
  int width = 320;
  int height = 50;
  bool adaptive = false;  // anchored adaptive: full width, height from the screen
  static AdSize Banner() { return {320, 50, false}; }
  static AdSize MediumRectangle() { return {300, 250, false}; }
  static AdSize AnchoredAdaptive(int width) { return {width, 0, true}; }
  const char* kind() const;  // "standard", "medium" or "adaptive" (what config rules name)
};

// A list of handlers an ad object raises. Subscribing and raising may happen on different
// threads (the game subscribes on its main thread, the network raises on its worker), so the
// list is guarded; a raise calls a copy, so a handler may subscribe without deadlock.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void operator+=(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  void raise(Args... args) const {
    std::vector<Handler> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (const Handler& h : copy) h(args...);
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  void clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace sl

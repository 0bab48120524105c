#pragma once
// What the sandbox's full-screen ad objects share: one unit id, a load answered by the network
// after the rule's latency, and a presentation through AdNetwork::presentFullScreen. Events of
// an object that was destroyed (or freed) are dropped, so a replaced ad never speaks again.
// The state is atomic: the game asks IsLoaded on its main thread while the worker answers.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/adsdk/AdNetwork.h"
#include "platform/services/adsdk/AdTypes.h"

namespace sl {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  const std::string& unitId() const { return unitId_; }
  const std::string& format() const { return format_; }
  bool IsLoaded() const { return loaded_.load() && !destroyed_.load(); }  // arrived, not yet shown
  void Destroy();                                   // no more events from this object
  bool destroyed() const { return destroyed_.load(); }

 protected:
  FullScreenAd(std::string format, std::string unitId) : format_(std::move(format)), unitId_(std::move(unitId)) {}
  // Asks the network for an ad; `answered` runs on the worker once the latency has passed.
  void requestAd(const AdRequest& request, std::function<void(const AdError* failure)> answered);
  // Presents the loaded ad; false, doing nothing, when none is loaded.
  bool presentLoaded(PresentHooks hooks);
  // `call` wrapped so that it runs only while this object is alive and not destroyed.
  template <class F>
  auto whileAlive(F call) {
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    return [self, call = std::move(call)](auto&&... args) {
      auto alive = self.lock();
      if (alive && !alive->destroyed()) call(std::forward<decltype(args)>(args)...);
    };
  }

  std::string format_;   // "interstitial", "rewarded", ... (config and log names)
  std::string unitId_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};
};

}  // namespace sl

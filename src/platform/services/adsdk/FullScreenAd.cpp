/*
 * Carries a full-screen ad from request to a single presentation, with loaded_ as the gate between
 * the two. Callbacks pass through whileAlive before the network gets them.
 */
#include "platform/services/adsdk/FullScreenAd.h"

namespace sl {

void FullScreenAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

void FullScreenAd::requestAd(const AdRequest& request, std::function<void(const AdError* failure)> answered) {
  AdNetwork& net = AdNetwork::instance();
  bool filled = false;
  const AdRule rule = net.answer(format_, unitId_, "", request, filled);
  // A new request gives up any ad already loaded, even if the answer is no fill.
  loaded_ = false;
  auto deliver = whileAlive([this, filled, failure = AdError{3, rule.failure}, answered = std::move(answered)] {
    loaded_ = filled;
    // The pointer aims into this callback's own capture, so the receiver must copy the error to
    // keep it.
    answered(filled ? nullptr : &failure);
  });
  net.schedule(rule.latency, std::move(deliver));
}

bool FullScreenAd::presentLoaded(PresentHooks hooks) {
  if (!IsLoaded()) return false;
  loaded_ = false;  // an ad is shown once
  AdNetwork& net = AdNetwork::instance();
  const AdRule rule = net.ruleFor(unitId_, "");  // how the user treats this unit's ads
  auto wrap = [this](auto& f) {
    // Unset hooks stay empty.
    if (f) f = whileAlive(std::move(f));
  };
  wrap(hooks.failedToShow);
  wrap(hooks.opened);
  wrap(hooks.impression);
  wrap(hooks.paid);
  wrap(hooks.reward);
  wrap(hooks.closed);
  net.presentFullScreen(format_, unitId_, rule, std::move(hooks));
  return true;
}

}  // namespace sl

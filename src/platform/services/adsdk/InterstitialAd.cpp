/*
 * Maps the network's load answer and presentation hooks onto an interstitial's events; Show drops
 * presentLoaded's result, so without a loaded ad no event tells the caller.
 */
#include "platform/services/adsdk/InterstitialAd.h"

namespace sl {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId, std::string format) {
  // The constructor takes the format first, the reverse of Create; both are strings, so a swap
  // would compile.
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(format), std::move(unitId)));
}

void InterstitialAd::LoadAd(const AdRequest& request) {
  requestAd(request, [this](const AdError* failure) {
    if (failure) OnAdFailedToLoad.raise(*failure);
    else OnAdLoaded.raise();
  });
}

void InterstitialAd::Show() {
  PresentHooks hooks;
  hooks.failedToShow = [this](const AdError& e) { OnAdFailedToShow.raise(e); };
  hooks.opened = [this] { OnAdOpening.raise(); };
  hooks.closed = [this] { OnAdClosed.raise(); };
  presentLoaded(std::move(hooks));
}

}  // namespace sl

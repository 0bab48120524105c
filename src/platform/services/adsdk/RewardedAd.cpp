/*
 * Connects a rewarded ad's load answer and presentation hooks to its events, with the earned
 * reward passed on through its own hook, apart from closing.
 */
#include "platform/services/adsdk/RewardedAd.h"

namespace sl {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
  // Shared ownership is required: whileAlive takes weak_from_this, which is empty for an object no
  // shared_ptr owns.
  return std::shared_ptr<RewardedAd>(new RewardedAd("rewarded", std::move(unitId)));
}

void RewardedAd::LoadAd(const AdRequest& request) {
  requestAd(request, [this](const AdError* failure) {
    if (failure) OnAdFailedToLoad.raise(*failure);
    else OnAdLoaded.raise();
  });
}

void RewardedAd::Show() {
  PresentHooks hooks;
  hooks.failedToShow = [this](const AdError& e) { OnAdFailedToShow.raise(e); };
  hooks.opened = [this] { OnAdOpening.raise(); };
  hooks.reward = [this](const Reward& r) { OnUserEarnedReward.raise(r); };
  hooks.closed = [this] { OnAdClosed.raise(); };
  presentLoaded(std::move(hooks));
}

}  // namespace sl

/*
 * Implements the two formats that reach the caller through a load callback instead of a Create
 * call. Load builds the object, lets the pending request own it and passes it on when the answer
 * comes; after that the caller has to keep the pointer, since events wrapped by whileAlive are
 * dropped once the object is gone. Show turns the presentation hooks into the object's events and
 * reports an ad that is not loaded as a failure event.
 */
#include "platform/services/adsdk/LoadedFullScreenAd.h"

namespace sl {

void RewardedInterstitialAd::Load(std::string unitId, const AdRequest& request, LoadCallback callback) {
  std::shared_ptr<RewardedInterstitialAd> ad(new RewardedInterstitialAd("rewardedinterstitial", std::move(unitId)));
  // The request keeps the object alive until it is answered; a failed load hands none over.
  ad->requestAd(request, [ad, callback = std::move(callback)](const AdError* failure) {
    // One argument is null and the other set: the ad on success, the error on failure.
    if (callback) callback(failure ? nullptr : ad, failure);
  });
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> userEarnedReward) {
  PresentHooks hooks;
  hooks.failedToShow = [this](const AdError& e) { OnAdFailedToPresentFullScreenContent.raise(e); };
  hooks.opened = [this] { OnAdDidPresentFullScreenContent.raise(); };
  hooks.impression = [this] { OnAdDidRecordImpression.raise(); };
  hooks.paid = [this](const AdValue& v) { OnPaidEvent.raise(v); };
  hooks.reward = [reward = std::move(userEarnedReward)](const Reward& r) {
    if (reward) reward(r);
  };
  hooks.closed = [this] { OnAdDidDismissFullScreenContent.raise(); };
  // With nothing loaded no presentation starts and no hook reports it, so the failure is scheduled
  // on the network with zero delay.
  if (!presentLoaded(std::move(hooks)))
    AdNetwork::instance().schedule(0, whileAlive([this] {
      OnAdFailedToPresentFullScreenContent.raise(AdError{0, "The ad was already shown"});
    }));
}

void AppOpenAd::Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request, LoadCallback callback) {
  std::shared_ptr<AppOpenAd> ad(new AppOpenAd("appopen", std::move(unitId)));
  ad->requestAd(request, [ad, callback = std::move(callback)](const AdError* failure) {
    if (callback) callback(failure ? nullptr : ad, failure);
  });
}

void AppOpenAd::Show() {
  PresentHooks hooks;
  hooks.failedToShow = [this](const AdError& e) { OnAdFailedToPresentFullScreenContent.raise(e); };
  hooks.opened = [this] { OnAdDidPresentFullScreenContent.raise(); };
  hooks.impression = [this] { OnAdDidRecordImpression.raise(); };
  hooks.paid = [this](const AdValue& v) { OnPaidEvent.raise(v); };
  hooks.closed = [this] { OnAdDidDismissFullScreenContent.raise(); };
  // Same zero-delay failure path as the rewarded interstitial; the event is dropped if the ad is
  // destroyed first.
  if (!presentLoaded(std::move(hooks)))
    AdNetwork::instance().schedule(0, whileAlive([this] {
      OnAdFailedToPresentFullScreenContent.raise(AdError{0, "The ad was already shown"});
    }));
}

}  // namespace sl

#pragma once
// The full-screen formats whose object is handed over by a successful load (rewarded
// interstitial, app-open): a static Load with a completion, then Show and the presentation
// events.
//
//   RewardedInterstitialAd::Load("sandbox/rewardedinterstitial/high", AdRequest{},
//       [](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) { ... });
//   ad->Show([](const Reward&) { ... });
#include <functional>
#include <memory>
#include <string>

#include "platform/services/adsdk/FullScreenAd.h"

namespace sl {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;
  static void Load(std::string unitId, const AdRequest& request, LoadCallback callback);
  void Show(std::function<void(const Reward&)> userEarnedReward);

  AdEvent<const AdError&> OnAdFailedToPresentFullScreenContent;
  AdEvent<> OnAdDidPresentFullScreenContent;
  AdEvent<> OnAdDidDismissFullScreenContent;
  AdEvent<> OnAdDidRecordImpression;
  AdEvent<const AdValue&> OnPaidEvent;

 private:
  using FullScreenAd::FullScreenAd;
};

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;
  static void Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request, LoadCallback callback);
  void Show();

  AdEvent<> OnAdDidDismissFullScreenContent;
  AdEvent<const AdError&> OnAdFailedToPresentFullScreenContent;
  AdEvent<> OnAdDidPresentFullScreenContent;
  AdEvent<> OnAdDidRecordImpression;
  AdEvent<const AdValue&> OnPaidEvent;

 private:
  using FullScreenAd::FullScreenAd;
};

}  // namespace sl

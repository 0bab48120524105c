#pragma once
// A rewarded video ad object for one unit. Watched to the end (as the unit's rule says), it
// raises OnUserEarnedReward before OnAdClosed; closed early it only closes.
#include <memory>
#include <string>

#include "platform/services/adsdk/FullScreenAd.h"

namespace sl {

class RewardedAd : public FullScreenAd {
 public:
  static std::shared_ptr<RewardedAd> Create(std::string unitId);
  void LoadAd(const AdRequest& request);
  void Show();  // nothing when no ad is loaded

  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<const AdError&> OnAdFailedToShow;
  AdEvent<const Reward&> OnUserEarnedReward;
  AdEvent<> OnAdClosed;

 private:
  using FullScreenAd::FullScreenAd;
};

}  // namespace sl

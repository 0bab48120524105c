/*
 * Names load statuses, pays rewards, and chooses between showing and loading a rewarded
 * interstitial.
 */
#include "ads/MediationHandler.h"

namespace sl {

const char* toString(AdLoadingStatus status) {
  switch (status) {
    case AdLoadingStatus::NotLoaded: return "NotLoaded";
    case AdLoadingStatus::Loading: return "Loading";
    case AdLoadingStatus::Loaded: return "Loaded";
    case AdLoadingStatus::NoInventory: return "NoInventory";
  }
  // Reached only by a value outside the enum, such as a cast 7.
  return "NotLoaded";
}

bool RewardUserDelegate::invoke() const {
  // The empty check matters because calling an empty std::function throws.
  if (!call_ || targetGone()) return false;
  call_();
  return true;
}

void MediationHandler::showRewardedVideoAd(RewardUserDelegate _delegate) {
  if (IsRewardedInterstitialAdReady()) {
    ShowRewardedInterstitialAd(std::move(_delegate));
  } else {
    LoadRewardedInterstitial();
  }
}

}  // namespace sl

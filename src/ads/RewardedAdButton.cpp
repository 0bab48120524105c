/*
 * Connects a scene control to the manager's rewarded video and runs the scene's call list as the
 * reward.
 */
#include "ads/RewardedAdButton.h"

#include "ads/AdHookLookup.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void RewardedAdButton::reflect(TypeBuilder<RewardedAdButton>& t) {
  t.field("onReward", &RewardedAdButton::onReward).method("ShowRewardedVideo", &RewardedAdButton::ShowRewardedVideo);
}

void RewardedAdButton::Awake() { mediationHandler = findAdsFor<MediationHandler>(*this, "RewardedAdButton"); }

void RewardedAdButton::ShowRewardedVideo() {
  MediationHandler* ads = mediationHandler.get();
  if (!ads) return;
  // The lambda holds a bare this; passing *this as the target lets invoke() skip it once the
  // control is gone.
  ads->ShowRewardedVideo(RewardUserDelegate(*this, [this] { onReward.invoke(); }));
}

bool RewardedAdButton::adReady() {
  MediationHandler* ads = mediationHandler.get();
  return ads && ads->IsRewardedAdReady();
}

}  // namespace sl

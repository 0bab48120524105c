#pragma once
// RewardedAdButton: a control that offers a rewarded video (the revive panel's "watch an ad").
// Its button calls RewardedAdButton.ShowRewardedVideo; when the player has watched the ad to the
// end, onReward runs (scene data, e.g. GameManager.WatchVideoAds). The reward belongs to this
// control: if its scene is gone when the reward arrives, nothing is paid.
//
//   {"type": "RewardedAdButton", "fields": {
//       "onReward": [{"call": "@GameManager#GameManager.WatchVideoAds"}]}}
#include "ads/MediationHandler.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/CallList.h"

namespace sl {

template <class T>
class TypeBuilder;

class RewardedAdButton : public Behaviour {
 public:
  CallList onReward;  // runs once per earned reward

  void Awake() override;
  void ShowRewardedVideo();
  bool adReady();  // a rewarded video is loaded (the control may say so)
  static void reflect(TypeBuilder<RewardedAdButton>& t);

 private:
  Ref<MediationHandler> mediationHandler;  // found when created; empty: no manager
};

}  // namespace sl

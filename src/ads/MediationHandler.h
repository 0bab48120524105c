#pragma once
// The ads subsystem's map and its one door: game code never talks to the ad SDK. Every ad
// request goes through MediationHandler, whose only implementation is AdmobAdsManager.
//
//   MediationHandler.h     this interface, the shared load statuses, the reward delegate
//   AdmobAdsManager.h      the manager: SDK start-up, every format's three-tier waterfall
//   AdmobId.h              the 22 unit ids of one id set
//   TierEvent.h            the tier events through which a failed tier asks the next one
//   Intersitial_Ad.h, AdsHandler.h, MediumBannerHandler.h, Ads_MainMenu.h, Ads_GamePlay.h,
//   RewardedAdButton.h
//                          the scene hooks panels carry
//   docs/design/ads.md     the design note
//
// Hooks find the interface once, when they are created:
//   auto* ads = world().FindObjectOfType<MediationHandler>();
//   if (ads) ads->ShowMediumBanner(4);  // bottom-left
#include <functional>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

enum class AdLoadingStatus : int { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
const char* toString(AdLoadingStatus status);  // "NotLoaded", ...

// What a rewarded show pays with: a callback, and the object it belongs to when it has one.
// The target is held weakly: a reward that arrives after that object is gone (a scene change)
// pays nothing instead of reaching a destroyed object.
class RewardUserDelegate {
 public:
  RewardUserDelegate() = default;
  RewardUserDelegate(std::function<void()> call) : call_(std::move(call)) {}  // a free callback
  RewardUserDelegate(Object& target, std::function<void()> call) : call_(std::move(call)), target_(&target), hasTarget_(true) {}
  explicit operator bool() const { return static_cast<bool>(call_); }
  bool targetGone() const { return hasTarget_ && !target_; }
  // Calls the callback unless its target is gone; true when it ran.
  bool invoke() const;

 private:
  std::function<void()> call_;
  Ref<Object> target_;
  bool hasTarget_ = false;
};

class MediationHandler : public Behaviour {
 public:
  // The shared load status of every format, one copy for the run, never reset.
  static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallAdaptiveBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallSmartBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus mediumBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus vAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus riAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus aoAdStatus = AdLoadingStatus::NotLoaded;

  virtual bool IsRewardedAdReady() = 0;
  virtual bool IsRewardedInterstitialAdReady() = 0;
  virtual bool IsMediumBannerReady() = 0;
  virtual bool IsSmallBannerReady() = 0;
  virtual bool IsSmallAdaptiveBannerReady() = 0;
  virtual bool IsSmallSmartBannerReady() = 0;
  virtual bool IsVideoAdReady() = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void LoadSmallBanner() = 0;
  virtual void LoadMediumBanner() = 0;
  virtual void LoadSmallAdaptiveBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadVideo() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void LoadRewardedInterstitial() = 0;
  virtual void LoadAppOpenAd() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowVideo() = 0;
  virtual void ShowSmallBanner(int pos) = 0;
  virtual void ShowSmallAdaptiveBanner(int pos) = 0;
  virtual void ShowSmallSmartBanner(int pos) = 0;
  virtual void ShowMediumBanner(int pos) = 0;
  virtual void HideSmallBannerEvent() = 0;
  virtual void HideSmallAdaptiveBannerEvent() = 0;
  virtual void HideSmallSmartBannerEvent() = 0;
  virtual void HideMediumBannerEvent() = 0;
  virtual void ShowRewardedVideo(RewardUserDelegate _delegate) = 0;
  virtual void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void SHowBannerAfterAppOpenAd() = 0;
  virtual void showLoading() = 0;

  // Forwarders for UI controls.
  void ShowSbanner(int pos) { ShowSmallBanner(pos); }
  void showSAdaptiveBanner(int pos) { ShowSmallAdaptiveBanner(pos); }
  void ShowMbanner(int pos) { ShowMediumBanner(pos); }
  void hideSmallBanner() { HideSmallBannerEvent(); }
  void HideSmallAdaptiveBanner() { HideSmallAdaptiveBannerEvent(); }
  void hideMediumBanner() { HideMediumBannerEvent(); }
  // Shows a rewarded interstitial when one is ready; otherwise asks for one and drops the callback.
  void showRewardedVideoAd(RewardUserDelegate _delegate);
};

}  // namespace sl

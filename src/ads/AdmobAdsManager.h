#pragma once
// AdmobAdsManager: the one implementation of MediationHandler and the only object that talks to
// the ad SDK. One instance lives from the first scene to the end of the run (kept across scene
// loads); it starts the SDK, makes the ad objects, and runs every format's three-tier waterfall
// (high, medium, low price floor) with its tier flags, load status and tier events, writing each
// step as a fixed "GG >> Admob:..." line and an AdmobGAEvents name.
//
// The class is split by format over several files:
//   AdmobAdsManager.cpp               life cycle, SDK start-up, load guard, dispatcher, overlay
//   AdmobAdsManager_Interstitial.cpp  interstitial and video interstitial
//   AdmobAdsManager_Rewarded.cpp      rewarded video and rewarded interstitial
//   AdmobAdsManager_Banners.cpp       the four banner kinds
//   AdmobAdsManager_AppOpen.cpp       app-open ads and the return to the foreground
//   AdmobAdsManager_Statics.cpp       the run summary's view of the statics
//
// Threads: the SDK raises its events on its own thread (AdNetwork.h). Every handler only hands its work to
// the SDK's main-thread dispatcher (a few write a log line first); all state below changes on
// the main thread. Each ad object's handlers are subscribed once, when the object is made, and
// an event from an object that has left its slot (replaced) is ignored.
//
// One full-screen ad at a time: from a show call that presents to that ad's close or failure to
// show, fullScreenAdUp() is true and every other full-screen show returns at once. App-open ads
// join through beginFullScreen / endFullScreen.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdmobId.h"
#include "ads/MediationHandler.h"
#include "ads/TierEvent.h"
#include "analytics/AdmobGAEvents.h"
#include "platform/services/adsdk/AdTypes.h"
#include "platform/services/device/UtcClock.h"

namespace sl {

class AppOpenAd;
class BannerView;
class GameObject;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
struct InitializationStatus;
template <class T>
class TypeBuilder;

class AdmobAdsManager : public MediationHandler {
 public:
  // --- configuration (scene data) ---------------------------------------------------------------------
  bool enableTestAds = false;   // use TestAdmob_ID instead of AndroidAdmob_ID
  AdmobId AndroidAdmob_ID;      // production ids
  AdmobId TestAdmob_ID;         // test ids
  AdmobId* ADMOB_ID = &AndroidAdmob_ID;  // the set in use (one of the two above, not a copy)
  Ref<GameObject> Loading;      // full-screen loading overlay shown around app-open ads

  // --- statics ---------------------------------------------------------------------------------------
  static inline Ref<AdmobAdsManager> Instance;  // the live manager
  static inline RewardUserDelegate NotifyReward;  // reward of the latest rewarded show; cleared when paid
  static inline bool interShowCheck = false;    // an interstitial show was started
  // The consent state each ad request carries; set at start-up by the consent flow. Empty:
  // "unknown". Must be callable from the main thread only.
  static inline std::function<std::string()> consentProvider;

  // Tier flags (exactly one of each format is true) and tier events.
  static inline bool Interstitial_High = true, Interstitial_Medium = false, Interstitial_Low = false;
  static inline bool Video_High_Ecpm = true, Video_Medium_Ecpm = false, Video_Low_Ecpm = false;
  static inline bool RewardVideo_High_ECPM = true, RewardVideo_Medium_Ecpm = false, RewardVideo_Low_Ecpm = false;
  static inline bool RewardInterstitial_High_ECPM = true, RewardInterstitial_Medium_Ecpm = false, RewardInterstitial_Low_Ecpm = false;
  static inline bool appOpen_High = true, appOpen_Medium = false, appOpen_Low = false;
  static inline bool SmallBanner_High_Ecpm = true, SmallBanner_Medium_Ecpm = false, SmallBanner_LowEcpm = false;
  static inline bool smallAdaptiveBanner_High_Ecpm = true, SmallAdaptiveBanner_Medium_Ecpm = false, SmallAdaptiveBanner_Low_Ecpm = false;
  static inline bool SmallSmartBanner_High_Ecpm = true, SmallSmartBanner_Medium_Ecpm = false, SmallSmartBanner_Low_Ecpm = false;
  static inline bool MediumBanner_High_Ecpm = true, MediumBanner_Medium_Ecpm = false, MediumBanner_Low_Ecpm = false;
  static inline bool isSmallBannerLoaded = false;
  static inline bool isMediumBannerLoaded = false;
  static inline TierEvent mediumECPM, lowEcpm;
  static inline TierEvent videomediumEcpm, videoLowEcpm;
  static inline TierEvent RewardVideoMediumECPM, RewardVideoLowECPM;
  static inline TierEvent RewardInterstitialMediumECPM, RewardInterstitialLowECPM;
  static inline TierEvent appOpenMediumECPM, appOpenLowECPM;
  static inline TierEvent SmallBannerMediumECPM, SmallBannerLowEcpm;
  static inline TierEvent SmallAdaptivebannerMediumEcpm, SmallAdaptivebannerLowEcpm;
  static inline TierEvent SmallsmartBannermediumEcpm, SmallsmartBannerLowEcpm;
  static inline TierEvent MediumbannerMediumEcpm, MediumbannerLowEcpm;

  // --- run state ---------------------------------------------------------------------------------------
  bool isAdmobInitialized = false;  // the network's own adapter reported ready
  bool isInternetAvailable = false; // last IsInternetConnection answer
  bool ForeGroundedAD = false;      // set before a full-screen show; the resume handling consumes it
  bool canShowAppOpen = true;
  bool isShowingAppOpenAd = false;
  bool appopenHighECPMLoaded = false, appopenMediumECPMLoaded = false, appopenLowECPMLoaded = false;
  UtcClock::TimePoint AppOpenAdloadTime{};  // when the latest successful app-open load arrived
  bool rewardedInterstitialHighECPMLoaded = false, rewardedInterstitialMediumECPMLoaded = false,
       rewardedInterstitialLowECPMLoaded = false;
  bool isSmallAdaptiveBannerLoaded = false;
  bool isSmallSmartBannerLoaded = false;

  // Ad objects, one per tier.
  std::shared_ptr<InterstitialAd> interstitial, interstitial2, interstitial3;
  std::shared_ptr<InterstitialAd> videoAd, videoAd2, videoAd3;
  std::shared_ptr<RewardedAd> rewardBasedVideoHighEcpm, rewardBasedVideoMediumEcpm, rewardBasedVideoLowEcpm;
  std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAdHighECPM, rewardedInterstitialAdMediumECPM,
      rewardedInterstitialAdLowECPM;
  std::shared_ptr<AppOpenAd> appOpenAdHigh, appOpenAdMedium, appOpenAdLow;
  std::shared_ptr<BannerView> SmallBanner_High_ECPM, SmallBanner_Medium_ECPM, SmallBanner_Low_ECPM;
  std::shared_ptr<BannerView> SmallAdaptiveBannerhighEcpm, SmallAdaptiveBannerMediumEcpm, SmallAdaptiveBannerLowEcpm;
  std::shared_ptr<BannerView> SmallSmartBannerHighEcpm, SmallSmartBannermediumEcpm, SmallSmartBannerLowEcpm;
  std::shared_ptr<BannerView> MediumBannerHighEcpm, MediumBannerMediumEcpm, MediumBannerLowEcpm;

  AdmobAdsManager();
  ~AdmobAdsManager() override;

  // --- MediationHandler ---------------------------------------------------------------------------------
  bool IsRewardedAdReady() override;
  bool IsRewardedInterstitialAdReady() override;
  bool IsMediumBannerReady() override;
  bool IsSmallBannerReady() override;
  bool IsSmallAdaptiveBannerReady() override;
  bool IsSmallSmartBannerReady() override;
  bool IsVideoAdReady() override;
  bool IsInterstitialAdReady() override;
  void LoadSmallBanner() override;
  void LoadMediumBanner() override;
  void LoadSmallAdaptiveBanner() override;
  void LoadInterstitial() override;
  void LoadVideo() override;
  void LoadRewardedVideo() override;
  void LoadRewardedInterstitial() override;
  void LoadAppOpenAd() override;
  void ShowInterstitial() override;
  void ShowVideo() override;
  void ShowSmallBanner(int pos) override;
  void ShowSmallAdaptiveBanner(int pos) override;
  void ShowSmallSmartBanner(int pos) override;
  void ShowMediumBanner(int pos) override;
  void HideSmallBannerEvent() override;
  void HideSmallAdaptiveBannerEvent() override;
  void HideSmallSmartBannerEvent() override;
  void HideMediumBannerEvent() override;
  void ShowRewardedVideo(RewardUserDelegate _delegate) override;
  void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) override;
  void ShowAppOpenAd() override;
  void SHowBannerAfterAppOpenAd() override {}
  void showLoading() override;

  // --- app-open (AdmobAdsManager_AppOpen.cpp) --------------------------------------------------------------
  static constexpr double kAppOpenFreshHours = 4.0;  // an app-open ad this old or older is replaced, never shown
  bool IsAppOpenAdAvailable() const;  // the current tier holds an ad younger than 4 hours
  void Velmo_LoadAppOpen();
  void BindAppOpenEventsHighECPM();
  void BindAppOpenEventsMediumECPM();
  void BindAppOpenEventsLowECPM();
  void OnApplicationPause(bool paused) override;  // the return to the foreground
  // Analytics: a named event (no parameters), and the quiet second start-up nothing calls.
  static void LogCustomEvent(const std::string& eventName);

  // --- the manager's own operations ------------------------------------------------------------------------
  void Init();
  void Init1();
  void initAdmob();
  void MediationAdapterConsent(const std::string& AdapterClassname);
  void CreateAdsObjects();
  bool IsInternetConnection();
  void hideLoading();
  void LoadSmallSmartBanner();
  void ShowRewardedVideoBtnEvent();
  void EventGiveReward();
  void DisableLoadingAD() {}
  void userEarnedRewardCallback(const Reward& reward);

  // The one-full-screen-ad guard, shared by every full-screen format (app-open included).
  bool fullScreenAdUp() const { return !fullScreenFormat_.empty(); }
  const std::string& fullScreenFormat() const { return fullScreenFormat_; }
  // Claims the screen for `format`; false (claiming nothing) while another full-screen ad is up.
  bool beginFullScreen(const std::string& format);
  void endFullScreen(const std::string& format);  // releases it when `format` holds it

  // A new ad request carrying the consent state of this moment.
  static AdRequest newAdRequest();
  // Hands `work` to the SDK's main-thread dispatcher; it runs only while this manager lives.
  std::function<void()> onMainThread(std::function<void()> work);
  // Pays NotifyReward once and clears it (a second reward event pays nothing).
  void payReward();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  struct BannerKind;  // one banner kind's lines, events and rules (AdmobAdsManager_Banners.cpp)

  static void reflect(TypeBuilder<AdmobAdsManager>& t);
  static void registerStatics();  // the summary's "statics" (AdmobAdsManager_Statics.cpp)
  // Back to the start-of-run values (tests that run several sessions in one process).
  static void resetStatics();

 private:
  void onInitializationComplete(const InitializationStatus& status);
  // The shared load guard of the full-screen formats; true when the load may go on.
  bool passesLoadGuard(bool ready, AdLoadingStatus status, bool needsEligibleDevice) const;
  static bool reachable();

  // Interstitial and video (AdmobAdsManager_Interstitial.cpp).
  void BindIntertitialEvents(int tier);
  void BindVideoEvents(int tier);
  std::shared_ptr<InterstitialAd>& interstitialSlot(int tier);
  std::shared_ptr<InterstitialAd>& videoSlot(int tier);
  std::shared_ptr<InterstitialAd> makeInterstitial(int tier);
  std::shared_ptr<InterstitialAd> makeVideo(int tier);
  void HandleOnAdLoaded(int tier);
  void HandleOnAdFailedToLoad(int tier, const std::string& failure);
  void HandleOnAdOpened(int tier);
  void HandleOnAdFailedToShow(int tier, const std::string& failure);
  void HandleOnAdClosed(int tier);
  void Video_HandleOnAdLoaded(int tier);
  void Video_HandleOnAdFailedToLoad(int tier, const std::string& failure);
  void Video_HandleOnAdOpened(int tier);
  void Video_HandleOnAdFailedToShow(int tier, const std::string& failure);
  void Video_HandleOnAdClosed(int tier);

  // Rewarded video and rewarded interstitial (AdmobAdsManager_Rewarded.cpp).
  void BindRewardedEvents(int tier);
  std::shared_ptr<RewardedAd>& rewardedSlot(int tier);
  std::shared_ptr<RewardedAd> makeRewarded(int tier);
  void HandleRewardBasedVideoLoaded(int tier);
  void HandleRewardBasedVideoFailedToLoad(int tier, const std::string& failure);
  void HandleRewardBasedVideoOpened(int tier);
  void HandleRewardedAdFailedToShow(int tier, const std::string& failure);
  void HandleRewardBasedVideoRewarded(int tier);
  void HandleRewardBasedVideoClosed(int tier);
  std::shared_ptr<RewardedInterstitialAd>& rewardedInterstitialSlot(int tier);
  bool& rewardedInterstitialLoaded(int tier);
  void adLoadCallback(int tier, std::shared_ptr<RewardedInterstitialAd> ad, const std::string* failure);
  void RewardedInterstitialFailedToLoad(int tier, const std::string& failure);
  void RewardedInterstitialHandleAdFailedToPresent(int tier);
  void RewardedInterstitialHandleAdDidPresent(int tier);
  void RewardedInterstitialHandleAdDidDismiss(int tier);
  void RewardedInterstitialHandlePaidEvent(int tier);

  // App-open (AdmobAdsManager_AppOpen.cpp).
  std::shared_ptr<AppOpenAd>& appOpenSlot(int tier);
  bool& appOpenLoaded(int tier);
  void bindAppOpenEvents(int tier);
  void appOpenLoadCallback(int tier, std::shared_ptr<AppOpenAd> ad, const std::string* failure);
  void HandleAppOpenAdDidDismissFullScreenContent(int tier, const AppOpenAd* ad);
  void HandleAppOpenAdFailedToPresentFullScreenContent(int tier, const AppOpenAd* ad, const std::string& reason);
  void HandleAppOpenAdDidPresentFullScreenContent(int tier, const AppOpenAd* ad);
  void HandleAppOpenAdDidRecordImpression(int tier);
  void HandleAppOpenPaidEvent(int tier, const AdValue& value);
  void dropLoadingOverlay();  // the overlay off without a log line (paths that present nothing)
  void Init_Firebase();

  // Banners (AdmobAdsManager_Banners.cpp).
  static const BannerKind& bannerKind(int kind);
  void loadBanner(int kind);
  void showBanner(int kind, int pos);
  void hideBanner(int kind);
  void bannerLoaded(int kind, int tier, const BannerView* view);
  void bannerFailed(int kind, int tier, const BannerView* view, const std::string& failure);
  void bannerStep(int kind, int tier, const BannerView* view, int step);

  std::string fullScreenFormat_;        // the full-screen format on screen; empty: none
  bool appOpenCover_ = false;           // an app-open show is up: the next resume is its own close
  bool rewardedInterstitialEarned_ = false;  // the ad on screen reported its reward
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // dispatcher actions check it
};

}  // namespace sl

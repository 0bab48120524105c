/*
 * Starts the ad SDK once per run, keeps a single manager alive across scenes and supplies the
 * helpers the ad formats share. Awake claims Instance, installs the app-open hook and consent
 * source and picks the id set; Start then calls Init. The SDK's completion is passed to the main
 * thread, where a ready adapter whose name contains "MobileAds" sets isAdmobInitialized, builds
 * the ad objects and starts the first loads. The shared helpers guard loads, build requests, queue
 * work for the main thread, reserve the screen for one full-screen ad and pay rewards.
 */
#include "ads/AdmobAdsManager.h"

#include "analytics/AdmobGA_Helper.h"
#include "analytics/Logging.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/services/adsdk/AdNetwork.h"
#include "platform/services/adsdk/BannerView.h"
#include "platform/services/adsdk/InterstitialAd.h"
#include "platform/services/adsdk/LoadedFullScreenAd.h"
#include "platform/services/adsdk/RewardedAd.h"
#include "platform/services/consentsdk/ConsentService.h"
#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "shell/AppOpenRequest.h"
#include "shell/Constantss.h"
#include "shell/PreferenceManager.h"

namespace sl {

using Ev = AdmobGAEvents;

AdmobAdsManager::AdmobAdsManager() = default;

AdmobAdsManager::~AdmobAdsManager() {
  alive_.reset();  // dispatcher actions still queued for this manager now do nothing
  // The tier events are statics and outlive any one manager, so what they hold for this one has to
  // be dropped before its memory goes. Each format has two, medium and low; a new pair must be
  // added to this list.
  for (TierEvent* e : {&mediumECPM, &lowEcpm, &videomediumEcpm, &videoLowEcpm, &RewardVideoMediumECPM, &RewardVideoLowECPM,
                       &RewardInterstitialMediumECPM, &RewardInterstitialLowECPM, &appOpenMediumECPM, &appOpenLowECPM,
                       &SmallBannerMediumECPM, &SmallBannerLowEcpm, &SmallAdaptivebannerMediumEcpm,
                       &SmallAdaptivebannerLowEcpm, &SmallsmartBannermediumEcpm, &SmallsmartBannerLowEcpm,
                       &MediumbannerMediumEcpm, &MediumbannerLowEcpm})
    e->forget(this);
}

// The quoted names are the keys under which fields and methods are registered. Renaming a C++
// member is harmless while its string stays the same; changing the string breaks whatever refers
// to it by name. The banner entries taken from MediationHandler are registered here under this
// type as well.
void AdmobAdsManager::reflect(TypeBuilder<AdmobAdsManager>& t) {
  t.field("enableTestAds", &AdmobAdsManager::enableTestAds)
      .field("AndroidAdmob_ID", &AdmobAdsManager::AndroidAdmob_ID)
      .field("TestAdmob_ID", &AdmobAdsManager::TestAdmob_ID)
      .field("Loading", &AdmobAdsManager::Loading)
      .field("isAdmobInitialized", &AdmobAdsManager::isAdmobInitialized)
      .field("ForeGroundedAD", &AdmobAdsManager::ForeGroundedAD)
      .field("canShowAppOpen", &AdmobAdsManager::canShowAppOpen)
      .field("isShowingAppOpenAd", &AdmobAdsManager::isShowingAppOpenAd)
      .field("appopenHighECPMLoaded", &AdmobAdsManager::appopenHighECPMLoaded)
      .field("appopenMediumECPMLoaded", &AdmobAdsManager::appopenMediumECPMLoaded)
      .field("appopenLowECPMLoaded", &AdmobAdsManager::appopenLowECPMLoaded)
      .field("rewardedInterstitialHighECPMLoaded", &AdmobAdsManager::rewardedInterstitialHighECPMLoaded)
      .field("rewardedInterstitialMediumECPMLoaded", &AdmobAdsManager::rewardedInterstitialMediumECPMLoaded)
      .field("rewardedInterstitialLowECPMLoaded", &AdmobAdsManager::rewardedInterstitialLowECPMLoaded)
      .field("isSmallAdaptiveBannerLoaded", &AdmobAdsManager::isSmallAdaptiveBannerLoaded)
      .field("isSmallSmartBannerLoaded", &AdmobAdsManager::isSmallSmartBannerLoaded)
      .method("LoadInterstitial", &AdmobAdsManager::LoadInterstitial)
      .method("ShowInterstitial", &AdmobAdsManager::ShowInterstitial)
      .method("LoadVideo", &AdmobAdsManager::LoadVideo)
      .method("ShowVideo", &AdmobAdsManager::ShowVideo)
      .method("LoadRewardedVideo", &AdmobAdsManager::LoadRewardedVideo)
      .method("LoadRewardedInterstitial", &AdmobAdsManager::LoadRewardedInterstitial)
      .method("ShowRewardedVideoBtnEvent", &AdmobAdsManager::ShowRewardedVideoBtnEvent)
      .method("EventGiveReward", &AdmobAdsManager::EventGiveReward)
      .method("DisableLoadingAD", &AdmobAdsManager::DisableLoadingAD)
      .method("LoadSmallBanner", &AdmobAdsManager::LoadSmallBanner)
      .method("LoadMediumBanner", &AdmobAdsManager::LoadMediumBanner)
      .method("LoadSmallAdaptiveBanner", &AdmobAdsManager::LoadSmallAdaptiveBanner)
      .method("LoadSmallSmartBanner", &AdmobAdsManager::LoadSmallSmartBanner)
      .method("ShowSmallBanner", &AdmobAdsManager::ShowSmallBanner)
      .method("ShowSmallAdaptiveBanner", &AdmobAdsManager::ShowSmallAdaptiveBanner)
      .method("ShowSmallSmartBanner", &AdmobAdsManager::ShowSmallSmartBanner)
      .method("ShowMediumBanner", &AdmobAdsManager::ShowMediumBanner)
      .method("HideSmallBannerEvent", &AdmobAdsManager::HideSmallBannerEvent)
      .method("HideSmallAdaptiveBannerEvent", &AdmobAdsManager::HideSmallAdaptiveBannerEvent)
      .method("HideSmallSmartBannerEvent", &AdmobAdsManager::HideSmallSmartBannerEvent)
      .method("HideMediumBannerEvent", &AdmobAdsManager::HideMediumBannerEvent)
      .method("ShowSbanner", &MediationHandler::ShowSbanner)
      .method("showSAdaptiveBanner", &MediationHandler::showSAdaptiveBanner)
      .method("ShowMbanner", &MediationHandler::ShowMbanner)
      .method("hideSmallBanner", &MediationHandler::hideSmallBanner)
      .method("HideSmallAdaptiveBanner", &MediationHandler::HideSmallAdaptiveBanner)
      .method("hideMediumBanner", &MediationHandler::hideMediumBanner)
      .method("LoadAppOpenAd", &AdmobAdsManager::LoadAppOpenAd)
      .method("ShowAppOpenAd", &AdmobAdsManager::ShowAppOpenAd)
      .method("SHowBannerAfterAppOpenAd", &AdmobAdsManager::SHowBannerAfterAppOpenAd)
      .method("showLoading", &AdmobAdsManager::showLoading)
      .method("hideLoading", &AdmobAdsManager::hideLoading)
      .method("Init1", &AdmobAdsManager::Init1)
      .method("initAdmob", &AdmobAdsManager::initAdmob);
}

// --- life cycle ------------------------------------------------------------------------------------------

void AdmobAdsManager::Awake() {
  if (AdmobAdsManager* first = Instance.get(); first && first != this) {
    // One manager for the run: a second one (a scene that carries its own) would make its own
    // ad objects and answer events twice. It removes itself; the first one stays.
    componentWarning(*this, "a manager already runs on \"{}\"; this one is removed", first->gameObject().path());
    setEnabled(false);
    world().Destroy(&gameObject());
    // Returning here leaves Instance, the app-open hook, consentProvider and the id choice as the
    // first manager set them.
    return;
  }
  Instance = this;
  world().DontDestroyOnLoad(&gameObject());
  // The splash asks for its app-open show through the shell's hook, and every ad request
  // carries the consent service's answer as it stands when the request is built.
  AppOpenRequest::install([] {
    // Looks Instance up at the moment of the call instead of capturing this, so a request made
    // after the manager has gone does nothing.
    if (AdmobAdsManager* manager = Instance.get()) manager->ShowAppOpenAd();
  });
  consentProvider = [] { return ConsentService::instance().adConsentState(); };
  // A pointer to the chosen member, not a copy, so later edits to that id set are seen. The flag
  // is read at this point only: switching enableTestAds afterwards does not change the set in use.
  ADMOB_ID = enableTestAds ? &TestAdmob_ID : &AndroidAdmob_ID;
}

void AdmobAdsManager::Start() {
  Init();
  // Writes the stored preference; the canShowAppOpen field of the same name is not touched.
  PlayerPrefs::SetInt("canShowAppOpen", 1);
}

void AdmobAdsManager::OnDestroy() {
  // A duplicate removed by Awake also ends up here. Without this test it would clear the surviving
  // manager's Instance and hook.
  if (Instance.get() == this) {
    Instance = nullptr;
    AppOpenRequest::install({});
  }
}

// --- SDK start-up ----------------------------------------------------------------------------------------

void AdmobAdsManager::Init() {
  AdmobGA_Helper::GA_Log(Ev::Initializing);
  // The completion arrives on the SDK's thread; its work (ad objects, first loads) is game
  // state, so it runs on the main thread.
  AdNetwork::instance().Initialize([alive = std::weak_ptr<int>(alive_), this](const InitializationStatus& status) {
    // The outer callback touches no member, since it runs on the SDK's thread. It copies status
    // into the queued action because the reference need not outlive the callback, and alive is
    // tested only when that action runs, as the manager may be destroyed in between.
    AdNetwork::RunOnMainThread([alive, this, status] {
      if (alive.lock()) onInitializationComplete(status);
    });
  });
}

void AdmobAdsManager::Init1() { Init(); }

void AdmobAdsManager::initAdmob() {
  // Catches only what Init throws before it returns, not a failure inside an action that the
  // dispatcher runs later.
  try {
    Init();
  } catch (...) {
    Logging::Log("E_Admob_Initialization");
  }
}

// Handles each adapter separately: one that is not ready is logged and skipped without stopping
// the others. If no ready adapter passes the name test in MediationAdapterConsent,
// isAdmobInitialized stays as it was and no first load starts.
void AdmobAdsManager::onInitializationComplete(const InitializationStatus& status) {
  Logging::Log("GG >> Admob:Initialized");
  AdmobGA_Helper::GA_Log(Ev::Initialized);
  for (const auto& [className, adapter] : status.adapters) {
    if (!adapter.ready) {
      Logging::Log("GG >> Adapter: " + adapter.description + " not ready.Name=" + className);
      AdmobGA_Helper::GA_Log(Ev::AdaptersNotInitialized);
    } else {
      Logging::Log("GG >> Adapter: " + className + " is initialized.");
      MediationAdapterConsent(className);
    }
  }
}

void AdmobAdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
  // A substring test: "x.y.MobileAds" goes on, "x.y.Other" returns with nothing changed.
  if (AdapterClassname.find("MobileAds") == std::string::npos) return;
  Log::info("GG >> Admob consent is send");
  // Must precede the loads, because passesLoadGuard refuses everything while this flag is false.
  // CreateAdsObjects also comes first so that the loads find their objects in place.
  isAdmobInitialized = true;
  CreateAdsObjects();
  LoadInterstitial();
  LoadRewardedVideo();
  LoadSmallBanner();
  LoadMediumBanner();
  LoadSmallAdaptiveBanner();
  LoadAppOpenAd();
}

// Makes nine objects: three tiers each of interstitial, video and rewarded. On the first run the
// slots are empty and nothing is destroyed; a repeated start-up replaces all nine. The other
// formats get no objects here.
void AdmobAdsManager::CreateAdsObjects() {
  // Every object that a load may meet exists from here on (video included), each with its
  // handlers subscribed once. A replaced object is destroyed, so it cannot speak again.
  for (int tier = 0; tier < 3; ++tier) {
    if (auto& old = interstitialSlot(tier)) old->Destroy();
    interstitialSlot(tier) = makeInterstitial(tier);
    if (auto& old = videoSlot(tier)) old->Destroy();
    videoSlot(tier) = makeVideo(tier);
    if (auto& old = rewardedSlot(tier)) old->Destroy();
    rewardedSlot(tier) = makeRewarded(tier);
  }
}

// --- shared machinery ------------------------------------------------------------------------------------

bool AdmobAdsManager::reachable() {
  return Device::internetReachability() != NetworkReachability::NotReachable;
}

bool AdmobAdsManager::IsInternetConnection() {
  isInternetAvailable = reachable();
  return isInternetAvailable;
}

// Refuses a load when an ad is already held or a request is still out, so repeated calls do not
// stack requests. Only the exact remote value "0" switches loading off; an empty or different
// string lets it pass. It calls reachable() directly, so isInternetAvailable is not updated.
bool AdmobAdsManager::passesLoadGuard(bool ready, AdLoadingStatus status, bool needsEligibleDevice) const {
  if (!isAdmobInitialized || ready || status == AdLoadingStatus::Loading) return false;
  if (needsEligibleDevice && !PreferenceManager::GetAdsStatus()) return false;
  if (Constantss::adsRemoteConfigStatus == "0") return false;
  return reachable();
}

AdRequest AdmobAdsManager::newAdRequest() {
  AdRequest request;
  if (consentProvider) {
    std::string consent = consentProvider();
    // With no provider or an empty answer, request.consent keeps its default.
    if (!consent.empty()) request.consent = std::move(consent);
  }
  return request;
}

// Runs nothing itself: it returns a wrapper that may be called from the SDK's thread, and each
// call queues one run of work. The liveness test sits in the inner action, since the manager can
// go after queuing. An empty work is skipped.
std::function<void()> AdmobAdsManager::onMainThread(std::function<void()> work) {
  return [alive = std::weak_ptr<int>(alive_), work = std::move(work)] {
    AdNetwork::RunOnMainThread([alive, work] {
      if (alive.lock() && work) work();
    });
  };
}

// An empty fullScreenFormat_ means the screen is free, so format must not be empty. While "A" is
// held, a claim for "B" or a second one for "A" returns false and leaves "A" the holder. Each
// successful claim needs a matching endFullScreen, or later shows stay refused.
bool AdmobAdsManager::beginFullScreen(const std::string& format) {
  if (fullScreenAdUp()) {
    Log::info("GG >> Admob: " + format + " show refused: a " + fullScreenFormat_ + " ad is on screen");
    return false;
  }
  fullScreenFormat_ = format;
  return true;
}

void AdmobAdsManager::endFullScreen(const std::string& format) {
  // A release by a format that is not the holder is ignored, so a late close event cannot free the
  // screen under another format's ad.
  if (fullScreenFormat_ == format) fullScreenFormat_.clear();
}

void AdmobAdsManager::payReward() {
  // Moved to a local and cleared before the call, so a reward that itself sets a new NotifyReward
  // does not have it wiped afterwards.
  RewardUserDelegate reward = std::move(NotifyReward);
  NotifyReward = {};  // one payment per show: a second reward event pays nothing
  if (!reward) return;
  if (!reward.invoke()) Log::info("GG >> reward not paid: its target left with its scene");
}

void AdmobAdsManager::EventGiveReward() { Logging::Log("Reward Successfully Given!"); }

void AdmobAdsManager::ShowRewardedVideoBtnEvent() {
  // Supplies its own delegate, tied to this manager, so that a caller with no argument to give can
  // start a rewarded show.
  ShowRewardedVideo(RewardUserDelegate(*this, [this] { EventGiveReward(); }));
}

// --- the loading overlay ----------------------------------------------------------------------------------

void AdmobAdsManager::showLoading() {
  Logging::Log("GG >> Showing loading Screen for App Open AD");
  // A null Loading is only warned about, so the caller carries on without an overlay.
  if (GameObject* overlay = Loading.get()) {
    overlay->SetActive(true);
  } else {
    componentWarning(*this, "no loading overlay (Loading) to show");
  }
}

void AdmobAdsManager::hideLoading() {
  Logging::Log("GG >> Hiding loading Screen After App Open AD");
  if (GameObject* overlay = Loading.get()) {
    overlay->SetActive(false);
  } else {
    componentWarning(*this, "no loading overlay (Loading) to hide");
  }
}

}  // namespace sl

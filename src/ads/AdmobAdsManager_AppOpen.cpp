// AdmobAdsManager: app-open ads. One ad is kept in reserve, loaded from three tiers (a failed
// tier raises the next tier's event, whose LoadAppOpenAd requests it), and shown when the player
// comes back to the app, from the splash's game image, and by Velmo_LoadAppOpen.
//
// Every load result and presentation event is handled on the main thread (through the SDK's
// dispatcher): the object, its load time, the flags and the overlay are only touched there.
// Rules kept here beside the waterfall:
// - an ad 4 hours old or older is never shown: a show that finds one drops it and loads anew;
// - one full-screen ad at a time: a show while another full-screen ad is up returns at once;
// - the show sets ForeGroundedAD before it presents (the ad's own close comes back as a resume,
//   which must not show a second ad) and a failure to present clears it, so it never swallows
//   the player's next real return; the first resume after an app-open show ends its cover in
//   every scene, the first one included;
// - the loading overlay is hidden on every path that presents nothing, and at every dismissal.
#include <chrono>
#include <optional>

#include "ads/AdTiers.h"
#include "ads/AdmobAdsManager.h"
#include "analytics/AdmobGA_Helper.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/Logging.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/services/adsdk/LoadedFullScreenAd.h"
#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "shell/PreferenceManager.h"

namespace sl {

using Ev = AdmobGAEvents;
using namespace tiers;

namespace {

constexpr const char* kFormat = "appopen";
constexpr const char* kSuffix[] = {"_H_Ecpm", "_M_Ecpm", "_L_Ecpm"};

bool& aoFlag(int tier) {
  return tier == kHigh ? AdmobAdsManager::appOpen_High : tier == kMedium ? AdmobAdsManager::appOpen_Medium : AdmobAdsManager::appOpen_Low;
}
void setAoTier(int tier) { setOnly(AdmobAdsManager::appOpen_High, AdmobAdsManager::appOpen_Medium, AdmobAdsManager::appOpen_Low, tier); }
Ev ev(Ev high, int tier) { return static_cast<Ev>(static_cast<int>(high) + tier); }
std::string line(const char* step, int tier) { return std::string("GG >> Admob:aoad:") + step + kSuffix[tier]; }
bool switchedOn(bool canShowAppOpen) { return PlayerPrefs::GetInt("canShowAppOpen") != 0 && canShowAppOpen; }

}  // namespace

std::shared_ptr<AppOpenAd>& AdmobAdsManager::appOpenSlot(int tier) {
  return tier == kHigh ? appOpenAdHigh : tier == kMedium ? appOpenAdMedium : appOpenAdLow;
}

bool& AdmobAdsManager::appOpenLoaded(int tier) {
  return tier == kHigh ? appopenHighECPMLoaded : tier == kMedium ? appopenMediumECPMLoaded : appopenLowECPMLoaded;
}

bool AdmobAdsManager::IsAppOpenAdAvailable() const {
  const std::shared_ptr<AppOpenAd>& ad = appOpen_High ? appOpenAdHigh : appOpen_Medium ? appOpenAdMedium : appOpenAdLow;
  if (!ad) return false;
  const std::chrono::duration<double, std::ratio<3600>> age = Device::utcNow() - AppOpenAdloadTime;
  return age.count() < kAppOpenFreshHours;
}

void AdmobAdsManager::dropLoadingOverlay() {
  if (GameObject* overlay = Loading.get(); overlay && overlay->activeSelf()) overlay->SetActive(false);
}

// --- loading ---------------------------------------------------------------------------------------------

void AdmobAdsManager::LoadAppOpenAd() {
  if (!isAdmobInitialized || IsAppOpenAdAvailable() || aoAdStatus == AdLoadingStatus::Loading || !switchedOn(canShowAppOpen)) {
    Logging::Log("Returning from loading app open ad");
    return;
  }
  if (!reachable()) return;
  const std::string* units[] = {&ADMOB_ID->ADMOB_APPOPEN_AD_ID_HIGH_ECPM, &ADMOB_ID->ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM,
                                &ADMOB_ID->ADMOB_APPOPEN_AD_ID_LOW_ECPM};
  for (int tier = kHigh; tier <= kLow; ++tier) {
    if (!aoFlag(tier)) continue;
    if (tier == kHigh) {
      appOpenMediumECPM.subscribe(this, &AdmobAdsManager::LoadAppOpenAd);
      appOpenLowECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
    } else if (tier == kMedium) {
      appOpenMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
      appOpenLowECPM.subscribe(this, &AdmobAdsManager::LoadAppOpenAd);
    }
    Logging::Log(line("LoadRequest", tier));
    AdmobGA_Helper::GA_Log(ev(Ev::LoadAppOpenHighAd, tier));
    AppOpenAd::Load(*units[tier], ScreenOrientation::LandscapeLeft, newAdRequest(),
                    [this, tier, alive = std::weak_ptr<int>(alive_)](std::shared_ptr<AppOpenAd> ad, const AdError* error) {
                      std::optional<std::string> message, text;
                      if (error) message = error->message, text = error->toString();
                      AdNetwork::RunOnMainThread([this, tier, alive, ad, message, text] {
                        if (!alive.lock()) return;
                        if (message) Log::info("Failed to load the ad. (reason: " + *message + ")");
                        appOpenLoadCallback(tier, ad, text ? &*text : nullptr);
                      });
                    });
    break;  // exactly one flag is true
  }
  aoAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::appOpenLoadCallback(int tier, std::shared_ptr<AppOpenAd> ad, const std::string* failure) {
  if (!failure) {
    // The newest ad takes the tier's place at once (an expired one it replaces is dropped).
    std::shared_ptr<AppOpenAd>& slot = appOpenSlot(tier);
    if (slot && slot != ad) slot->Destroy();
    slot = std::move(ad);
    AppOpenAdloadTime = Device::utcNow();
  }
  if (!aoFlag(tier)) {
    // A result for a tier the flags have left: the request is over all the same, so a later
    // load is not refused as "in flight" for ever.
    if (aoAdStatus == AdLoadingStatus::Loading) aoAdStatus = AdLoadingStatus::NotLoaded;
    return;
  }
  if (!failure) {
    aoAdStatus = AdLoadingStatus::Loaded;
    Logging::Log(line("Loaded", tier));
    AdmobGA_Helper::GA_Log(ev(Ev::AppOpenAdLoadedHigh, tier));
    if (tier == kHigh) appOpenMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
    if (tier == kMedium) appOpenLowECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
    appOpenLoaded(tier) = true;
    setAoTier(tier);
    return;
  }
  aoAdStatus = AdLoadingStatus::NoInventory;
  Logging::Log(line("NoInventory", tier) + " :: " + *failure);
  AdmobGA_Helper::GA_Log(ev(Ev::AppOpenAdNoInventoryHigh, tier));
  if (tier == kHigh) {
    setAoTier(kMedium);
    if (!appOpenMediumECPM.empty()) appOpenMediumECPM.raise();
  } else if (tier == kMedium) {
    setAoTier(kLow);
    if (!appOpenLowECPM.empty()) appOpenLowECPM.raise();
  } else {
    setAoTier(kHigh);  // rests on high until the next request
  }
}

// --- showing ---------------------------------------------------------------------------------------------

void AdmobAdsManager::ShowAppOpenAd() {
  if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized || !reachable()) {
    dropLoadingOverlay();
    return;
  }
  if (isShowingAppOpenAd || fullScreenFormat() == kFormat || !switchedOn(canShowAppOpen)) {
    Logging::Log("GG >> Admob: App Open Fail");
    dropLoadingOverlay();
    return;
  }
  if (fullScreenAdUp()) {
    beginFullScreen(kFormat);  // writes why nothing is shown
    dropLoadingOverlay();
    return;
  }
  for (int tier = kHigh; tier <= kLow; ++tier) {
    std::shared_ptr<AppOpenAd>& ad = appOpenSlot(tier);
    if (!aoFlag(tier) || !appOpenLoaded(tier) || !ad) continue;
    const std::chrono::duration<double, std::ratio<3600>> age = Device::utcNow() - AppOpenAdloadTime;
    if (age.count() >= kAppOpenFreshHours) {
      Logging::Log(line("Expired", tier));
      ad->Destroy();
      ad.reset();
      appOpenLoaded(tier) = false;
      break;  // replaced below, never shown
    }
    Logging::Log(line("ShowCall", tier));
    AdmobGA_Helper::GA_Log(ev(Ev::ShowAppOpenAdHigh, tier));
    if (tier == kHigh) BindAppOpenEventsHighECPM();
    if (tier == kMedium) BindAppOpenEventsMediumECPM();
    if (tier == kLow) BindAppOpenEventsLowECPM();
    Logging::Log(line("WillDisplay", tier));
    ForeGroundedAD = true;
    appOpenCover_ = true;
    beginFullScreen(kFormat);
    ad->Show();
    return;
  }
  dropLoadingOverlay();
  LoadAppOpenAd();
}

void AdmobAdsManager::Velmo_LoadAppOpen() {
  if (appopenHighECPMLoaded || appopenMediumECPMLoaded || appopenLowECPMLoaded) {
    showLoading();
    ShowAppOpenAd();
    Logging::Log("Show App Open");
  } else {
    LoadAppOpenAd();
  }
}

void AdmobAdsManager::BindAppOpenEventsHighECPM() { bindAppOpenEvents(kHigh); }
void AdmobAdsManager::BindAppOpenEventsMediumECPM() { bindAppOpenEvents(kMedium); }
void AdmobAdsManager::BindAppOpenEventsLowECPM() { bindAppOpenEvents(kLow); }

// The five events of the tier's ad, each handed to the main thread (dismissed, failed to present,
// presented, impression, paid). An ad is shown at most once, so it is bound once.
void AdmobAdsManager::bindAppOpenEvents(int tier) {
  const std::shared_ptr<AppOpenAd>& ad = appOpenSlot(tier);
  if (!ad) return;
  const AppOpenAd* raw = ad.get();
  ad->OnAdDidDismissFullScreenContent += onMainThread([=, this] { HandleAppOpenAdDidDismissFullScreenContent(tier, raw); });
  ad->OnAdFailedToPresentFullScreenContent += [=, this](const AdError& e) {
    onMainThread([=, this, reason = e.message] { HandleAppOpenAdFailedToPresentFullScreenContent(tier, raw, reason); })();
  };
  ad->OnAdDidPresentFullScreenContent += onMainThread([=, this] { HandleAppOpenAdDidPresentFullScreenContent(tier, raw); });
  ad->OnAdDidRecordImpression += onMainThread([=, this] { HandleAppOpenAdDidRecordImpression(tier); });
  ad->OnPaidEvent += [=, this](const AdValue& v) { onMainThread([=, this] { HandleAppOpenPaidEvent(tier, v); })(); };
}

void AdmobAdsManager::HandleAppOpenAdDidDismissFullScreenContent(int tier, const AppOpenAd* ad) {
  Log::info("Closed app open ad");
  if (appOpenSlot(tier).get() == ad) appOpenSlot(tier).reset();
  isShowingAppOpenAd = false;
  AdmobGA_Helper::GA_Log(ev(Ev::AppOpenAdClosed_High_ECPM, tier));
  aoAdStatus = AdLoadingStatus::NotLoaded;
  endFullScreen(kFormat);
  dropLoadingOverlay();
  if (aoFlag(tier)) {
    if (tier == kHigh) appOpenMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
    if (tier == kMedium) appOpenLowECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
    appOpenLoaded(tier) = false;
    setAoTier(kHigh);
    Logging::Log(line("Closed", tier));
    const int scene = SceneManager::activeScene().buildIndex;
    if (scene < 2 || scene > 5) Log::info("GG >> Showing Small Banner After App Open Ad");
  }
  LoadAppOpenAd();
}

void AdmobAdsManager::HandleAppOpenAdFailedToPresentFullScreenContent(int tier, const AppOpenAd* ad, const std::string& reason) {
  Log::info("Failed to present the ad (reason: " + reason + ")");
  if (appOpenSlot(tier).get() == ad) appOpenSlot(tier).reset();
  AdmobGA_Helper::GA_Log(ev(Ev::AppOpenAdClosed_High_ECPM, tier));
  aoAdStatus = AdLoadingStatus::NotLoaded;
  // Nothing came on screen: no resume will follow from it, and the next one is the player's.
  ForeGroundedAD = false;
  appOpenCover_ = false;
  endFullScreen(kFormat);
  dropLoadingOverlay();
  if (aoFlag(tier)) {
    if (tier == kHigh) appOpenMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
    if (tier == kMedium) appOpenLowECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
    setAoTier(kHigh);
    Logging::Log(line("FailedToShow", tier));
  }
  LoadAppOpenAd();
}

void AdmobAdsManager::HandleAppOpenAdDidPresentFullScreenContent(int tier, const AppOpenAd*) {
  Log::info("Displayed app open ad");
  AdmobGA_Helper::GA_Log(ev(Ev::AppOpenAdDisplayedHigh, tier));
  Logging::Log(line("Displayed", tier));
  if (tier == kHigh) appOpenMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
  if (tier == kMedium) appOpenLowECPM.unsubscribe(this, &AdmobAdsManager::LoadAppOpenAd);
  isShowingAppOpenAd = true;
}

void AdmobAdsManager::HandleAppOpenAdDidRecordImpression(int) { Log::info("Recorded ad impression"); }

void AdmobAdsManager::HandleAppOpenPaidEvent(int, const AdValue& value) {
  Log::info("Received paid event. (currency: " + value.currencyCode + ", value: " + std::to_string(value.value));
}

// --- the return to the foreground -------------------------------------------------------------------------

void AdmobAdsManager::OnApplicationPause(bool paused) {
  if (paused) return;
  if (appOpenCover_) {
    // The app-open ad's own close: it shows nothing, wherever the player is now.
    appOpenCover_ = false;
    ForeGroundedAD = false;
    return;
  }
  if (SceneManager::activeScene().buildIndex == 0) return;
  if (ForeGroundedAD) {
    ForeGroundedAD = false;  // back from the manager's own interstitial or rewarded ad
    return;
  }
  if (appopenHighECPMLoaded || appopenMediumECPMLoaded || appopenLowECPMLoaded) {
    showLoading();
    ShowAppOpenAd();
    return;
  }
  LoadAppOpenAd();
}

// --- analytics ------------------------------------------------------------------------------------------------

void AdmobAdsManager::LogCustomEvent(const std::string& eventName) { AnalyticsEvents::LogCustomEvent(eventName); }

void AdmobAdsManager::Init_Firebase() { AnalyticsEvents::InitQuietly(); }

}  // namespace sl

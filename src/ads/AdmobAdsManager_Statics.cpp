// AdmobAdsManager: the ad state as the run summary lists it under "statics" (every status, tier
// flag and loaded flag, the full-screen guard and what the network has on screen), and the
// start-of-run values for tests that run several sessions in one process.
#include <nlohmann/json.hpp>

#include "ads/AdmobAdsManager.h"
#include "platform/engine/scene/StaticsRegistry.h"
#include "platform/services/adsdk/AdNetwork.h"

namespace sl {
namespace {

using M = AdmobAdsManager;

// One row serves both functions below: registerStatics publishes the key with the variable's
// address, and resetStatics writes start back through the same address.
struct Flag {
  const char* key;
  // Points at a static member, so it stays valid for the whole run, with or without a manager in
  // the scene.
  bool* value;
  bool start;
};
// In each group of three tier flags the high one starts true and the other two false; the loaded
// flags and interShowCheck start false. A new static flag needs a row here to be both listed and
// reset.
const Flag kFlags[] = {
    {"AdmobAdsManager.Interstitial_High", &M::Interstitial_High, true},
    {"AdmobAdsManager.Interstitial_Medium", &M::Interstitial_Medium, false},
    {"AdmobAdsManager.Interstitial_Low", &M::Interstitial_Low, false},
    {"AdmobAdsManager.Video_High_Ecpm", &M::Video_High_Ecpm, true},
    {"AdmobAdsManager.Video_Medium_Ecpm", &M::Video_Medium_Ecpm, false},
    {"AdmobAdsManager.Video_Low_Ecpm", &M::Video_Low_Ecpm, false},
    {"AdmobAdsManager.RewardVideo_High_ECPM", &M::RewardVideo_High_ECPM, true},
    {"AdmobAdsManager.RewardVideo_Medium_Ecpm", &M::RewardVideo_Medium_Ecpm, false},
    {"AdmobAdsManager.RewardVideo_Low_Ecpm", &M::RewardVideo_Low_Ecpm, false},
    {"AdmobAdsManager.RewardInterstitial_High_ECPM", &M::RewardInterstitial_High_ECPM, true},
    {"AdmobAdsManager.RewardInterstitial_Medium_Ecpm", &M::RewardInterstitial_Medium_Ecpm, false},
    {"AdmobAdsManager.RewardInterstitial_Low_Ecpm", &M::RewardInterstitial_Low_Ecpm, false},
    {"AdmobAdsManager.appOpen_High", &M::appOpen_High, true},
    {"AdmobAdsManager.appOpen_Medium", &M::appOpen_Medium, false},
    {"AdmobAdsManager.appOpen_Low", &M::appOpen_Low, false},
    {"AdmobAdsManager.SmallBanner_High_Ecpm", &M::SmallBanner_High_Ecpm, true},
    {"AdmobAdsManager.SmallBanner_Medium_Ecpm", &M::SmallBanner_Medium_Ecpm, false},
    {"AdmobAdsManager.SmallBanner_LowEcpm", &M::SmallBanner_LowEcpm, false},
    {"AdmobAdsManager.smallAdaptiveBanner_High_Ecpm", &M::smallAdaptiveBanner_High_Ecpm, true},
    {"AdmobAdsManager.SmallAdaptiveBanner_Medium_Ecpm", &M::SmallAdaptiveBanner_Medium_Ecpm, false},
    {"AdmobAdsManager.SmallAdaptiveBanner_Low_Ecpm", &M::SmallAdaptiveBanner_Low_Ecpm, false},
    {"AdmobAdsManager.SmallSmartBanner_High_Ecpm", &M::SmallSmartBanner_High_Ecpm, true},
    {"AdmobAdsManager.SmallSmartBanner_Medium_Ecpm", &M::SmallSmartBanner_Medium_Ecpm, false},
    {"AdmobAdsManager.SmallSmartBanner_Low_Ecpm", &M::SmallSmartBanner_Low_Ecpm, false},
    {"AdmobAdsManager.MediumBanner_High_Ecpm", &M::MediumBanner_High_Ecpm, true},
    {"AdmobAdsManager.MediumBanner_Medium_Ecpm", &M::MediumBanner_Medium_Ecpm, false},
    {"AdmobAdsManager.MediumBanner_Low_Ecpm", &M::MediumBanner_Low_Ecpm, false},
    {"AdmobAdsManager.isSmallBannerLoaded", &M::isSmallBannerLoaded, false},
    {"AdmobAdsManager.isMediumBannerLoaded", &M::isMediumBannerLoaded, false},
    {"AdmobAdsManager.interShowCheck", &M::interShowCheck, false},
};

// Has no start column because resetStatics puts every status back to NotLoaded.
struct Status {
  const char* key;
  AdLoadingStatus* value;
};
// The keys say MediationHandler because that base class declares these statics; M reaches the same
// single copies through inheritance.
const Status kStatuses[] = {
    {"MediationHandler.iAdStatus", &M::iAdStatus},
    {"MediationHandler.smallBannerStatus", &M::smallBannerStatus},
    {"MediationHandler.smallAdaptiveBannerStatus", &M::smallAdaptiveBannerStatus},
    {"MediationHandler.smallSmartBannerStatus", &M::smallSmartBannerStatus},
    {"MediationHandler.mediumBannerStatus", &M::mediumBannerStatus},
    {"MediationHandler.vAdStatus", &M::vAdStatus},
    {"MediationHandler.rAdStatus", &M::rAdStatus},
    {"MediationHandler.riAdStatus", &M::riAdStatus},
    {"MediationHandler.aoAdStatus", &M::aoAdStatus},
};

// These are only cleared on reset and never listed in the summary. Each of the nine formats has
// two entries, one for medium and one for low.
TierEvent* const kEvents[] = {
    &M::mediumECPM, &M::lowEcpm, &M::videomediumEcpm, &M::videoLowEcpm, &M::RewardVideoMediumECPM,
    &M::RewardVideoLowECPM, &M::RewardInterstitialMediumECPM, &M::RewardInterstitialLowECPM, &M::appOpenMediumECPM,
    &M::appOpenLowECPM, &M::SmallBannerMediumECPM, &M::SmallBannerLowEcpm, &M::SmallAdaptivebannerMediumEcpm,
    &M::SmallAdaptivebannerLowEcpm, &M::SmallsmartBannermediumEcpm, &M::SmallsmartBannerLowEcpm,
    &M::MediumbannerMediumEcpm, &M::MediumbannerLowEcpm,
};

}  // namespace

// Needs no manager to exist: the flags and statuses are statics, and the callbacks look up
// anything else when they are called.
void AdmobAdsManager::registerStatics() {
  for (const Flag& f : kFlags) StaticsRegistry::add(f.key, f.value);
  for (const Status& s : kStatuses) {
    // The lambda captures a copy of this pointer, so it keeps nothing of the loop and reads the
    // status as it stands at the time of the call.
    AdLoadingStatus* value = s.value;
    StaticsRegistry::add(s.key, [value] { return nlohmann::json(toString(*value)); });
  }
  StaticsRegistry::add("AdmobAdsManager.fullScreenAd", [] {
    // Looked up on every call, so the entry follows whichever manager is current; with no manager,
    // or no full-screen ad up, the value is JSON null.
    AdmobAdsManager* m = Instance.get();
    return m && m->fullScreenAdUp() ? nlohmann::json(m->fullScreenFormat()) : nlohmann::json(nullptr);
  });
  // What a player sees of the ads: the full-screen ad up and every banner drawn.
  StaticsRegistry::add("AdNetwork.onScreen", [] {
    // Asks the network itself rather than the manager, so the summary can show both views side by
    // side.
    const auto ad = AdNetwork::instance().onScreen();
    return ad ? nlohmann::json{{"format", ad->format}, {"unit", ad->unit}} : nlohmann::json(nullptr);
  });
  StaticsRegistry::add("AdNetwork.banners", [] {
    // Starts as an explicit array so that no drawn banners gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    // A banner must be both visible and loaded to count: one shown before its load finishes, or
    // loaded but hidden, is left out.
    for (const BannerState& b : AdNetwork::instance().banners())
      if (b.visible && b.loaded)
        list.push_back({{"unit", b.unit}, {"kind", b.size.kind()}, {"position", toString(b.position)}});
    return list;
  });
}

// Resets the class statics only; it makes no call to AdNetwork, so whatever the network holds is
// not changed from here.
void AdmobAdsManager::resetStatics() {
  // Whatever tier a format had reached is forgotten: Interstitial_High false and
  // Interstitial_Medium true, for example, go back to true and false.
  for (const Flag& f : kFlags) *f.value = f.start;
  for (const Status& s : kStatuses) *s.value = AdLoadingStatus::NotLoaded;
  for (TierEvent* e : kEvents) e->clear();
  NotifyReward = {};
  // Drops the pointer to the manager without destroying it; until it is set again, the
  // fullScreenAd entry reports null.
  Instance = nullptr;
  consentProvider = {};
}

}  // namespace sl

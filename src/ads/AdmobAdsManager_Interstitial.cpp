// AdmobAdsManager: interstitial and video interstitial. Both serve from three tiers; a failed
// tier raises the next tier's event, whose LoadInterstitial / LoadVideo requests that tier. A
// closed interstitial gets a fresh object and the flags go back to high; video keeps its flags
// (they only move down) and renews the closed tier's object.
#include "ads/AdTiers.h"
#include "ads/AdmobAdsManager.h"
#include "analytics/AdmobGA_Helper.h"
#include "analytics/Logging.h"
#include "platform/services/adsdk/InterstitialAd.h"
#include "shell/Constantss.h"
#include "shell/PreferenceManager.h"

namespace sl {

using Ev = AdmobGAEvents;
using namespace tiers;

namespace {

// Any tier other than kHigh or kMedium falls through to the low flag, a negative one included. The
// handlers pass the tier that was fixed when their ad object was made, not the tier that is
// current when the event arrives.
bool& iFlag(int tier) {
  return tier == kHigh ? AdmobAdsManager::Interstitial_High
         : tier == kMedium ? AdmobAdsManager::Interstitial_Medium
                           : AdmobAdsManager::Interstitial_Low;
}
bool& vFlag(int tier) {
  return tier == kHigh ? AdmobAdsManager::Video_High_Ecpm
         : tier == kMedium ? AdmobAdsManager::Video_Medium_Ecpm
                           : AdmobAdsManager::Video_Low_Ecpm;
}
// The tier is not stored as a number; it is worked out from the three static flags each time. A
// negative result means that no tier is selected, and callers must test for it before they use the
// tier as an array index.
int iTier() { return current(AdmobAdsManager::Interstitial_High, AdmobAdsManager::Interstitial_Medium, AdmobAdsManager::Interstitial_Low); }
int vTier() { return current(AdmobAdsManager::Video_High_Ecpm, AdmobAdsManager::Video_Medium_Ecpm, AdmobAdsManager::Video_Low_Ecpm); }
// LoadInterstitial and ShowInterstitial choose their unit through iTier, so this call is what
// moves the whole format to another tier.
void setITier(int tier) { setOnly(AdmobAdsManager::Interstitial_High, AdmobAdsManager::Interstitial_Medium, AdmobAdsManager::Interstitial_Low, tier); }
void setVTier(int tier) { setOnly(AdmobAdsManager::Video_High_Ecpm, AdmobAdsManager::Video_Medium_Ecpm, AdmobAdsManager::Video_Low_Ecpm, tier); }
// Relies on AdmobGAEvents listing the high, medium and low variants of an event next to each other
// in that order. With the tiers numbered 0, 1 and 2, as the arrays here index them, kLow turns the
// high event into the one two places after it. An enumerator put in between would make medium and
// low report the wrong event.
Ev ev(Ev high, int tier) { return static_cast<Ev>(static_cast<int>(high) + tier); }

}  // namespace

// Returns the member itself and not a copy, so HandleOnAdClosed can put a new object in place by
// assigning to the result.
std::shared_ptr<InterstitialAd>& AdmobAdsManager::interstitialSlot(int tier) {
  return tier == kHigh ? interstitial : tier == kMedium ? interstitial2 : interstitial3;
}
std::shared_ptr<InterstitialAd>& AdmobAdsManager::videoSlot(int tier) {
  return tier == kHigh ? videoAd : tier == kMedium ? videoAd2 : videoAd3;
}

// A new object for the tier's unit, its four handlers subscribed once. Each handler hands its
// work to the main thread, where it acts only if the object still holds its slot.
std::shared_ptr<InterstitialAd> AdmobAdsManager::makeInterstitial(int tier) {
  // Pointers avoid copying the three unit strings when only one is used. The order has to match
  // the tier numbers, and ADMOB_ID has to be set before any ad is made, because all three entries
  // are taken from it.
  const std::string* units[] = {&ADMOB_ID->ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &ADMOB_ID->ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
                                &ADMOB_ID->ADMOB_INTERTITIAL_AD_ID_LOW_ECPM};
  auto ad = InterstitialAd::Create(*units[tier]);
  // The handlers compare this address and never dereference it. Capturing the shared_ptr instead
  // would let the ad own handlers that own the ad, and it would never be freed.
  const InterstitialAd* raw = ad.get();
  // Evaluated when the work runs on the main thread, not when the event is raised, so an event
  // still queued from an object that was replaced meanwhile is dropped. The local name hides the
  // function of the same name that iTier calls.
  auto current = [this, tier, raw] { return interstitialSlot(tier).get() == raw; };
  ad->OnAdLoaded += onMainThread([=, this] { if (current()) HandleOnAdLoaded(tier); });
  ad->OnAdFailedToLoad += [=, this](const AdError& e) {
    // The error comes in by reference, so its text is copied out before the hop and not read
    // afterwards. The trailing call runs the wrapper at once, because this handler takes an
    // argument that the wrapped work does not.
    onMainThread([=, this, text = e.toString()] { if (current()) HandleOnAdFailedToLoad(tier, text); })();
  };
  ad->OnAdOpening += onMainThread([=, this] { if (current()) HandleOnAdOpened(tier); });
  ad->OnAdFailedToShow += [=, this](const AdError& e) {
    onMainThread([=, this, text = e.toString()] { if (current()) HandleOnAdFailedToShow(tier, text); })();
  };
  ad->OnAdClosed += onMainThread([=, this] { if (current()) HandleOnAdClosed(tier); });
  return ad;
}

// The same wiring as makeInterstitial, on the same ad class, but tied to videoSlot and the Video_
// handlers. A change to the hand-over in one of the two usually belongs in the other as well.
std::shared_ptr<InterstitialAd> AdmobAdsManager::makeVideo(int tier) {
  const std::string* units[] = {&ADMOB_ID->ADMOB_VIDEO_AD_ID_HIGH_ECPM, &ADMOB_ID->ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
                                &ADMOB_ID->ADMOB_VIDEO_AD_ID_LOW_ECPM};
  auto ad = InterstitialAd::Create(*units[tier], "video");
  const InterstitialAd* raw = ad.get();
  auto current = [this, tier, raw] { return videoSlot(tier).get() == raw; };
  ad->OnAdLoaded += onMainThread([=, this] { if (current()) Video_HandleOnAdLoaded(tier); });
  ad->OnAdFailedToLoad += [=, this](const AdError& e) {
    onMainThread([=, this, text = e.toString()] { if (current()) Video_HandleOnAdFailedToLoad(tier, text); })();
  };
  ad->OnAdOpening += onMainThread([=, this] { if (current()) Video_HandleOnAdOpened(tier); });
  ad->OnAdFailedToShow += [=, this](const AdError& e) {
    onMainThread([=, this, text = e.toString()] { if (current()) Video_HandleOnAdFailedToShow(tier, text); })();
  };
  ad->OnAdClosed += onMainThread([=, this] { if (current()) Video_HandleOnAdClosed(tier); });
  return ad;
}

// --- interstitial ---------------------------------------------------------------------------------------

bool AdmobAdsManager::IsInterstitialAdReady() {
  const int tier = iTier();
  // Only the current tier is asked: with the flags on medium, a loaded object in the high slot
  // does not count as ready. With no tier selected the low slot is asked instead, which keeps the
  // lookup valid for a negative tier.
  const auto& ad = interstitialSlot(tier < 0 ? kLow : tier);
  return ad && ad->IsLoaded();
}

// Serves both as the entry for callers and as the handler of the tier events. If high has no ad,
// HandleOnAdFailedToLoad moves the flags to medium and raises mediumECPM; this method then runs
// again, finds medium through iTier, subscribes to lowEcpm and requests the medium unit.
void AdmobAdsManager::LoadInterstitial() {
  if (!passesLoadGuard(IsInterstitialAdReady(), iAdStatus, true)) return;
  const int tier = iTier();
  if (tier < 0) return;
  static const char* const kLines[] = {"GG >> Admob:iad:LoadRequest_H_Ecpm", "GG >> Admob:iad:LoadRequest_M_Ecpm",
                                       "GG >> Admob:iad:LoadRequest_L_Ecpm"};
  Logging::Log(kLines[tier]);
  // Subscribed before LoadAd, because the failure handler raises the next tier's event only if
  // somebody listens. The low tier subscribes to nothing, as there is no tier after it.
  if (tier == kHigh) mediumECPM.subscribe(this, &AdmobAdsManager::LoadInterstitial);
  if (tier == kMedium) lowEcpm.subscribe(this, &AdmobAdsManager::LoadInterstitial);
  AdmobGA_Helper::GA_Log(ev(Ev::LoadInterstitialHighAd, tier));
  if (auto& ad = interstitialSlot(tier)) ad->LoadAd(newAdRequest());
  iAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::HandleOnAdLoaded(int tier) {
  // A result for a tier whose flag is down is ignored completely, so it cannot change the status
  // that belongs to the tier now in use.
  if (!iFlag(tier)) return;
  static const char* const kLines[] = {"GG >> Admob:iad:Loaded_H_Ecpm", "GG >> Admob:iad:Loaded_M_Ecpm",
                                       "GG >> Admob:iad:Loaded_L_Ecpm"};
  iAdStatus = AdLoadingStatus::Loaded;
  Logging::Log(kLines[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::InterstitialAdLoadedHigh, tier));
  // The tier has its ad, so the fallback that this tier's load had armed is taken away again.
  if (tier == kHigh) mediumECPM.unsubscribe(this, &AdmobAdsManager::LoadInterstitial);
  if (tier == kMedium) lowEcpm.unsubscribe(this, &AdmobAdsManager::LoadInterstitial);
  setITier(tier);
}

// Moves the waterfall one step down. Status and flags must both change before the raise, since the
// raise runs LoadInterstitial, which passes iAdStatus to its guard and picks its unit from the
// flags. Raised earlier, it would request the tier that has just failed.
void AdmobAdsManager::HandleOnAdFailedToLoad(int tier, const std::string& failure) {
  if (!iFlag(tier)) return;
  static const char* const kLines[] = {"GG >> Admob:iad:NoInventory_H_Ecpm :: ", "GG >> Admob:iad:NoInventory_M_Ecpm :: ",
                                       "GG >> Admob:iad:NoInventory_L_Ecpm :: "};
  iAdStatus = AdLoadingStatus::NoInventory;
  Logging::Log(kLines[tier] + failure);
  AdmobGA_Helper::GA_Log(ev(Ev::InterstitialAdNoInventoryHigh, tier));
  if (tier == kHigh) {
    setITier(kMedium);
    // Without a subscriber the flags still stay on medium, so the next LoadInterstitial call
    // starts there.
    if (!mediumECPM.empty()) mediumECPM.raise();
  } else if (tier == kMedium) {
    setITier(kLow);
    if (!lowEcpm.empty()) lowEcpm.raise();
  } else {
    setITier(kHigh);  // the waterfall rests until the next LoadInterstitial
  }
}

void AdmobAdsManager::HandleOnAdOpened(int tier) {
  static const char* const kLines[] = {"GG >> Admob:iad:Displayed_H_Ecpm", "GG >> Admob:iad:Displayed_M_Ecpm",
                                       "GG >> Admob:iad:Displayed_L_Ecpm"};
  // The status and isAdPlaying are set before the flag test, so they are right even when the tier
  // has been moved since the show. The test guards only the reporting and the unsubscribing, and
  // the low tier skips it.
  iAdStatus = AdLoadingStatus::NotLoaded;
  Constantss::isAdPlaying = true;
  if (tier != kLow && !iFlag(tier)) return;
  AdmobGA_Helper::GA_Log(ev(Ev::InterstitialAdDisplayedHigh, tier));
  Logging::Log(kLines[tier]);
  if (tier == kHigh) mediumECPM.unsubscribe(this, &AdmobAdsManager::LoadInterstitial);
  if (tier == kMedium) lowEcpm.unsubscribe(this, &AdmobAdsManager::LoadInterstitial);
}

// Unlike a close, this keeps the object in its slot and leaves the flags where they are, so a
// later LoadInterstitial works on the same tier.
void AdmobAdsManager::HandleOnAdFailedToShow(int tier, const std::string& failure) {
  // Not ready any more (the object was used up) and no longer on screen: the next load asks
  // again, and the next real return to the app is not taken for this ad's close.
  iAdStatus = AdLoadingStatus::NotLoaded;
  ForeGroundedAD = false;
  endFullScreen("interstitial");
  Logging::Log("GG >> Admob:iad:FailedToShow :: " + failure);
}

void AdmobAdsManager::HandleOnAdClosed(int tier) {
  static const char* const kLines[] = {"GG >> Admob:iad:Closed_H_Ecpm", "GG >> Admob:iad:Closed_M_Ecpm",
                                       "GG >> Admob:iad:Closed_L_Ecpm"};
  AdmobGA_Helper::GA_Log(ev(Ev::InterstitialAdClosed_High_ECPM, tier));
  Constantss::isAdPlaying = false;
  iAdStatus = AdLoadingStatus::NotLoaded;
  endFullScreen("interstitial");
  // The steps above release the full-screen state and must run for every close that gets here.
  // Only the renewal of the object and the return to the high tier depend on the flag.
  if (!iFlag(tier)) return;
  // Destroy comes first because the assignment below drops the slot's reference to the old object.
  // From then on, events of the old object no longer match the slot.
  interstitialSlot(tier)->Destroy();
  interstitialSlot(tier) = makeInterstitial(tier);
  if (tier == kHigh) mediumECPM.unsubscribe(this, &AdmobAdsManager::LoadInterstitial);
  if (tier == kMedium) lowEcpm.unsubscribe(this, &AdmobAdsManager::LoadInterstitial);
  // No request is made here. The next LoadInterstitial call starts again at high, even if the ad
  // just closed came from the low unit.
  setITier(kHigh);
  Logging::Log(kLines[tier]);
}

void AdmobAdsManager::ShowInterstitial() {
  if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized) return;
  if (fullScreenAdUp()) {
    beginFullScreen("interstitial");  // writes why nothing is shown
    return;
  }
  const int tier = iTier();
  if (tier < 0) return;
  // Being offline changes only what is logged and reported. An ad that was loaded earlier is still
  // shown.
  if (reachable()) {
    static const char* const kShow[] = {"GG >> Admob:iad:ShowCall_H_Ecpm", "GG >> Admob:iad:ShowCall_M_Ecmp",
                                        "GG >> Admob:iad:ShowCall_L_Ecmp"};
    Logging::Log(kShow[tier]);
    AdmobGA_Helper::GA_Log(ev(Ev::ShowInterstitialAdHigh, tier));
  } else {
    Logging::Log("GG >> Admob:iad:ShowCall:Offline");
    AdmobGA_Helper::GA_Log(Ev::InterstialOffline);
  }
  const auto& ad = interstitialSlot(tier);
  // The show call has been reported by now, but without a loaded ad nothing else happens: no
  // full-screen state is taken and no load is started.
  if (!ad || !ad->IsLoaded()) return;
  static const char* const kDisplay[] = {"GG >> Admob:iad:WillDisplay", "GG >> Admob:iad:WillDisplay_M_Ecpm",
                                         "GG >> Admob:iad:WillDisplay"};
  Logging::Log(kDisplay[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::InterstitialAdWillDisplayHigh, tier));
  // Both marks are set before Show, because HandleOnAdFailedToShow takes them back. Set
  // afterwards, they could overwrite the clean-up of a show that failed at once.
  ForeGroundedAD = true;
  beginFullScreen("interstitial");
  ad->Show();
  interShowCheck = true;
}

// --- video interstitial ------------------------------------------------------------------------------------

bool AdmobAdsManager::IsVideoAdReady() {
  const int tier = vTier();
  const auto& ad = videoSlot(tier < 0 ? kLow : tier);
  return ad && ad->IsLoaded();
}

// Follows the same steps as LoadInterstitial with its own status and events, but the starting tier
// differs over time. If high fails once and medium loads, the flags stay on medium after that ad
// closes, and the next call requests medium and not high.
void AdmobAdsManager::LoadVideo() {
  if (!passesLoadGuard(IsVideoAdReady(), vAdStatus, true)) return;
  const int tier = vTier();
  if (tier < 0) return;
  static const char* const kLines[] = {"GG >> Admob:vad:LoadRequest_H_ECPM", "GG >> Admob:vad:LoadRequest_M_ECPM",
                                       "GG >> Admob:vad:LoadRequest_L_ECPM"};
  Logging::Log(kLines[tier]);
  if (tier == kHigh) videomediumEcpm.subscribe(this, &AdmobAdsManager::LoadVideo);
  if (tier == kMedium) videoLowEcpm.subscribe(this, &AdmobAdsManager::LoadVideo);
  AdmobGA_Helper::GA_Log(ev(Ev::LoadVideoAd_High_ECPM, tier));
  if (auto& ad = videoSlot(tier)) ad->LoadAd(newAdRequest());
  vAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::Video_HandleOnAdLoaded(int tier) {
  // Only the high tier is tested against its flag; a medium or low load is accepted whatever the
  // flags say. The flags need no update, since a load leaves them on the tier that was requested.
  if (tier == kHigh && !Video_High_Ecpm) return;
  vAdStatus = AdLoadingStatus::Loaded;
  Logging::Log("GG >> Admob:vad:Loaded");
  AdmobGA_Helper::GA_Log(ev(Ev::VideoAdLoaded_H_ECPM, tier));
  if (tier == kHigh) videomediumEcpm.unsubscribe(this, &AdmobAdsManager::LoadVideo);
  if (tier == kMedium) videoLowEcpm.unsubscribe(this, &AdmobAdsManager::LoadVideo);
}

void AdmobAdsManager::Video_HandleOnAdFailedToLoad(int tier, const std::string& failure) {
  // The low tier is let through without a test because it has no further step: its failure only
  // records the status and reports it.
  if (tier != kLow && !vFlag(tier)) return;
  vAdStatus = AdLoadingStatus::NoInventory;
  Logging::Log("GG >> Admob:vad:NoInventory :: " + failure);
  AdmobGA_Helper::GA_Log(ev(Ev::VideoAdNoInventory_H_ECPM, tier));
  if (tier == kHigh) {
    // The flag moves before the raise, because LoadVideo reads it to choose the unit it requests.
    setVTier(kMedium);
    if (!videomediumEcpm.empty()) videomediumEcpm.raise();
  } else if (tier == kMedium) {
    setVTier(kLow);
    if (!videoLowEcpm.empty()) videoLowEcpm.raise();
  }  // a failed low tier keeps the flags on low: later requests go to the low unit
}

void AdmobAdsManager::Video_HandleOnAdOpened(int tier) {
  // A high video whose flag is down changes nothing here, not even isAdPlaying, whereas
  // HandleOnAdOpened sets that before its own test.
  if (tier == kHigh && !Video_High_Ecpm) return;
  vAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(tier == kHigh ? "GG >> Admob:vad:Displayed_H_ECPM" : "GG >> Admob:vad:Displayed");
  AdmobGA_Helper::GA_Log(ev(Ev::VideoAdDisplayed_H_ECPM, tier));
  Constantss::isAdPlaying = true;
}

void AdmobAdsManager::Video_HandleOnAdFailedToShow(int tier, const std::string& failure) {
  // Takes back what ShowVideo set up before calling Show. The object and the tier are kept, so the
  // next LoadVideo asks the same slot.
  vAdStatus = AdLoadingStatus::NotLoaded;
  ForeGroundedAD = false;
  endFullScreen("video");
  Logging::Log("GG >> Admob:vad:FailedToShow :: " + failure);
}

void AdmobAdsManager::Video_HandleOnAdClosed(int tier) {
  // The renewal depends on the flag, but the lines after this block do not: the status,
  // isAdPlaying and the full-screen state are released on every close.
  if (tier == kLow || vFlag(tier)) {
    videoSlot(tier)->Destroy();
    videoSlot(tier) = makeVideo(tier);
    if (tier == kHigh) videomediumEcpm.unsubscribe(this, &AdmobAdsManager::LoadVideo);
    if (tier == kMedium) videoLowEcpm.unsubscribe(this, &AdmobAdsManager::LoadVideo);
  }
  vAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log("GG >> Admob:vad:Closed");
  AdmobGA_Helper::GA_Log(ev(Ev::VideoAdClosed_High_ECPM, tier));
  Constantss::isAdPlaying = false;
  endFullScreen("video");
}

void AdmobAdsManager::ShowVideo() {
  if (fullScreenAdUp()) {
    beginFullScreen("video");  // writes why nothing is shown
    return;
  }
  // The tier test has to come before the arrays below, which a negative tier would index out of
  // range.
  const int tier = vTier();
  if (tier < 0) return;
  static const char* const kShow[] = {"GG >> Admob:vad:ShowCall_H_Ecpm", "GG >> Admob:vad:ShowCall_M_Ecpm",
                                      "GG >> Admob:vad:ShowCall_L_Ecpm"};
  Logging::Log(kShow[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::ShowVideoAd_H_ECPM, tier));
  const auto& ad = videoSlot(tier);
  if (!ad || !ad->IsLoaded()) return;
  static const char* const kDisplay[] = {"GG >> Admob:vad:WillDisplay", "GG >> Admob:vad:WillDisplay_M_Ecpm",
                                         "GG >> Admob:vad:WillDisplay_L_Ecpm"};
  Logging::Log(kDisplay[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::VideoAdWillDisplay_H_ECPM, tier));
  // The video covers the app like the other full-screen formats, so its close must not be
  // taken for the player's return to the game (which would show an app-open ad on top).
  ForeGroundedAD = true;
  beginFullScreen("video");
  ad->Show();
}

}  // namespace sl

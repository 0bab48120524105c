// AdmobAdsManager: rewarded video and rewarded interstitial. The caller of a show passes the
// reward (NotifyReward); it is paid once: a rewarded video when the network reports the reward
// earned, a rewarded interstitial at its dismissal and only if the reward was earned. A payment
// clears NotifyReward, and a reward whose target left with its scene pays nothing.
#include <fmt/format.h>

#include "ads/AdTiers.h"
#include "ads/AdmobAdsManager.h"
#include "analytics/AdmobGA_Helper.h"
#include "analytics/Logging.h"
#include "platform/services/adsdk/LoadedFullScreenAd.h"
#include "platform/services/adsdk/RewardedAd.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"

namespace sl {

using Ev = AdmobGAEvents;
using namespace tiers;

namespace {

using M = AdmobAdsManager;
// These accessors mirror the ones for the interstitials, with one set of flags for each rewarded
// format. The two formats never share a tier, so one can rest on low while the other starts at
// high.
bool& rFlag(int tier) {
  return tier == kHigh ? M::RewardVideo_High_ECPM : tier == kMedium ? M::RewardVideo_Medium_Ecpm : M::RewardVideo_Low_Ecpm;
}
bool& riFlag(int tier) {
  return tier == kHigh ? M::RewardInterstitial_High_ECPM
         : tier == kMedium ? M::RewardInterstitial_Medium_Ecpm
                           : M::RewardInterstitial_Low_Ecpm;
}
// As with the interstitials, a negative result stands for no selected tier, and the load and show
// methods leave before they index anything with it.
int rTier() { return current(M::RewardVideo_High_ECPM, M::RewardVideo_Medium_Ecpm, M::RewardVideo_Low_Ecpm); }
int riTier() { return current(M::RewardInterstitial_High_ECPM, M::RewardInterstitial_Medium_Ecpm, M::RewardInterstitial_Low_Ecpm); }
void setRTier(int tier) { setOnly(M::RewardVideo_High_ECPM, M::RewardVideo_Medium_Ecpm, M::RewardVideo_Low_Ecpm, tier); }
void setRiTier(int tier) {
  setOnly(M::RewardInterstitial_High_ECPM, M::RewardInterstitial_Medium_Ecpm, M::RewardInterstitial_Low_Ecpm, tier);
}
// Needs the high, medium and low enumerators of each event to be neighbours in AdmobGAEvents,
// because the tier is simply added to the high one.
Ev ev(Ev high, int tier) { return static_cast<Ev>(static_cast<int>(high) + tier); }

}  // namespace

// --- rewarded video ----------------------------------------------------------------------------------------

std::shared_ptr<RewardedAd>& AdmobAdsManager::rewardedSlot(int tier) {
  return tier == kHigh ? rewardBasedVideoHighEcpm : tier == kMedium ? rewardBasedVideoMediumEcpm : rewardBasedVideoLowEcpm;
}

// The handlers are bound to one object and one tier for good, so a new object is needed whenever a
// slot is renewed. They hold the plain address for comparison only, which avoids a cycle of ad and
// handlers keeping each other alive.
std::shared_ptr<RewardedAd> AdmobAdsManager::makeRewarded(int tier) {
  const std::string* units[] = {&ADMOB_ID->ADMOB_REWARDED_AD_ID_High_ECPM, &ADMOB_ID->ADMOB_REWARDED_AD_ID_Medium_ECPM,
                                &ADMOB_ID->ADMOB_REWARDED_AD_ID_Low_ECPM};
  if (tier == kMedium) Logging::Log("GG >>BindRewarded2");
  auto ad = RewardedAd::Create(*units[tier]);
  const RewardedAd* raw = ad.get();
  auto current = [this, tier, raw] { return rewardedSlot(tier).get() == raw; };
  ad->OnAdLoaded += onMainThread([=, this] { if (current()) HandleRewardBasedVideoLoaded(tier); });
  ad->OnAdFailedToLoad += [=, this](const AdError& e) {
    onMainThread([=, this, text = e.toString()] { if (current()) HandleRewardBasedVideoFailedToLoad(tier, text); })();
  };
  ad->OnAdOpening += onMainThread([=, this] { if (current()) HandleRewardBasedVideoOpened(tier); });
  ad->OnAdFailedToShow += [=, this](const AdError& e) {
    onMainThread([=, this, text = e.toString()] { if (current()) HandleRewardedAdFailedToShow(tier, text); })();
  };
  // The reward passed by the network is ignored; what the player gets is decided by the delegate
  // in NotifyReward. This event has to reach the main thread before the close, because the close
  // empties NotifyReward.
  ad->OnUserEarnedReward += [=, this](const Reward&) {
    onMainThread([=, this] { if (current()) HandleRewardBasedVideoRewarded(tier); })();
  };
  ad->OnAdClosed += onMainThread([=, this] { if (current()) HandleRewardBasedVideoClosed(tier); });
  return ad;
}

bool AdmobAdsManager::IsRewardedAdReady() {
  const int tier = rTier();
  // Asks the current tier only, or the low slot when no tier is selected.
  // IsRewardedInterstitialAdReady differs here and looks at all three.
  const auto& ad = rewardedSlot(tier < 0 ? kLow : tier);
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
  if (!passesLoadGuard(IsRewardedAdReady(), rAdStatus, false)) return;
  const int tier = rTier();
  if (tier < 0) return;
  static const char* const kLines[] = {"GG >> Admob:rad:LoadRequest_H_Ecpm", "GG >> Admob:rad:LoadRequest_M_Ecpm",
                                       "GG >> Admob:rad:LoadRequest_L_Ecpm"};
  // Keeps one fallback armed at a time: high listens for the medium event, medium for the low
  // event, and the low tier changes nothing. When medium is reached through
  // RewardVideoMediumECPM.raise(), the handler being run is removed from that same event, so the
  // event type has to allow removal during a raise.
  if (tier == kHigh) {
    RewardVideoMediumECPM.subscribe(this, &AdmobAdsManager::LoadRewardedVideo);
    RewardVideoLowECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  } else if (tier == kMedium) {
    RewardVideoMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
    RewardVideoLowECPM.subscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  }
  Logging::Log(kLines[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::LoadRewardedAd_H_Ecpm, tier));
  if (auto& ad = rewardedSlot(tier)) ad->LoadAd(newAdRequest());
  rAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::HandleRewardBasedVideoLoaded(int tier) {
  // The flag is tested before anything is touched, so a late result for a tier that is no longer
  // selected leaves status and subscriptions alone.
  if (!rFlag(tier)) return;
  static const char* const kLines[] = {"GG >> Admob:rad:Loaded_H_Ecpm", "GG >> Admob:rad:Loaded_M_Ecpm",
                                       "GG >> Admob:rad:Loaded_L_Ecpm"};
  if (tier == kHigh) RewardVideoMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  if (tier == kMedium) RewardVideoLowECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  rAdStatus = AdLoadingStatus::Loaded;
  Logging::Log(kLines[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedAdLoaded_H_Ecpm, tier));
  setRTier(tier);
}

// A run with no ads makes three requests and stops. High fails, the flags go to medium and the
// raise requests medium; medium fails and the same happens for low; low fails and the flags return
// to high without a raise. Raising there too would turn the waterfall into an endless loop.
void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad(int tier, const std::string& failure) {
  if (!rFlag(tier)) return;
  static const char* const kLines[] = {"GG >> Admob:rad:NoInventory_H_Ecpm :: ", "GG >> Admob:rad:NoInventory_M_Ecpm :: ",
                                       "GG >> Admob:rad:NoInventory_L_Ecpm :: "};
  // Must precede the raise below, because LoadRewardedVideo hands this status to its guard.
  rAdStatus = AdLoadingStatus::NoInventory;
  Logging::Log(kLines[tier] + failure);
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedAdNoInventory_H_ECPM, tier));
  if (tier == kHigh) {
    setRTier(kMedium);
    if (!RewardVideoMediumECPM.empty()) RewardVideoMediumECPM.raise();
  } else if (tier == kMedium) {
    setRTier(kLow);
    if (!RewardVideoLowECPM.empty()) RewardVideoLowECPM.raise();
  } else {
    // The failed low object is replaced, while the high and medium objects stay in their slots
    // after a failure and are asked again in the next run.
    rewardBasedVideoLowEcpm->Destroy();
    rewardBasedVideoLowEcpm = makeRewarded(kLow);
    setRTier(kHigh);  // the next show that finds nothing asks again (ShowRewardedVideo)
  }
}

void AdmobAdsManager::HandleRewardBasedVideoOpened(int tier) {
  if (!rFlag(tier)) return;
  static const char* const kLines[] = {"GG >> Admob:rad:Displayed_H_Ecpm", "GG >> Admob:rad:Displayed_M_Ecpm",
                                       "GG >> Admob:rad:Displayed_L_ecpm"};
  if (tier == kHigh) RewardVideoMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  if (tier == kMedium) RewardVideoLowECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  // An ad that has been displayed is used up, so the status stops saying loaded now and not only
  // at the close.
  rAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(kLines[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedAdDisplayed_H_Ecpm, tier));
}

void AdmobAdsManager::HandleRewardedAdFailedToShow(int tier, const std::string& failure) {
  // Nothing is on screen and nothing is paid; the used-up ad is not left looking ready, and a
  // new one is asked for so that the next offer has one.
  endFullScreen("rewarded");
  // This and the lines around it come before the flag test, so the screen is released and the
  // pending reward is dropped whatever tier is selected by then.
  ForeGroundedAD = false;
  NotifyReward = {};
  if (!rFlag(tier)) return;
  if (tier == kLow) setRTier(kLow);
  // Has to be reset before LoadRewardedVideo, which passes it to the load guard. The flags are not
  // moved, so the new request goes to the tier whose ad could not be shown.
  rAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log("GG >> Admob:rad:FailedToShow");
  LoadRewardedVideo();
}

void AdmobAdsManager::HandleRewardBasedVideoRewarded(int tier) {
  // No reward is paid when the tier's flag is down, so nothing may move the rewarded flags between
  // the show and this event.
  if (!rFlag(tier)) return;
  static const char* const kLines[] = {"GG >> give reward to user after watching rAd_H_Ecpm",
                                       "GG >> give reward to user after watching rAd_M_Ecpm",
                                       "GG >> give reward to user after watching rAd_L_Ecpm"};
  if (tier == kHigh) RewardVideoMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  if (tier == kMedium) RewardVideoLowECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  Logging::Log(kLines[tier]);
  // Paid while the ad may still be on screen. The payment empties NotifyReward, so the close that
  // follows finds nothing left to void and a second reward event would find nothing to pay.
  payReward();
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedAdReward_H_ECPM, tier));
  if (tier != kLow) setRTier(tier);
}

void AdmobAdsManager::HandleRewardBasedVideoClosed(int tier) {
  endFullScreen("rewarded");
  // Also runs after a paid show, where the delegate is already empty and this changes nothing.
  NotifyReward = {};  // closed early: this show's reward is void
  if (!rFlag(tier)) return;
  static const char* const kLines[] = {"GG >> Admob:rad:Closed_H_Ecpm", "GG >> Admob:rad:Closed",
                                       "GG >> Admob:rad:Closed_L_Ecpm"};
  if (tier == kHigh) RewardVideoMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  if (tier == kMedium) RewardVideoLowECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedVideo);
  // The order from here on matters: status, new object, flags, then load. For a closed low ad, the
  // low slot is renewed, the flags go to high, and LoadRewardedVideo requests the high unit.
  // Loading before the flags move would request low again.
  rAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(kLines[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedAdClosed_H_ECPM, tier));
  rewardedSlot(tier)->Destroy();
  rewardedSlot(tier) = makeRewarded(tier);
  setRTier(kHigh);
  LoadRewardedVideo();
}

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
  // Leaves before NotifyReward is replaced, so a reward still pending for the ad on screen keeps
  // its own delegate. The delegate passed to this call is dropped.
  if (fullScreenAdUp()) {
    beginFullScreen("rewarded");  // writes why nothing is shown
    return;
  }
  const int tier = rTier();
  if (tier < 0) {
    Invoke(&AdmobAdsManager::DisableLoadingAD, 2.0f);
    return;
  }
  static const char* const kShow[] = {"GG >> Admob:rad:ShowCall", "GG >> Admob:rad:ShowCall_M_Ecpm",
                                      "GG >> Admob:rad:ShowCall_L_Ecpm"};
  Logging::Log(kShow[tier]);
  // Stored before Show, so that it is in place when the reward event arrives. _delegate has been
  // moved from and must not be used after this line.
  NotifyReward = std::move(_delegate);
  AdmobGA_Helper::GA_Log(ev(Ev::ShowRewardedAd_H_Ecpm, tier));
  const auto& ad = rewardedSlot(tier);
  // This way out also starts a load, which the tier test above does not, since LoadRewardedVideo
  // would find no tier either.
  if (!ad || !ad->IsLoaded()) {
    Invoke(&AdmobAdsManager::DisableLoadingAD, 2.0f);
    LoadRewardedVideo();  // so the next offer has one, even after every tier came back empty
    return;
  }
  static const char* const kDisplay[] = {"GG >> Admob:rad:WillDisplay", "GG >> Admob:rad:WillDisplay_M_Ecpm",
                                         "GG >> Admob:rad:WillDisplay_L_Ecpm"};
  Logging::Log(kDisplay[tier]);
  // Set before Show, as HandleRewardedAdFailedToShow clears it and a late assignment could undo
  // that.
  ForeGroundedAD = true;
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedAdWillDisplay_H_Ecpm, tier));
  beginFullScreen("rewarded");
  ad->Show();
  // Reached only once Show has been called. The early returns above leave a stored 1 in place for
  // a later attempt.
  if (PlayerPrefs::GetInt("Showing2XRewarded") == 1) PlayerPrefs::SetInt("Showing2XRewarded", 0);
}

// --- rewarded interstitial -----------------------------------------------------------------------------------

std::shared_ptr<RewardedInterstitialAd>& AdmobAdsManager::rewardedInterstitialSlot(int tier) {
  return tier == kHigh ? rewardedInterstitialAdHighECPM
         : tier == kMedium ? rewardedInterstitialAdMediumECPM
                           : rewardedInterstitialAdLowECPM;
}

// The manager keeps its own loaded marks for this format: adLoadCallback sets one when an ad
// arrives, and a failed show or a dismissal clears it. Readiness is read from the mark together
// with the slot, not from the ad object.
bool& AdmobAdsManager::rewardedInterstitialLoaded(int tier) {
  return tier == kHigh ? rewardedInterstitialHighECPMLoaded
         : tier == kMedium ? rewardedInterstitialMediumECPMLoaded
                           : rewardedInterstitialLowECPMLoaded;
}

bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
  // All three tiers are checked, whatever the flags say. Both conditions are needed, because after
  // a dismissal the old object stays in its slot with its mark cleared until another load replaces
  // it.
  for (int tier = kHigh; tier <= kLow; ++tier)
    if (rewardedInterstitialSlot(tier) && rewardedInterstitialLoaded(tier)) return true;
  return false;
}

// Unlike the other formats there is no object to prepare in advance: the static Load creates one
// and hands it over in its callback. The fallback through the tier events works as in
// LoadRewardedVideo.
void AdmobAdsManager::LoadRewardedInterstitial() {
  if (!passesLoadGuard(IsRewardedInterstitialAdReady(), riAdStatus, false)) return;
  const int tier = riTier();
  if (tier < 0) return;
  static const char* const kLines[] = {"GG >> Admob:riad:LoadRequest_H_Ecpm", "GG >> Admob:riad:LoadRequest_M_Ecpm",
                                       "GG >> Admob:riad:LoadRequest_L_Ecpm"};
  const std::string* units[] = {&ADMOB_ID->ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM,
                                &ADMOB_ID->ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM,
                                &ADMOB_ID->ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM};
  if (tier == kHigh) {
    RewardInterstitialMediumECPM.subscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
    RewardInterstitialLowECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
  } else if (tier == kMedium) {
    RewardInterstitialMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
    RewardInterstitialLowECPM.subscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
  }
  Logging::Log(kLines[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::LoadRewardedInterstitialAd_H_ECPM, tier));
  // The request can outlive the manager, so the callback carries a weak reference to alive_. The
  // manager is touched only if that can still be locked on the main thread.
  RewardedInterstitialAd::Load(*units[tier], newAdRequest(),
                               [this, tier, alive = std::weak_ptr<int>(alive_)](std::shared_ptr<RewardedInterstitialAd> ad,
                                                                                 const AdError* error) {
                                 // Logged at once and turned into text for the hop, because the
                                 // error is only a pointer lent to this callback. The ad, in
                                 // contrast, is captured as a shared_ptr, which keeps it alive
                                 // until the main thread takes it.
                                 if (error) Log::info(fmt::format("Failed to load the ad. (reason: {})", error->message));
                                 // Storing the ad and subscribing to it are game state: main thread.
                                 AdNetwork::RunOnMainThread([=, this, text = error ? error->toString() : std::string()] {
                                   // The ad itself decides the outcome: a null ad counts as a
                                   // failure even when no error came with it, and the text is then
                                   // empty. The pointer to text is good only during this call, so
                                   // adLoadCallback must not keep it.
                                   if (alive.lock()) adLoadCallback(tier, ad, ad ? nullptr : &text);
                                 });
                               });
  riAdStatus = AdLoadingStatus::Loading;
}

// Runs on the main thread. A non-null failure means that there is no ad, and the method must leave
// before ad is dereferenced further down.
void AdmobAdsManager::adLoadCallback(int tier, std::shared_ptr<RewardedInterstitialAd> ad, const std::string* failure) {
  if (failure) {
    RewardedInterstitialFailedToLoad(tier, *failure);
    return;
  }
  // The previous object of this tier, often one already shown and dismissed, is destroyed here and
  // not at its dismissal.
  if (auto& old = rewardedInterstitialSlot(tier)) old->Destroy();
  rewardedInterstitialSlot(tier) = ad;
  const RewardedInterstitialAd* raw = ad.get();
  // Lets an ad act only while it is the one in the slot. Once a newer load or a failed show has
  // changed the slot, remaining events of the old ad do nothing except write their log line.
  auto current = [this, tier, raw] { return rewardedInterstitialSlot(tier).get() == raw; };
  // The plain log lines in these handlers run where the event is raised; everything that changes
  // the manager waits for the main thread.
  ad->OnAdFailedToPresentFullScreenContent += [=, this](const AdError&) {
    if (tier != kHigh) Log::info("Rewarded interstitial ad has failed to present.");
    onMainThread([=, this] { if (current()) RewardedInterstitialHandleAdFailedToPresent(tier); })();
  };
  ad->OnAdDidPresentFullScreenContent += [=, this] {
    Log::info("Rewarded interstitial ad has presented.");
    onMainThread([=, this] { if (current()) RewardedInterstitialHandleAdDidPresent(tier); })();
  };
  ad->OnAdDidDismissFullScreenContent += [=, this] {
    Log::info("Rewarded interstitial ad has dismissed presentation.");
    onMainThread([=, this] { if (current()) RewardedInterstitialHandleAdDidDismiss(tier); })();
  };
  ad->OnPaidEvent += [=, this](const AdValue&) {
    Log::info("Rewarded interstitial ad has received a paid event.");
    onMainThread([=, this] { if (current()) RewardedInterstitialHandlePaidEvent(tier); })();
  };
  static const char* const kLines[] = {"GG >> Admob:riad:Loaded_H_ECPM", "GG >> Admob:riad:Loaded_M_ECPM",
                                       "GG >> Admob:riad:Loaded_L_ECPM"};
  Logging::Log(kLines[tier]);
  // Set last, after the slot is filled and the handlers are attached, so an ad that counts as
  // ready can also report its dismissal.
  rewardedInterstitialLoaded(tier) = true;
  riAdStatus = AdLoadingStatus::Loaded;
}

void AdmobAdsManager::RewardedInterstitialFailedToLoad(int tier, const std::string& failure) {
  static const char* const kLines[] = {"GG >> Admob:riad:NoInventory_H_Ecpm :: ", "GG >> Admob:riad:NoInventory_M_Ecpm :: ",
                                       "GG >> Admob:riad:NoInventory_L_Ecpm :: "};
  // Comes before the raise for the same reason as in the rewarded video: the raise runs
  // LoadRewardedInterstitial, which reads both the status and the flags.
  riAdStatus = AdLoadingStatus::NoInventory;
  Logging::Log(kLines[tier] + failure);
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedInterstitialNoInventory_H_ECPM, tier));
  if (tier == kHigh) {
    setRiTier(kMedium);
    if (!RewardInterstitialMediumECPM.empty()) RewardInterstitialMediumECPM.raise();
  } else if (tier == kMedium) {
    setRiTier(kLow);
    if (!RewardInterstitialLowECPM.empty()) RewardInterstitialLowECPM.raise();
  } else {
    // The end of the waterfall. There is no raise, so the format rests until
    // LoadRewardedInterstitial is called again, which then starts at high.
    setRiTier(kHigh);
  }
}

void AdmobAdsManager::RewardedInterstitialHandleAdFailedToPresent(int tier) {
  // Nothing was shown or paid; the ad that would not show is dropped, so the format does not
  // stay "ready" with an ad that cannot be shown, and a new one is asked for.
  endFullScreen("rewardedinterstitial");
  ForeGroundedAD = false;
  NotifyReward = {};
  // The mark and the slot are cleared before the flag test and before the reload. If the mark were
  // left set, IsRewardedInterstitialAdReady would tell the load guard that an ad is still there.
  // Emptying the slot also cuts off later events of this ad.
  rewardedInterstitialLoaded(tier) = false;
  rewardedInterstitialSlot(tier).reset();
  if (!riFlag(tier)) return;
  static const char* const kLines[] = {"GG >> Admob:riad:FailedToShow:HECPM", "GG >> Admob:riad:FailedToShow:MECPM",
                                       "GG >> Admob:riad:FailedToShow:LECPM"};
  riAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(kLines[tier]);
  // The flags have not moved, so this asks the same tier again and not high.
  LoadRewardedInterstitial();
}

void AdmobAdsManager::RewardedInterstitialHandleAdDidPresent(int tier) {
  if (!riFlag(tier)) return;
  static const char* const kLines[] = {"GG >> Admob:riad:Displayed_H_Ecpm", "GG >> Admob:riad:Displayed_M_Ecpm",
                                       "GG >> Admob:riad:Displayed_L_Ecpm"};
  if (tier == kHigh) RewardInterstitialMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
  if (tier == kMedium) RewardInterstitialLowECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
  // The ad is being used up, so the status no longer says loaded. The mark in
  // rewardedInterstitialLoaded stays set until the dismissal clears it.
  riAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(kLines[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedInterstitialAdDisplayed_H_ECPM, tier));
}

void AdmobAdsManager::RewardedInterstitialHandleAdDidDismiss(int tier) {
  endFullScreen("rewardedinterstitial");
  // Copied and cleared first, so no way out of this method leaves an earned mark behind for the
  // next ad. The reward callback has to have run on the main thread before this point; otherwise
  // the dismissal counts as unearned.
  const bool earned = rewardedInterstitialEarned_;
  rewardedInterstitialEarned_ = false;
  // With the flag down the reward is void even if it was earned, and no new ad is requested. The
  // flags therefore have to stay put while the ad is on screen.
  if (!riFlag(tier)) {
    NotifyReward = {};
    return;
  }
  static const char* const kLines[] = {"GG >> Admob:riad:Closed_H_Ecpm", "GG >> Admob:riad:Closed_M_Ecpm",
                                       "GG >> Admob:riad:Closed_L_Ecpm"};
  // Needed before the reload below, whose guard is told whether any tier is ready. The object
  // stays in the slot until adLoadCallback replaces it.
  rewardedInterstitialLoaded(tier) = false;
  if (tier == kHigh) RewardInterstitialMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
  if (tier == kMedium) RewardInterstitialLowECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
  riAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(kLines[tier]);
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedInterstitialAdClosed_H_ECPM, tier));
  // Payment waits for the dismissal, so the delegate runs after endFullScreen. It also comes
  // before the reload, which keeps this reward apart from whatever the next load does.
  if (earned) payReward();
  else NotifyReward = {};  // dismissed before the reward was earned: nothing is paid
  // Each round starts at the top: after a dismissed medium ad the flags go back to high, and the
  // load below requests the high unit.
  setRiTier(kHigh);
  LoadRewardedInterstitial();
}

void AdmobAdsManager::RewardedInterstitialHandlePaidEvent(int tier) {
  // The paid event is the network's revenue report: it neither pays the player nor moves the
  // tier flags (the dismissal that follows must still find its own tier's flag set).
  if (!riFlag(tier)) return;
  static const char* const kLines[] = {"GG >> give reward to user after watching riAd_H_Ecpm",
                                       "GG >> give reward to user after watching riAd_M_Ecpm",
                                       "GG >> give reward to user after watching riAd_L_Ecpm"};
  if (tier == kHigh) RewardInterstitialMediumECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
  if (tier == kMedium) RewardInterstitialLowECPM.unsubscribe(this, &AdmobAdsManager::LoadRewardedInterstitial);
  Logging::Log(kLines[tier]);
  // Despite the event's name nothing is paid here, so this event can be reported for an ad that
  // the player dismissed early.
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedInterstitialAdReward_H_ECPM, tier));
}

// Only notes that the reward was earned; RewardedInterstitialHandleAdDidDismiss reads the note and
// pays. The amount in the reward is not used.
void AdmobAdsManager::userEarnedRewardCallback(const Reward&) { rewardedInterstitialEarned_ = true; }

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
  if (fullScreenAdUp()) {
    beginFullScreen("rewardedinterstitial");  // writes why nothing is shown
    return;
  }
  const int tier = riTier();
  // Has to come before the arrays are indexed, and it leaves NotifyReward untouched.
  if (tier < 0) return;
  static const char* const kShow[] = {"GG >> Admob:riad:ShowCall_H_ECPM", "GG >> Admob:riad:ShowCall_M_ECPM",
                                      "GG >> Admob:riad:ShowCall_L_ECPM"};
  Logging::Log(kShow[tier]);
  // Replaces any delegate left from an earlier attempt. It has to be in place before Show, since
  // the dismissal pays through it.
  NotifyReward = std::move(_delegate);
  AdmobGA_Helper::GA_Log(ev(Ev::ShowRewardedInterstitialAd_H_ECPM, tier));
  const auto& ad = rewardedInterstitialSlot(tier);
  if (!ad || !rewardedInterstitialLoaded(tier)) return;
  static const char* const kDisplay[] = {"GG >> Admob:riad:WillDisplay_H_ECPM", "GG >> Admob:riad:WillDisplay_M_ECPM",
                                         "GG >> Admob:riad:WillDisplay_L_ECPM"};
  Logging::Log(kDisplay[tier]);
  ForeGroundedAD = true;
  AdmobGA_Helper::GA_Log(ev(Ev::RewardedInterstitialAdWillDisplay_H_ECPM, tier));
  // A show that fails does not clear this mark, so it is reset here. Otherwise an old true could
  // pay for an ad that is dismissed early.
  rewardedInterstitialEarned_ = false;
  beginFullScreen("rewardedinterstitial");
  // The reward is copied into the inner lambda because the reference belongs to this callback, and
  // the weak reference goes along so that a manager that is gone by then is not called.
  ad->Show([alive = std::weak_ptr<int>(alive_), this](const Reward& reward) {
    AdNetwork::RunOnMainThread([alive, this, reward] {
      if (alive.lock()) userEarnedRewardCallback(reward);
    });
  });
}

}  // namespace sl

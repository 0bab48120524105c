// Rewarded video and rewarded interstitial: who is paid, when, and how often.
#include <gtest/gtest.h>

#include "ads/AdmobAdsManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "scenarios/ads/AdsRun.h"

namespace sl::test {
namespace {

using M = AdmobAdsManager;

TEST(AdsRewardedVideo, WatchedToTheEndPaysOnceThenTheCloseAsksForTheNextAtHigh) {
  // The preference starts at 1 so that the 0 read right after the show proves that the show itself
  // cleared it.
  AdsRun run({.prefs = {{"Showing2XRewarded", 1}}});
  run.seconds(1);
  ASSERT_TRUE(run.ads().IsRewardedAdReady());
  int paid = 0;
  const auto since = run.mark();
  run.ads().ShowRewardedVideo(RewardUserDelegate([&] { ++paid; }));
  EXPECT_EQ(PlayerPrefs::GetInt("Showing2XRewarded"), 0);
  // The two waits bracket the reward: unpaid at 4 s, paid and already closed at 5.5 s.
  run.seconds(4);
  EXPECT_EQ(paid, 0) << "not before the ad has been watched";
  EXPECT_EQ(run.statics()["AdNetwork.onScreen"]["format"], "rewarded");
  run.seconds(1.5);
  EXPECT_EQ(paid, 1);
  // The order is part of the check: the reward comes before the close, and the close is followed
  // by a new request that starts again at the high tier.
  EXPECT_EQ(run.lines("GG >> ", since),
            (Lines{"GG >> Admob:rad:ShowCall", "GG >> Admob:rad:WillDisplay", "GG >> Admob:rad:Displayed_H_Ecpm",
                   "GG >> give reward to user after watching rAd_H_Ecpm", "GG >> Admob:rad:Closed_H_Ecpm",
                   "GG >> Admob:rad:LoadRequest_H_Ecpm"}));
  EXPECT_TRUE(M::RewardVideo_High_ECPM);
  EXPECT_TRUE(M::NotifyReward.targetGone() || !M::NotifyReward) << "a paid reward is cleared";
  run.seconds(1);
  EXPECT_TRUE(run.ads().IsRewardedAdReady()) << "the renewed object loaded the next ad";
  EXPECT_EQ(paid, 1);
}

TEST(AdsRewardedVideo, ClosedEarlyPaysNothing) {
  // The wildcard applies the rule to all the rewarded units, so the early close holds whichever
  // tier gets loaded.
  AdsRun run({.config = R"({"rules": [{"unit": "sandbox/rewarded/*", "closeAfter": 2}]})"});
  run.seconds(1);
  int paid = 0;
  run.ads().ShowRewardedVideo(RewardUserDelegate([&] { ++paid; }));
  run.seconds(6);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(run.count("GG >> give reward"), 0);
  EXPECT_EQ(run.count("GG >> Admob:rad:Closed_H_Ecpm"), 1);
  // One request comes from startup and one from the close, so an unpaid ad is replaced just like a
  // paid one.
  EXPECT_EQ(run.count("GG >> Admob:rad:LoadRequest_H_Ecpm"), 2);
}

TEST(AdsRewardedVideo, TheCloseButtonOfTheDrawnAdClosesItEarly) {
  AdsRun run;
  run.seconds(1);
  int paid = 0;
  run.ads().ShowRewardedVideo(RewardUserDelegate([&] { ++paid; }));
  run.frames(2);
  ASSERT_TRUE(run.active("AdLayer/FullScreen/Card/CloseBtn"));
  EXPECT_EQ(run.world().time().timeScale, 0) << "game time stands still under a full-screen ad";
  EXPECT_TRUE(run.press("AdLayer/FullScreen/Card/CloseBtn"));
  run.frames(2);
  EXPECT_FALSE(run.active("AdLayer/FullScreen"));
  EXPECT_EQ(run.world().time().timeScale, 1);
  // Six seconds run past the 5.5 s in which a fully watched ad has paid and closed, so a timer
  // left running would show up as a payment or a second close.
  run.seconds(6);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(run.count("GG >> Admob:rad:Closed_H_Ecpm"), 1) << "the ad's own timer does not close it again";
}

TEST(AdsRewardedVideo, AllTiersEmptyTheNextOfferAsksAgain) {
  // The fill list is used up one entry per request, across the units that match: the high, medium
  // and low requests get false, and the fourth, made by the next offer, gets true.
  AdsRun run({.config = R"({"rules": [{"unit": "sandbox/rewarded/*", "fill": [false, false, false, true]}]})"});
  run.seconds(3);
  EXPECT_EQ(run.count("GG >> Admob:rad:NoInventory_L_Ecpm"), 1);
  int paid = 0;
  run.ads().ShowRewardedVideo(RewardUserDelegate([&] { ++paid; }));  // nothing to show: asks again
  run.seconds(1);
  EXPECT_EQ(run.count("GG >> Admob:rad:LoadRequest_H_Ecpm"), 2);
  EXPECT_TRUE(run.ads().IsRewardedAdReady());
  // The callback of an offer with nothing to show is dropped, not kept for the ad that loads
  // afterwards.
  EXPECT_EQ(paid, 0);
}

TEST(AdsRewardedVideo, ARewardWhoseTargetLeftWithItsScenePaysNothing) {
  AdsRun run;
  run.seconds(1);
  run.load("MainMenu");
  // Created after the menu has loaded, so it belongs to that scene. The delegate below is bound to
  // it, and the payment depends on it still being there when the reward falls due.
  GameObject* owner = run.world().createObject("RewardOwner");  // dies with the menu scene
  int paid = 0;
  run.ads().ShowRewardedVideo(RewardUserDelegate(*owner, [&] { ++paid; }));
  run.frames(2);
  run.load("GamePlay");  // the scene changes while the ad is up
  run.seconds(6);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(run.count("GG >> reward not paid: its target left with its scene"), 1);
  EXPECT_EQ(run.count("GG >> Admob:rad:Closed_H_Ecpm"), 1);
}

TEST(AdsRewardedInterstitial, PaysAtDismissalOnlyWhenTheRewardWasEarned) {
  for (const bool earned : {true, false}) {
    SCOPED_TRACE(earned ? "earned" : "paid event only");
    // The rule is joined from pieces, and ends in "reward": true}]} or "reward": false}]}.
    AdsRun run({.config = std::string(R"({"rules": [{"unit": "sandbox/rewardedinterstitial/*", "reward": )") +
                          (earned ? "true" : "false") + "}]}"});
    run.seconds(0.5);
    // This format has to be requested explicitly; it is not among the requests made at startup.
    run.ads().LoadRewardedInterstitial();
    run.seconds(1);
    ASSERT_TRUE(run.ads().IsRewardedInterstitialAdReady());
    EXPECT_EQ(run.statics()["MediationHandler.riAdStatus"], "Loaded");
    int paid = 0;
    const auto since = run.mark();
    run.ads().showRewardedVideoAd(RewardUserDelegate([&] { ++paid; }));
    run.seconds(6);
    EXPECT_EQ(paid, earned ? 1 : 0);
    // Both passes must write these same seven lines, "give reward" included, so that line does not
    // prove a payment; the count in paid is what tells them apart.
    EXPECT_EQ(run.lines("GG >> ", since),
              (Lines{"GG >> Admob:riad:ShowCall_H_ECPM", "GG >> Admob:riad:WillDisplay_H_ECPM",
                     "GG >> Admob:riad:Displayed_H_Ecpm", "GG >> give reward to user after watching riAd_H_Ecpm",
                     "GG >> Admob:riad:Closed_H_Ecpm", "GG >> Admob:riad:LoadRequest_H_Ecpm",
                     "GG >> Admob:riad:Loaded_H_ECPM"}));
    EXPECT_TRUE(M::RewardInterstitial_High_ECPM) << "the paid event leaves the flags alone";
  }
}

TEST(AdsRewardedInterstitial, WithNoneReadyTheRewardOperationAsksForOneAndDropsTheCallback) {
  AdsRun run;
  run.seconds(1);
  int paid = 0;
  run.ads().showRewardedVideoAd(RewardUserDelegate([&] { ++paid; }));
  // No frame runs between the call and this check, so the request has to be made inside the call
  // itself.
  EXPECT_EQ(run.count("GG >> Admob:riad:LoadRequest_H_Ecpm"), 1);
  EXPECT_EQ(run.count("ShowCall_H_ECPM"), 0);
  // Long enough for the requested ad to load and play through, had the call kept the callback and
  // shown it later.
  run.seconds(7);
  EXPECT_EQ(paid, 0);
}

}  // namespace
}  // namespace sl::test

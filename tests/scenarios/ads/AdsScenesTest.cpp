// The scene hooks in the scenes: the menu's banner, the pause panel's medium banner, the
// interstitial over the complete panel and the revive paid for with a rewarded video.
#include <gtest/gtest.h>

#include "ads/AdmobAdsManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "scenarios/ScenarioRun.h"
#include "scenarios/ads/AdsRun.h"

namespace sl::test {
namespace {

// Has the same three keys as an entry of the "AdNetwork.banners" statics, so a whole entry or
// array can be compared by equality.
nlohmann::json banner(const std::string& kind, const std::string& unit, const std::string& position) {
  return {{"unit", unit}, {"kind", kind}, {"position", position}};
}

TEST(AdsScenes, TheMenuShowsTheAdaptiveBannerAtTheTopAndAPanelSwapsInTheMediumOne) {
  AdsRun run;
  run.seconds(1);
  // Taken after the first second, so the start-up's own request and load lines stay out of the
  // list compared below.
  const auto since = run.mark();
  run.load("MainMenu");
  EXPECT_EQ(run.lines("GG >> ", since),
            (Lines{"GG >> Admob:smallBanner:Hide", "GG >> Admob:smallAdaptiveBanner:ShowCall_H_Ecpm",
                   "GG >> Admob:smallAdaptiveBanner:WillDisplay_H_Ecpm", "GG >> Admob:smallBanner:Hide",
                   // the paid event of its first impression, which the banner steps call a click
                   "GG >> Admob:smallAdaptiveBanner:Clicked"}));
  run.frames(1);
  // Comparing the whole array also proves that no second banner is on screen.
  EXPECT_EQ(run.statics()["AdNetwork.banners"], nlohmann::json::array({banner("adaptive", "sandbox/banner/high", "top")}));
  EXPECT_TRUE(run.active("AdLayer/Banner0"));

  // Activating the panel is what brings the medium banner. The adaptive one stays listed beside
  // it, giving two entries, and the search by value keeps the check independent of their order.
  run.find("Canvas/SettingsPanel")->SetActive(true);
  run.frames(1);
  const auto shown = run.statics()["AdNetwork.banners"];
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_NE(std::find(shown.begin(), shown.end(), banner("medium", "sandbox/mediumbanner/high", "bottom-left")), shown.end());
  // Closing the panel must take away the medium banner and leave the adaptive one as the single
  // entry, as before the panel opened.
  run.find("Canvas/SettingsPanel")->SetActive(false);
  run.frames(1);
  EXPECT_EQ(run.count("Hiding medium banner and showing small banner"), 1);
  EXPECT_EQ(run.statics()["AdNetwork.banners"], nlohmann::json::array({banner("adaptive", "sandbox/banner/high", "top")}));
}

// The contrast with the menu is the point: pausing lists the medium banner alone, and resuming
// leaves no banner at all. The count of zero at the end checks that the path that brings the small
// banner back, taken once in the menu test, is not taken here.
TEST(AdsScenes, ThePausePanelCarriesTheMediumBannerAndGameplayGetsNoTopBannerBack) {
  AdsRun run;
  run.seconds(1);
  run.load("GamePlay");
  run.seconds(1);
  ASSERT_TRUE(run.press("Canvas/HUD/PauseBtn"));
  run.frames(1);
  EXPECT_EQ(run.statics()["AdNetwork.banners"],
            nlohmann::json::array({banner("medium", "sandbox/mediumbanner/high", "bottom-left")}));
  ASSERT_TRUE(run.press("Canvas/PausePanel/Window/ResumeBtn"));
  run.frames(1);
  EXPECT_TRUE(run.statics()["AdNetwork.banners"].empty());
  EXPECT_EQ(run.count("GG >> Admob:mediumBanner:Hide"), 1);
  EXPECT_EQ(run.count("Hiding medium banner and showing small banner"), 0);
}

TEST(AdsScenes, TheCompletePanelBringsAnInterstitial) {
  AdsRun run;
  run.seconds(1);
  run.load("GamePlay");
  run.seconds(1);
  // Called directly instead of riding to the finish, so the test depends only on what completing a
  // level does. The interstitial has had time to load during the seconds before, and the high tier
  // fills.
  GameManager::instance->LevelCompleteFunction();
  run.frames(2);
  EXPECT_EQ(run.statics()["AdNetwork.onScreen"]["format"], "interstitial");
  EXPECT_EQ(run.count("GG >> Admob:iad:Displayed_H_Ecpm"), 1);
}

TEST(AdsScenes, TheReviveButtonShowsARewardedVideoWhoseRewardRevives) {
  AdsRun run;
  run.seconds(1);
  run.load("GamePlay");
  run.seconds(1);
  GameManager& gm = *GameManager::instance;
  // Cuts the level clock to 0.05 s so that it runs out within the next four frames and the
  // time-out brings the offer.
  gm.LevelTimervalue = 0.05f;
  run.frames(4);
  ASSERT_TRUE(run.active("Canvas/RevivePanel"));
  ASSERT_TRUE(run.press("Canvas/RevivePanel/Window/ReviveBtn"));
  // Two seconds into a five-second video: the ad is on screen, but its reward has not come yet, so
  // the offer must still be there.
  run.seconds(2);
  EXPECT_TRUE(run.active("Canvas/RevivePanel")) << "not revived before the ad is watched";
  EXPECT_EQ(run.statics()["AdNetwork.onScreen"]["format"], "rewarded");
  run.seconds(4);  // the ad's five seconds; the offer's own clock stood still meanwhile
  // Both panels are checked because the offer also disappears when the attempt fails; only a
  // revive leaves neither of them up.
  EXPECT_FALSE(run.active("Canvas/RevivePanel"));
  EXPECT_FALSE(run.active("Canvas/FailPanel"));
  EXPECT_TRUE(gm.TimeStarted);
  EXPECT_EQ(run.count("GG >> give reward to user after watching rAd_H_Ecpm"), 1);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// The shipped scenes, through the program: the first scene's manager, the menu's banner.
TEST(AdsProgram, AReturningPlayerReachesTheMenuUnderItsTopBanner) {
  // The saved privacy answer skips the notice, so the chain runs from the start of the scene: 3 s
  // of splash, 5 s of ad and 3 s of game image make about 11 s, and 16 s leaves room for the menu
  // and its banner.
  ScenarioRun run({"--pref", "privacyAccepted=1", "--set", "device.memory_mb=4096", "--set", "device.reachability=lan",
                   "--seconds", "16"});  // the splash's app-open ad holds the splash for its 5 s
  // Stops here when the program failed, printing its error output, since the summary read below
  // would mean nothing.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.summary["scene"], "MainMenu");
  const auto& statics = run.summary["statics"];
  EXPECT_EQ(statics["MediationHandler.iAdStatus"], "Loaded");
  EXPECT_EQ(statics["MediationHandler.rAdStatus"], "Loaded");
  EXPECT_EQ(statics["AdNetwork.banners"],
            nlohmann::json::array({{{"unit", "sandbox/banner/high"}, {"kind", "adaptive"}, {"position", "top"}}}));
  EXPECT_EQ(run.logCount("GG >> Admob consent is send"), 1);
  EXPECT_EQ(run.logCount("GG >> Admob:smallAdaptiveBanner:WillDisplay_H_Ecpm"), 1);
  EXPECT_NE(run.object("AdmobAdsManager"), nullptr) << "the manager came along from the first scene";
}

}  // namespace
}  // namespace sl::test

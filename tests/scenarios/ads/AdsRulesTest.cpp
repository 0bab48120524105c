// The device and network conditions of the load guards, and the rules kept sound: one
// full-screen ad at a time, one request per banner load, hooks without a manager, a second
// manager, an ad that fails to show.
#include <gtest/gtest.h>

#include "ads/AdmobAdsManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include <filesystem>
#include <fstream>

#include "scenarios/ScenarioRun.h"
#include "scenarios/ads/AdsRun.h"
#include "shell/Constantss.h"

namespace sl::test {
namespace {

using M = AdmobAdsManager;

// App-open loads test neither the device's eligibility nor the remote switch (their shows test
// eligibility), so they go on in both cases below.
TEST(AdsDevice, AnIneligibleDeviceLoadsOnlyRewardedFormats) {
  // With 1599 MB of memory the device counts as ineligible.
  AdsRun run({.sets = {{"device.memory_mb", "1599"}}});
  run.seconds(1);
  EXPECT_EQ(run.lines("LoadRequest"), (Lines{"GG >> Admob:rad:LoadRequest_H_Ecpm", "GG >> Admob:aoad:LoadRequest_H_Ecpm"}));
  // Of these five calls only the last may reach the network: the second list is the first one plus
  // the rewarded interstitial request.
  run.ads().LoadInterstitial();
  run.ads().LoadVideo();
  run.ads().ShowInterstitial();
  run.ads().ShowSmallAdaptiveBanner(0);
  run.ads().LoadRewardedInterstitial();
  run.seconds(1);
  EXPECT_EQ(run.lines("LoadRequest"), (Lines{"GG >> Admob:rad:LoadRequest_H_Ecpm", "GG >> Admob:aoad:LoadRequest_H_Ecpm",
                                              "GG >> Admob:riad:LoadRequest_H_Ecpm"}));
  // The interstitial show is turned down before it writes its ShowCall line, and the banner show
  // leaves no view behind.
  EXPECT_EQ(run.count("ShowCall"), 0);
  EXPECT_TRUE(run.statics()["AdNetwork.banners"].empty());
}

TEST(AdsDevice, AnOfflineDeviceRequestsNothingAndTheInterstitialShowSaysOffline) {
  AdsRun run({.sets = {{"device.reachability", "none"}}});
  run.seconds(1);
  // Being offline does not hold up initialisation; it is the load requests that are held back.
  EXPECT_TRUE(run.ads().isAdmobInitialized);
  EXPECT_EQ(run.count("LoadRequest"), 0);
  EXPECT_EQ(run.count("request for"), 0) << "nothing reaches the network";
  run.ads().ShowInterstitial();
  // The message is written in two spellings, with underscores and with colons. A total of 2 means
  // the lines counted below are the only interstitial lines in the log.
  EXPECT_EQ(run.lines("GG >> Admob_iad") .size() + run.lines("GG >> Admob:iad:").size(), 2u);
  EXPECT_EQ(run.count("GG >> Admob:iad:ShowCall:Offline"), 1);
  EXPECT_EQ(run.count("GG >> Admob_iad_ShowCall_Offline"), 1);
}

TEST(AdsDevice, TheRemoteSwitchStopsFullScreenLoadsOnly) {
  Constantss::adsRemoteConfigStatus = "0";
  AdsRun run;
  Constantss::adsRemoteConfigStatus = "0";  // the run starts from the defaults; switch it off again
  run.seconds(1);
  // Rewarded and interstitial requests are missing from this list, while the three banner kinds
  // and app-open still load with the switch at "0".
  EXPECT_EQ(run.lines("LoadRequest"), (Lines{"GG >> Admob:smallBanner:LoadRequest_H_Ecpm",
                                              "GG >> Admob:mediumBanner:LoadRequest_H_Ecpm",
                                              "GG >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm",
                                              "GG >> Admob:aoad:LoadRequest_H_Ecpm"}));
  // The field is static and outlasts this run, so the value is put back for whatever test comes
  // next.
  Constantss::adsRemoteConfigStatus = "1";
}

TEST(AdsRules, OneFullScreenAdAtATime) {
  AdsRun run;
  run.seconds(0.5);
  // Not requested at startup, so it is loaded here; the refusal below then cannot be put down to
  // there being no ad.
  run.ads().LoadRewardedInterstitial();
  run.seconds(1);
  run.ads().ShowInterstitial();
  EXPECT_EQ(run.ads().fullScreenFormat(), "interstitial");
  const auto since = run.mark();
  int paid = 0;
  run.ads().ShowRewardedVideo(RewardUserDelegate([&] { ++paid; }));
  run.ads().ShowRewardedInterstitialAd(RewardUserDelegate([&] { ++paid; }));
  run.ads().ShowVideo();
  run.ads().ShowInterstitial();
  // Four refused calls, the repeated interstitial among them, give four lines. The same count for
  // "ad is on screen" shows that each line is a refusal.
  EXPECT_EQ(run.lines("GG >> ", since).size(), 4u);
  EXPECT_EQ(run.lines("ad is on screen", since).size(), 4u) << "each refused at once, nothing else written";
  // Outlasts the interstitial, whose closing has to free the screen for the rewarded ad shown at
  // the end.
  run.seconds(5.5);
  EXPECT_FALSE(run.ads().fullScreenAdUp());
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(run.ads().IsRewardedAdReady()) << "the refused formats kept their ads";
  run.ads().ShowRewardedVideo(RewardUserDelegate([&] { ++paid; }));
  EXPECT_EQ(run.ads().fullScreenFormat(), "rewarded");
}

TEST(AdsRules, AnAdThatFailsToShowIsNotLeftLookingReadyAndFreesTheScreen) {
  // The rule lets the ad load and makes only its showing fail, which is why it is still ready
  // after the first second.
  AdsRun run({.config = R"({"rules": [{"unit": "sandbox/interstitial/*", "show": false, "showFailure": "Activity gone"}]})"});
  run.seconds(1);
  ASSERT_TRUE(run.ads().IsInterstitialAdReady());
  run.ads().ShowInterstitial();
  // The failure is given two frames to arrive before the state is checked.
  run.frames(2);
  EXPECT_EQ(run.count("GG >> Admob:iad:FailedToShow :: Code: 0 Message: Activity gone"), 1);
  EXPECT_FALSE(run.ads().IsInterstitialAdReady());
  EXPECT_FALSE(run.ads().fullScreenAdUp());
  EXPECT_FALSE(run.ads().ForeGroundedAD) << "the next real return to the app is not swallowed";
  // A status left at a loaded value could make the load guard turn down the next request; the
  // LoadInterstitial call below must go through.
  EXPECT_EQ(run.statics()["MediationHandler.iAdStatus"], "NotLoaded");
  run.ads().LoadInterstitial();
  // One request from startup and one from the call just above.
  EXPECT_EQ(run.count("GG >> Admob:iad:LoadRequest_H_Ecpm"), 2);
}

TEST(AdsRules, ABannerLoadInFlightIsNotSentTwiceAndAReplacedViewIsGone) {
  // The high unit gets no ad, which moves the load on to medium, and the latency of 2 s keeps that
  // request open long enough to call into it.
  AdsRun run({.config = R"({"rules": [{"unit": "sandbox/banner/high", "banner": "adaptive", "fill": false},
                                       {"unit": "sandbox/banner/medium", "banner": "adaptive", "latency": 2}]})"});
  run.seconds(1.2);  // high failed: medium in flight for 2 s
  EXPECT_EQ(run.statics()["MediationHandler.smallAdaptiveBannerStatus"], "Loading");
  // Both calls come while medium is still loading, so neither may add a request: the count stays
  // at 1.
  run.ads().LoadSmallAdaptiveBanner();
  run.ads().LoadSmallAdaptiveBanner();
  EXPECT_EQ(run.count("GG >> Admob:smallAdaptiveBanner:LoadRequest_M_Ecpm"), 1);
  // This brings the run to 3.2 s, past the arrival of the medium banner, so the show below has
  // something to display.
  run.seconds(2);
  run.ads().ShowSmallAdaptiveBanner(0);
  run.frames(1);
  const auto banners = run.statics()["AdNetwork.banners"];
  // A single view means that the one made for the failed high request is gone and not merely
  // hidden behind its replacement.
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]["unit"], "sandbox/banner/medium");
  EXPECT_EQ(banners[0]["position"], "top");
}

TEST(AdsRules, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
  AdsRun run;
  run.seconds(1);
  AdmobAdsManager* first = &run.ads();
  GameObject* second = run.world().createObject("SecondManager");
  second->addComponent<AdmobAdsManager>();
  // The second manager gets two frames to notice the first and remove itself; the checks then want
  // the first still in Instance and just one manager in the world.
  run.frames(2);
  EXPECT_EQ(M::Instance.get(), first);
  EXPECT_EQ(run.count("a manager already runs on \"AdmobAdsManager\"; this one is removed"), 1);
  EXPECT_EQ(run.count("Admob_Initializing"), 1) << "the second one never started the SDK";
  EXPECT_EQ(run.world().FindObjectsOfType<AdmobAdsManager>().size(), 1u);
}

TEST(AdsRules, HooksWithoutAManagerWarnAndDoNothing) {
  // Starting directly in GamePlay gives a world where no ad manager has been created.
  AdsRun run({.scene = "GamePlay"});
  run.frames(2);
  GameObject* pause = run.find("Canvas/PausePanel");
  ASSERT_NE(pause, nullptr);
  // Turning the panel on and off again must add up to one warning, as the count of 1 below
  // demands.
  pause->SetActive(true);
  pause->SetActive(false);
  run.find("Canvas/CompletePanel")->SetActive(true);
  run.frames(2);
  EXPECT_EQ(run.count("MediumBannerHandler on \"Canvas/PausePanel\": no ad manager"), 1);
  EXPECT_EQ(run.count("Intersitial_Ad on \"Canvas/CompletePanel\": no ad manager"), 1);
  // The ad log lines carry this prefix, so a count of 0 shows that no hook got as far as an ad
  // call.
  EXPECT_EQ(run.count("GG >> "), 0);
}

TEST(AdsRules, AnEmptyLoadingOverlayIsAWarning) {
  AdsRun run;
  run.seconds(1);
  // With the reference cleared, show and hide each have to write their own warning instead of
  // using the missing object.
  run.ads().Loading = nullptr;
  run.ads().showLoading();
  run.ads().hideLoading();
  EXPECT_EQ(run.count("no loading overlay (Loading) to show"), 1);
  EXPECT_EQ(run.count("no loading overlay (Loading) to hide"), 1);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST(AdsConfigFile, ABadConfigStopsTheProgramWithOneLineNamingTheFileAndTheRule) {
  const std::string dir = makeTempDir("spokeline-ads-bad-config");
  const std::string path = dir + "/ads.json";
  // The first rule is valid, so the message has to pick out the second; rules are counted from 1,
  // hence "rule 2". The temporary stream closes with this statement, before the program reads the
  // file.
  std::ofstream(path) << R"({"rules": [{"unit": "*"}, {"unit": "sandbox/rewarded/*", "latency": "slow"}]})";
  // Uses the real program as a child process, unlike the tests above that drive the world
  // directly, because the exit status and the console message are what is checked.
  ScenarioRun run({"--set", "ads.config=" + path, "--frames", "5"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("ads config " + path + ": rule 2 (\"sandbox/rewarded/*\"): \"latency\" must be a number of "
                         "seconds, 0 or more"),
            std::string::npos)
      << run.err;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::test

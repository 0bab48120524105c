// Start-up and every format's waterfall, read from the log: the "GG >> " lines in the order the
// manager wrote them, with the flags and statuses left behind.
#include <gtest/gtest.h>

#include "ads/AdmobAdsManager.h"
#include "scenarios/ads/AdsRun.h"
#include "shell/Constantss.h"

namespace sl::test {
namespace {

using M = AdmobAdsManager;
const std::string kNoFill = " :: Code: 3 Message: No fill";

TEST(AdsStartUp, InitialisesThenRequestsTheFirstFormatsInOrderWithTheConsentOfTheMoment) {
  AdsRun run;
  run.frames(1);
  EXPECT_TRUE(run.lines("GG >> ").empty()) << "nothing before the SDK reports back";
  run.seconds(1);
  EXPECT_EQ(run.lines("GG >> Admob"), (Lines{"GG >> Admob:Initialized", "GG >> Admob consent is send",
                                              "GG >> Admob:iad:LoadRequest_H_Ecpm", "GG >> Admob:rad:LoadRequest_H_Ecpm",
                                              "GG >> Admob:smallBanner:LoadRequest_H_Ecpm",
                                              "GG >> Admob:mediumBanner:LoadRequest_H_Ecpm",
                                              "GG >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm",
                                              "GG >> Admob:aoad:LoadRequest_H_Ecpm",
                                              "GG >> Admob:iad:Loaded_H_Ecpm", "GG >> Admob:rad:Loaded_H_Ecpm",
                                              "GG >> Admob:smallBanner:Loaded_H_Ecpm",
                                              "GG >> Admob:mediumBanner:Loaded_H_Ecpm",
                                              "GG >> Admob:smallAdaptiveBanner:Loaded_H_Ecpm",
                                              "GG >> Admob:aoad:Loaded_H_Ecpm"}));
  EXPECT_EQ(run.count("GG >> Adapter: SandboxNetwork.MobileAds is initialized."), 1);
  EXPECT_EQ(run.lines("Admob_").front(), "Admob_Initializing");
  // Until the consent flow has an answer every request says so.
  EXPECT_EQ(run.count("(consent: unknown)"), 6);
  M::consentProvider = [] { return std::string("non-personalised"); };
  run.ads().LoadVideo();
  EXPECT_EQ(run.count("video request for sandbox/video/high (consent: non-personalised)"), 1);
  EXPECT_TRUE(run.ads().isAdmobInitialized);
  EXPECT_EQ(run.statics()["MediationHandler.iAdStatus"], "Loaded");
}

TEST(AdsStartUp, AnAdapterNotReadyIsLoggedAndWithoutTheNetworksOwnNothingLoads) {
  AdsRun run({.config = R"({"adapters": [{"name": "Other.Adapter", "ready": false, "description": "Timeout"},
                                           {"name": "Other.Ready"}]})"});
  run.seconds(1);
  EXPECT_EQ(run.lines("GG >> "), (Lines{"GG >> Admob:Initialized", "GG >> Adapter: Timeout not ready.Name=Other.Adapter",
                                         "GG >> Adapter: Other.Ready is initialized."}));
  EXPECT_EQ(run.count("Admob_Adapters_NotInitialized"), 1);
  run.ads().LoadInterstitial();
  run.ads().ShowInterstitial();
  run.seconds(1);
  EXPECT_FALSE(run.ads().isAdmobInitialized);
  EXPECT_EQ(run.lines("GG >> ").size(), 3u);
}

struct WaterfallCase {
  const char* name;
  const char* rules;   // the sandbox rules for the format
  Lines lines;         // its lines, in order
  int tierAfter;       // 0 high, 1 medium, 2 low
};

// Every format's three outcomes: high fills; high empty and medium fills; all three fail.
struct FormatWaterfall {
  const char* format;
  const char* fragment;                  // what its lines contain
  void (AdmobAdsManager::*load)();       // null: started by the start-up itself
  bool* flags[3];
  std::vector<WaterfallCase> cases;
};

int tierOf(bool* const flags[3]) {
  int set = 0, tier = -1;
  for (int i = 0; i < 3; ++i)
    if (*flags[i]) ++set, tier = i;
  return set == 1 ? tier : -1;  // exactly one flag is ever true
}

std::vector<FormatWaterfall> waterfalls() {
  return {
      {"interstitial", "Admob:iad:", nullptr, {&M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low},
       {{"high fills", "[]", {"GG >> Admob:iad:LoadRequest_H_Ecpm", "GG >> Admob:iad:Loaded_H_Ecpm"}, 0},
        {"medium fills", R"([{"unit": "sandbox/interstitial/high", "fill": false}])",
         {"GG >> Admob:iad:LoadRequest_H_Ecpm", "GG >> Admob:iad:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:iad:LoadRequest_M_Ecpm", "GG >> Admob:iad:Loaded_M_Ecpm"}, 1},
        {"all fail", R"([{"unit": "sandbox/interstitial/*", "fill": false}])",
         {"GG >> Admob:iad:LoadRequest_H_Ecpm", "GG >> Admob:iad:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:iad:LoadRequest_M_Ecpm", "GG >> Admob:iad:NoInventory_M_Ecpm" + kNoFill,
          "GG >> Admob:iad:LoadRequest_L_Ecpm", "GG >> Admob:iad:NoInventory_L_Ecpm" + kNoFill}, 0}}},
      {"video", "Admob:vad:", &AdmobAdsManager::LoadVideo, {&M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm},
       {{"high fills", "[]", {"GG >> Admob:vad:LoadRequest_H_ECPM", "GG >> Admob:vad:Loaded"}, 0},
        {"medium fills", R"([{"unit": "sandbox/video/high", "fill": false}])",
         {"GG >> Admob:vad:LoadRequest_H_ECPM", "GG >> Admob:vad:NoInventory" + kNoFill,
          "GG >> Admob:vad:LoadRequest_M_ECPM", "GG >> Admob:vad:Loaded"}, 1},
        {"all fail", R"([{"unit": "sandbox/video/*", "fill": false}])",
         {"GG >> Admob:vad:LoadRequest_H_ECPM", "GG >> Admob:vad:NoInventory" + kNoFill,
          "GG >> Admob:vad:LoadRequest_M_ECPM", "GG >> Admob:vad:NoInventory" + kNoFill,
          "GG >> Admob:vad:LoadRequest_L_ECPM", "GG >> Admob:vad:NoInventory" + kNoFill}, 2}}},
      {"rewarded", "Admob:rad:", nullptr, {&M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm},
       {{"high fills", "[]", {"GG >> Admob:rad:LoadRequest_H_Ecpm", "GG >> Admob:rad:Loaded_H_Ecpm"}, 0},
        {"medium fills", R"([{"unit": "sandbox/rewarded/high", "fill": false}])",
         {"GG >> Admob:rad:LoadRequest_H_Ecpm", "GG >> Admob:rad:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:rad:LoadRequest_M_Ecpm", "GG >> Admob:rad:Loaded_M_Ecpm"}, 1},
        {"all fail", R"([{"unit": "sandbox/rewarded/*", "fill": false}])",
         {"GG >> Admob:rad:LoadRequest_H_Ecpm", "GG >> Admob:rad:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:rad:LoadRequest_M_Ecpm", "GG >> Admob:rad:NoInventory_M_Ecpm" + kNoFill,
          "GG >> Admob:rad:LoadRequest_L_Ecpm", "GG >> Admob:rad:NoInventory_L_Ecpm" + kNoFill}, 0}}},
      {"rewarded interstitial", "Admob:riad:", &AdmobAdsManager::LoadRewardedInterstitial,
       {&M::RewardInterstitial_High_ECPM, &M::RewardInterstitial_Medium_Ecpm, &M::RewardInterstitial_Low_Ecpm},
       {{"high fills", "[]", {"GG >> Admob:riad:LoadRequest_H_Ecpm", "GG >> Admob:riad:Loaded_H_ECPM"}, 0},
        {"medium fills", R"([{"unit": "sandbox/rewardedinterstitial/high", "fill": false}])",
         {"GG >> Admob:riad:LoadRequest_H_Ecpm", "GG >> Admob:riad:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:riad:LoadRequest_M_Ecpm", "GG >> Admob:riad:Loaded_M_ECPM"}, 1},
        {"all fail", R"([{"unit": "sandbox/rewardedinterstitial/*", "fill": false}])",
         {"GG >> Admob:riad:LoadRequest_H_Ecpm", "GG >> Admob:riad:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:riad:LoadRequest_M_Ecpm", "GG >> Admob:riad:NoInventory_M_Ecpm" + kNoFill,
          "GG >> Admob:riad:LoadRequest_L_Ecpm", "GG >> Admob:riad:NoInventory_L_Ecpm" + kNoFill}, 0}}},
      {"small adaptive banner", "Admob:smallAdaptiveBanner:", nullptr,
       {&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm, &M::SmallAdaptiveBanner_Low_Ecpm},
       {{"high fills", "[]", {"GG >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm", "GG >> Admob:smallAdaptiveBanner:Loaded_H_Ecpm"}, 0},
        {"medium fills", R"([{"unit": "sandbox/banner/high", "banner": "adaptive", "fill": false}])",
         {"GG >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm", "GG >> Admob:smallAdaptiveBanner:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:smallAdaptiveBanner:LoadRequest_M_Ecpm", "GG >> Admob:smallAdaptiveBanner:Loaded_M_Ecpm"}, 1},
        {"all fail", R"([{"unit": "sandbox/banner/*", "banner": "adaptive", "fill": false}])",
         {"GG >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm", "GG >> Admob:smallAdaptiveBanner:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:smallAdaptiveBanner:LoadRequest_M_Ecpm", "GG >> Admob:smallAdaptiveBanner:NoInventory_M_Ecpm" + kNoFill,
          "GG >> Admob:smallAdaptiveBanner:LoadRequest_L_Ecpm", "GG >> Admob:smallAdaptiveBanner:NoInventory_L_Ecpm" + kNoFill}, 2}}},
      {"medium banner", "Admob:mediumBanner:", nullptr,
       {&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm},
       {{"high fills", "[]", {"GG >> Admob:mediumBanner:LoadRequest_H_Ecpm", "GG >> Admob:mediumBanner:Loaded_H_Ecpm"}, 0},
        {"medium fills", R"([{"unit": "sandbox/mediumbanner/high", "fill": false}])",
         {"GG >> Admob:mediumBanner:LoadRequest_H_Ecpm", "GG >> Admob:mediumBanner:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:mediumBanner:LoadRequest_M_Ecpm", "GG >> Admob:mediumBanner:Loaded_M_Ecpm"}, 1},
        {"all fail", R"([{"unit": "sandbox/mediumbanner/*", "fill": false}])",
         {"GG >> Admob:mediumBanner:LoadRequest_H_Ecpm", "GG >> Admob:mediumBanner:NoInventory_H_Ecpm" + kNoFill,
          "GG >> Admob:mediumBanner:LoadRequest_M_Ecpm", "GG >> Admob:mediumBanner:NoInventory_M_Ecpm" + kNoFill,
          "GG >> Admob:mediumBanner:LoadRequest_L_Ecpm", "GG >> Admob:mediumBanner:NoInventory_L_Ecpm" + kNoFill}, 0}}},
  };
}

TEST(AdsWaterfall, EveryFormatWalksItsTiersWithItsOwnLines) {
  for (const FormatWaterfall& format : waterfalls()) {
    for (const WaterfallCase& c : format.cases) {
      SCOPED_TRACE(std::string(format.format) + ", " + c.name);
      AdsRun run({.config = std::string(R"({"rules": )") + c.rules + "}"});
      run.seconds(0.5);  // initialised
      if (format.load) (run.ads().*format.load)();
      run.seconds(2.5);  // three tiers at 0.5 s each
      EXPECT_EQ(run.lines(format.fragment), c.lines);
      EXPECT_EQ(tierOf(format.flags), c.tierAfter);
    }
  }
}

TEST(AdsWaterfall, AllInterstitialTiersFailedTheNextLoadStartsAtHighAgain) {
  AdsRun run({.config = R"({"rules": [{"unit": "sandbox/interstitial/*", "fill": false}]})"});
  run.seconds(3);
  EXPECT_EQ(run.statics()["MediationHandler.iAdStatus"], "NoInventory");
  const auto since = run.mark();
  run.ads().LoadInterstitial();
  run.ads().LoadInterstitial();  // in flight: stopped by the Loading guard without a line
  EXPECT_EQ(run.lines("Admob:iad:", since), (Lines{"GG >> Admob:iad:LoadRequest_H_Ecpm"}));
}

TEST(AdsWaterfall, TheInterstitialShowsFromTheTierThatLoadedAndClosesBackToHigh) {
  AdsRun run({.config = R"({"rules": [{"unit": "sandbox/interstitial/high", "fill": false},
                                       {"unit": "sandbox/interstitial/medium", "fill": false},
                                       {"unit": "sandbox/interstitial/low", "duration": 2}]})"});
  run.seconds(2);
  ASSERT_TRUE(run.ads().IsInterstitialAdReady());
  const auto since = run.mark();
  run.ads().ShowInterstitial();
  run.frames(2);
  EXPECT_TRUE(Constantss::isAdPlaying);
  EXPECT_EQ(run.statics()["AdNetwork.onScreen"]["unit"], "sandbox/interstitial/low");
  EXPECT_TRUE(run.active("AdLayer/FullScreen"));
  EXPECT_TRUE(run.ads().ForeGroundedAD);
  run.seconds(2.1);
  EXPECT_EQ(run.lines("Admob:iad:", since),
            (Lines{"GG >> Admob:iad:ShowCall_L_Ecmp", "GG >> Admob:iad:WillDisplay", "GG >> Admob:iad:Displayed_L_Ecpm",
                   "GG >> Admob:iad:Closed_L_Ecpm"}));
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_TRUE(M::Interstitial_High);
  EXPECT_FALSE(run.ads().IsInterstitialAdReady()) << "the closed tier has a fresh, empty object";
  EXPECT_FALSE(run.active("AdLayer/FullScreen"));
  EXPECT_EQ(run.count("GG >> Admob:iad:Closed_L_Ecpm"), 1) << "handlers are subscribed once per object";
}

}  // namespace
}  // namespace sl::test

// Start-up and every format's waterfall, read from the log: the "GG >> " lines in the order the
// manager wrote them, with the flags and statuses left behind.
#include <gtest/gtest.h>

#include "ads/AdmobAdsManager.h"
#include "scenarios/ads/AdsRun.h"
#include "shell/Constantss.h"

namespace sl::test {
namespace {

using M = AdmobAdsManager;
// Follows the tier's name in each failed-load line; the waterfall test appends it to the expected
// text.
const std::string kNoFill = " :: Code: 3 Message: No fill";

TEST(AdsStartUp, InitialisesThenRequestsTheFirstFormatsInOrderWithTheConsentOfTheMoment) {
  AdsRun run;
  run.frames(1);
  EXPECT_TRUE(run.lines("GG >> ").empty()) << "nothing before the SDK reports back";
  run.seconds(1);
  // All six requests go out before the first answer, and the answers come back in the same order.
  // Video and rewarded interstitial are absent because nothing requests them at start-up. The
  // fragment also leaves out the adapter's line, which starts with "GG >> Adapter" and is counted
  // separately below.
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
  // The provider is asked when a request is made, so swapping it changes the next request only:
  // the six already sent were counted as unknown, and the video's carries the new text.
  M::consentProvider = [] { return std::string("non-personalised"); };
  run.ads().LoadVideo();
  EXPECT_EQ(run.count("video request for sandbox/video/high (consent: non-personalised)"), 1);
  EXPECT_TRUE(run.ads().isAdmobInitialized);
  EXPECT_EQ(run.statics()["MediationHandler.iAdStatus"], "Loaded");
}

TEST(AdsStartUp, AnAdapterNotReadyIsLoggedAndWithoutTheNetworksOwnNothingLoads) {
  // This list has no entry for the sandbox network itself. One adapter is not ready and the other
  // has no description, which covers both spellings of the adapter line.
  AdsRun run({.config = R"({"adapters": [{"name": "Other.Adapter", "ready": false, "description": "Timeout"},
                                           {"name": "Other.Ready"}]})"});
  run.seconds(1);
  // The consent line and the load requests that normally follow initialisation must be missing,
  // hence the comparison of the full list.
  EXPECT_EQ(run.lines("GG >> "), (Lines{"GG >> Admob:Initialized", "GG >> Adapter: Timeout not ready.Name=Other.Adapter",
                                         "GG >> Adapter: Other.Ready is initialized."}));
  EXPECT_EQ(run.count("Admob_Adapters_NotInitialized"), 1);
  // Explicit calls are no way round the missing initialisation: they write nothing, so the total
  // below is still the three lines from above.
  run.ads().LoadInterstitial();
  run.ads().ShowInterstitial();
  run.seconds(1);
  EXPECT_FALSE(run.ads().isAdmobInitialized);
  EXPECT_EQ(run.lines("GG >> ").size(), 3u);
}

// One name a tier: the high, medium and low spellings of a line.
struct Tiers {
  // Index 0 is high, 1 medium and 2 low, the same numbering that tierOf and tierAfterAllFail use.
  std::string of[3];
};
// For example, perTier("LoadRequest_", "_Ecpm") gives LoadRequest_H_Ecpm, LoadRequest_M_Ecpm and
// LoadRequest_L_Ecpm.
Tiers perTier(const std::string& before, const std::string& after) {
  return {{before + "H" + after, before + "M" + after, before + "L" + after}};
}
// For lines that do not name their tier, such as the video's "NoInventory" and "Loaded".
Tiers sameForAll(const std::string& name) { return {{name, name, name}}; }

// A format's waterfall: its lines for each tier, spelled as the manager writes them.
struct FormatWaterfall {
  const char* format;                // its name in the sandbox's unit ids
  const char* banner;                // the banner kind its rules match; "" for full-screen ads
  const char* fragment;              // what its lines contain
  void (AdmobAdsManager::*load)();   // null: started by the start-up itself
  // Pointers to the manager's static flags in the order high, medium, low, so the table can be
  // built before a run and still read the values that run leaves.
  bool* flags[3];
  Tiers request, noFill, loaded;
  // The tier whose flag is set once high, medium and low have all failed: 0 for a format that goes
  // back to high, 2 for one that stays on low.
  int tierAfterAllFail;              // 0 high, 1 medium, 2 low
};

// Gives -1 when no flag or more than one is set, which matches no expected tier. With only the
// medium flag set the result is 1; with high and medium both set, the count is 2 and the result is
// -1.
int tierOf(bool* const flags[3]) {
  int set = 0, tier = -1;
  for (int i = 0; i < 3; ++i)
    if (*flags[i]) ++set, tier = i;
  return set == 1 ? tier : -1;  // exactly one flag is ever true
}

// The rows keep each format's own spelling, such as "_ECPM" in the video's requests and in the
// rewarded interstitial's loaded lines, because the lines are compared exactly. Small banner and
// app-open ads are requested at start-up too but have no row here.
std::vector<FormatWaterfall> waterfalls() {
  const Tiers loadRequest = perTier("LoadRequest_", "_Ecpm"), noInventory = perTier("NoInventory_", "_Ecpm"),
              loaded = perTier("Loaded_", "_Ecpm");
  return {
      {"interstitial", "", "Admob:iad:", nullptr, {&M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low},
       loadRequest, noInventory, loaded, 0},
      {"video", "", "Admob:vad:", &AdmobAdsManager::LoadVideo, {&M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm},
       perTier("LoadRequest_", "_ECPM"), sameForAll("NoInventory"), sameForAll("Loaded"), 2},
      {"rewarded", "", "Admob:rad:", nullptr, {&M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm},
       loadRequest, noInventory, loaded, 0},
      {"rewardedinterstitial", "", "Admob:riad:", &AdmobAdsManager::LoadRewardedInterstitial,
       {&M::RewardInterstitial_High_ECPM, &M::RewardInterstitial_Medium_Ecpm, &M::RewardInterstitial_Low_Ecpm},
       loadRequest, noInventory, perTier("Loaded_", "_ECPM"), 0},
      {"banner", "adaptive", "Admob:smallAdaptiveBanner:", nullptr,
       {&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm, &M::SmallAdaptiveBanner_Low_Ecpm},
       loadRequest, noInventory, loaded, 2},
      {"mediumbanner", "", "Admob:mediumBanner:", nullptr,
       {&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm}, loadRequest, noInventory, loaded, 0},
  };
}

// Every format's three outcomes: high fills; high empty and medium fills; all three fail.
TEST(AdsWaterfall, EveryFormatWalksItsTiersWithItsOwnLines) {
  for (const FormatWaterfall& f : waterfalls()) {
    // For the adaptive banner this adds a "banner" key with the value "adaptive" to the rule,
    // limiting it to that kind; for an empty name it adds nothing.
    const std::string kind = *f.banner ? std::string(R"(, "banner": ")") + f.banner + "\"" : "";
    // Builds the rule that denies fill: for the interstitial and "high" it names the unit
    // sandbox/interstitial/high, and "*" covers all three tiers.
    auto emptyRule = [&](const char* tiers) {
      return std::string(R"([{"unit": "sandbox/)") + f.format + "/" + tiers + "\"" + kind + R"(, "fill": false}])";
    };
    // For the interstitial's request at tier 0 this gives "GG >> Admob:iad:LoadRequest_H_Ecpm".
    auto line = [&](const Tiers& names, int tier) { return "GG >> " + std::string(f.fragment) + names.of[tier]; };
    auto empty = [&](int tier) { return line(f.noFill, tier) + kNoFill; };
    // Each case lists the full sequence: a tier's failure is followed by the request for the next
    // one, and a fill ends the walk. When all fail, low's failure must be the last line, with no
    // automatic fourth request.
    const struct {
      const char* name;
      std::string rules;
      Lines lines;
      int tierAfter;
    } cases[] = {
        {"high fills", "[]", {line(f.request, 0), line(f.loaded, 0)}, 0},
        {"medium fills", emptyRule("high"), {line(f.request, 0), empty(0), line(f.request, 1), line(f.loaded, 1)}, 1},
        {"all fail", emptyRule("*"),
         {line(f.request, 0), empty(0), line(f.request, 1), empty(1), line(f.request, 2), empty(2)}, f.tierAfterAllFail},
    };
    // A new AdsRun for each case resets the manager's statics, so the tier flags left by one case
    // do not decide where the next one starts.
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(f.fragment) + " " + c.name + ": " + c.rules);
      AdsRun run({.config = R"({"rules": )" + c.rules + "}"});
      // The wait must come before the load call, because a load asked for before initialisation is
      // dropped without a line.
      run.seconds(0.5);  // initialised
      // Null for the formats that start-up requests by itself; calling their load here as well
      // could add lines to the sequence.
      if (f.load) (run.ads().*f.load)();
      // The longest walk takes 3 x 0.5 s = 1.5 s, so all answers are in before the log and the
      // flags are read.
      run.seconds(2.5);  // three tiers at 0.5 s each
      EXPECT_EQ(run.lines(f.fragment), c.lines);
      EXPECT_EQ(tierOf(f.flags), c.tierAfter);
    }
  }
}

TEST(AdsWaterfall, AllInterstitialTiersFailedTheNextLoadStartsAtHighAgain) {
  // The wildcard empties all three tiers, so the walk that start-up begins ends in "NoInventory"
  // within the three seconds below.
  AdsRun run({.config = R"({"rules": [{"unit": "sandbox/interstitial/*", "fill": false}]})"});
  run.seconds(3);
  EXPECT_EQ(run.statics()["MediationHandler.iAdStatus"], "NoInventory");
  const auto since = run.mark();
  run.ads().LoadInterstitial();
  run.ads().LoadInterstitial();  // in flight: stopped by the Loading guard without a line
  // No time passes between the two calls, so the first request is still unanswered when the second
  // comes. One line shows that the second was stopped, and the H in it that the walk began at
  // high, not at low where it had ended.
  EXPECT_EQ(run.lines("Admob:iad:", since), (Lines{"GG >> Admob:iad:LoadRequest_H_Ecpm"}));
}

TEST(AdsWaterfall, TheInterstitialShowsFromTheTierThatLoadedAndClosesBackToHigh) {
  // High and medium are emptied so that low is the tier that loads, and its ad is shortened to 2
  // s.
  AdsRun run({.config = R"({"rules": [{"unit": "sandbox/interstitial/high", "fill": false},
                                       {"unit": "sandbox/interstitial/medium", "fill": false},
                                       {"unit": "sandbox/interstitial/low", "duration": 2}]})"});
  run.seconds(2);
  // Without a loaded ad the checks after the show call would say nothing about closing, so the
  // test stops here.
  ASSERT_TRUE(run.ads().IsInterstitialAdReady());
  const auto since = run.mark();
  run.ads().ShowInterstitial();
  run.frames(2);
  EXPECT_TRUE(Constantss::isAdPlaying);
  EXPECT_EQ(run.statics()["AdNetwork.onScreen"]["unit"], "sandbox/interstitial/low");
  EXPECT_TRUE(run.active("AdLayer/FullScreen"));
  EXPECT_TRUE(run.ads().ForeGroundedAD);
  // Just past the ad's 2 s, so it has closed by itself when the lines are read.
  run.seconds(2.1);
  // The texts are compared letter by letter, so "Ecmp" in the show line has to stay exactly as the
  // manager writes it.
  EXPECT_EQ(run.lines("Admob:iad:", since),
            (Lines{"GG >> Admob:iad:ShowCall_L_Ecmp", "GG >> Admob:iad:WillDisplay", "GG >> Admob:iad:Displayed_L_Ecpm",
                   "GG >> Admob:iad:Closed_L_Ecpm"}));
  EXPECT_FALSE(Constantss::isAdPlaying);
  // Low is the tier that was shown, yet closing sets the high flag, so the next load begins at the
  // top again.
  EXPECT_TRUE(M::Interstitial_High);
  EXPECT_FALSE(run.ads().IsInterstitialAdReady()) << "the closed tier has a fresh, empty object";
  EXPECT_FALSE(run.active("AdLayer/FullScreen"));
  EXPECT_EQ(run.count("GG >> Admob:iad:Closed_L_Ecpm"), 1) << "handlers are subscribed once per object";
}

}  // namespace
}  // namespace sl::test

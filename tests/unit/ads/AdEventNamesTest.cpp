// The ad event names: the vocabulary log readers match on, odd spellings and gaps included.
#include <gtest/gtest.h>

#include "analytics/AdmobGA_Helper.h"
#include "platform/services/log/Log.h"

namespace sl::test {
namespace {

using Ev = AdmobGAEvents;

// Checks the exact log line AdmobGA_Helper::GA_Log writes for an ad event, and that chosen enum
// values keep their numbers. A table pairs each value with its line, or with null where the call
// must stay silent, and a loop captures the log around one call per row.
TEST(AdEventNames, EachValueWritesItsFixedNameOrNothing) {
  const struct {
    Ev value;
    const char* line;  // null: nothing is written
  } cases[] = {
      {Ev::Initializing, "Admob_Initializing"},
      {Ev::LoadInterstitialHighAd, "Admob_iAd_Request_H_Ecpm"},
      {Ev::RewardedAdLoaded_H_Ecpm, "Admob_rAd_Loaded_H_Ecpm"},
      {Ev::RewardedAdLoaded_M_Ecpm, nullptr},
      {Ev::RewardedAdLoaded_L_Ecpm, nullptr},
      {Ev::VideoAdLoaded_M_ECPM, "Admob_vAd_Loaded_M_ECPM"},
      {Ev::RewardedAdReward_M_ECPM, "Admob_rAd_Reward_M_Ecpm"},
      {Ev::RewardedAdReward_L_ECPM, nullptr},
      {Ev::LoadAppOpenMediumAd, nullptr},
      {Ev::InterstitialAdNoInventorylow, "Admob_iAd_NoInventory_L_Ecpm"},
      {Ev::AdaptersNotInitialized, "Admob_Adapters_NotInitialized"},
      {Ev::SmallAdaptiveBannerClicked, nullptr},
      {Ev::MediumBannerClosed_L_Ecpm, nullptr},
      {Ev::SmallBannerOflline, nullptr},
      {Ev::InterstialOffline, "GG >> Admob_iad_ShowCall_Offline"},
      {Ev::RewardOFline, nullptr},
      {static_cast<Ev>(207), nullptr},
      {static_cast<Ev>(-1), nullptr},
  };
  for (const auto& c : cases) {
    // A new capture for each row, so a record from one case can't count in the next one's size
    // check.
    LogCapture log;
    AdmobGA_Helper::GA_Log(c.value);
    const auto lines = log.records();
    if (c.line) {
      // An assert, not an expect: lines[0] below would read past the end of an empty list.
      ASSERT_EQ(lines.size(), 1u) << static_cast<int>(c.value);
      EXPECT_EQ(lines[0].message, c.line);
    } else {
      EXPECT_TRUE(lines.empty()) << static_cast<int>(c.value);
    }
  }
}

// Samples from 1 to 206. An enumerator added or removed ahead of one of these can shift it, which
// fails here even if its log line stays the same.
TEST(AdEventNames, TheValuesKeepTheirNumbers) {
  EXPECT_EQ(static_cast<int>(Ev::Initialized), 1);
  EXPECT_EQ(static_cast<int>(Ev::RewardedAdStarted_H_ECPM), 92);
  EXPECT_EQ(static_cast<int>(Ev::AdaptersInitialized), 125);
  EXPECT_EQ(static_cast<int>(Ev::LoadSmallBanner_H_Ecpm), 128);
  EXPECT_EQ(static_cast<int>(Ev::SmallBannerClicked), 188);
  EXPECT_EQ(static_cast<int>(Ev::RewardOFline), 206);
}

}  // namespace
}  // namespace sl::test

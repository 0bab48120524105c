/*
 * Turns a numbered ad event into one fixed line of the debug log. Control runs one way: GA_Log
 * asks eventName for the text, eventName finds it in a constant table by the event's number, and
 * LogGAEvent hands the text to the log. Null is the one signal for "write nothing", whether the
 * event has no line or its number lies outside the table. The table is positional, so its order
 * has to follow the numbering of AdmobGAEvents entry for entry. A new event therefore needs its
 * table entry at the same position as its enum value, even when that entry is null.
 */
#include "analytics/AdmobGA_Helper.h"

#include "platform/services/log/Log.h"

namespace sl {
namespace {

// The line of every value, by number; null: the value has no line.
constexpr const char* kEventNames[kAdmobGAEventCount] = {
    "Admob_Initializing",  // 0 Initializing
    "Admob_Initialized",  // 1 Initialized
    "Admob_iAd_Request_H_Ecpm",  // 2 LoadInterstitialHighAd
    "Admob_iAd_Request_M_Ecpm",  // 3 LoadInterstitialMediumAd
    "Admob_iAd_Request_L_Ecpm",  // 4 LoadInterstitialLowAd
    "Admob_vAd_Request_H_Ecpm",  // 5 LoadVideoAd_High_ECPM
    "Admob_vAd_Request_M_Ecpm",  // 6 LoadVideoAd_Medium_ECPM
    "Admob_vAd_Request_L_Ecpm",  // 7 LoadVideoAd_Low_ECPM
    "Admob_rAd_Request_H_Ecpm",  // 8 LoadRewardedAd_H_Ecpm
    "Admob_rAd_Request_M_Ecpm",  // 9 LoadRewardedAd_M_Ecpm
    "Admob_rAd_Request_L_Ecpm",  // 10 LoadRewardedAd_L_Ecpm
    nullptr,  // 11 LoadRewardedInterstitialAd_H_ECPM
    nullptr,  // 12 LoadRewardedInterstitialAd_M_ECPM
    nullptr,  // 13 LoadRewardedInterstitialAd_L_ECPM
    nullptr,  // 14 LoadAppOpenHighAd
    nullptr,  // 15 LoadAppOpenMediumAd
    nullptr,  // 16 LoadAppOpenLowAd
    "Admob_iAd_Loaded_H_Ecpm",  // 17 InterstitialAdLoadedHigh
    "Admob_iAd_Loaded_M_Ecpm",  // 18 InterstitialAdLoadedMedium
    "Admob_iAd_Loaded_L_Ecpm",  // 19 InterstitialAdLoadedLow
    "Admob_vAd_Loaded_H_ECPM",  // 20 VideoAdLoaded_H_ECPM
    "Admob_vAd_Loaded_M_ECPM",  // 21 VideoAdLoaded_M_ECPM
    "Admob_vAd_Loaded_L_ECPM",  // 22 VideoAdLoaded_L_ECPM
    "Admob_rAd_Loaded_H_Ecpm",  // 23 RewardedAdLoaded_H_Ecpm
    nullptr,  // 24 RewardedAdLoaded_M_Ecpm
    nullptr,  // 25 RewardedAdLoaded_L_Ecpm
    nullptr,  // 26 RewardedInterstitialLoaded_H_Ecpm
    nullptr,  // 27 RewardedInterstitialLoaded_M_Ecpm
    nullptr,  // 28 RewardedInterstitialLoaded_L_Ecpm
    nullptr,  // 29 AppOpenAdLoadedHigh
    nullptr,  // 30 AppOpenAdLoadedMedium
    nullptr,  // 31 AppOpenAdLoadedLow
    "Admob_iAd_ShowCall_H_Ecpm",  // 32 ShowInterstitialAdHigh
    "Admob_iAd_ShowCall_M_Ecpm",  // 33 ShowInterstitialAdMedium
    "Admob_iAd_ShowCall_L_Ecpm",  // 34 ShowInterstitialAdLow
    "Admob_vAd_ShowCall_H_Ecpm",  // 35 ShowVideoAd_H_ECPM
    "Admob_vAd_ShowCall_M_Ecpm",  // 36 ShowVideoAd_M_ECPM
    "Admob_vAd_ShowCall_L_Ecpm",  // 37 ShowVideoAd_L_ECPM
    "Admob_rAd_ShowCall_H_Ecpm",  // 38 ShowRewardedAd_H_Ecpm
    "Admob_rAd_ShowCall_M_Ecpm",  // 39 ShowRewardedAd_M_Ecpm
    "Admob_rAd_ShowCall_L_Ecpm",  // 40 ShowRewardedAd_L_Ecpm
    nullptr,  // 41 ShowRewardedInterstitialAd_H_ECPM
    nullptr,  // 42 ShowRewardedInterstitialAd_M_ECPM
    nullptr,  // 43 ShowRewardedInterstitialAd_L_ECPM
    nullptr,  // 44 ShowAppOpenAdHigh
    nullptr,  // 45 ShowAppOpenAdMedium
    nullptr,  // 46 ShowAppOpenAdLow
    "Admob_iAd_WillDisplay_H_Ecpm",  // 47 InterstitialAdWillDisplayHigh
    "Admob_iAd_WillDisplay_M_Ecpm",  // 48 InterstitialAdWillDisplayMedium
    "Admob_iAd_WillDisplay_L_Ecpm",  // 49 InterstitialAdWillDisplayLow
    "Admob_vAd_WillDisplay_H_Ecpm",  // 50 VideoAdWillDisplay_H_ECPM
    "Admob_vAd_WillDisplay_M_Ecpm",  // 51 VideoAdWillDisplay_M_ECPM
    "Admob_vAd_WillDisplay_L_Ecpm",  // 52 VideoAdWillDisplay_L_ECPM
    "Admob_rAd_WillDisplay_H_Ecpm",  // 53 RewardedAdWillDisplay_H_Ecpm
    "Admob_rAd_WillDisplay_M_Ecpm",  // 54 RewardedAdWillDisplay_M_Ecpm
    "Admob_rAd_WillDisplay_L_Ecpm",  // 55 RewardedAdWillDisplay_L_Ecpm
    nullptr,  // 56 RewardedInterstitialAdWillDisplay_H_ECPM
    nullptr,  // 57 RewardedInterstitialAdWillDisplay_M_ECPM
    nullptr,  // 58 RewardedInterstitialAdWillDisplay_L_ECPM
    nullptr,  // 59 AppOpenAdWillDisplayHigh
    nullptr,  // 60 AppOpenAdWillDisplayMedium
    nullptr,  // 61 AppOpenAdWillDisplayLow
    "Admob_iAd_Displayed_H_Ecpm",  // 62 InterstitialAdDisplayedHigh
    "Admob_iAd_Displayed_M_Ecpm",  // 63 InterstitialAdDisplayedMedium
    "Admob_iAd_Displayed_L_Ecpm",  // 64 InterstitialAdDisplayedLow
    "Admob_vAd_Displayed_H_Ecpm",  // 65 VideoAdDisplayed_H_ECPM
    "Admob_vAd_Displayed_M_Ecpm",  // 66 VideoAdDisplayed_M_ECPM
    "Admob_vAd_Displayed_L_Ecpm",  // 67 VideoAdDisplayed_L_ECPM
    "Admob_rAd_Displayed_H_Ecpm",  // 68 RewardedAdDisplayed_H_Ecpm
    "Admob_rAd_Displayed_M_Ecpm",  // 69 RewardedAdDisplayed_M_Ecpm
    "Admob_rAd_Displayed_L_Ecpm",  // 70 RewardedAdDisplayed_L_Ecpm
    nullptr,  // 71 RewardedInterstitialAdDisplayed_H_ECPM
    nullptr,  // 72 RewardedInterstitialAdDisplayed_M_ECPM
    nullptr,  // 73 RewardedInterstitialAdDisplayed_L_ECPM
    nullptr,  // 74 AppOpenAdDisplayedHigh
    nullptr,  // 75 AppOpenAdDisplayedMedium
    nullptr,  // 76 AppOpenAdDisplayedLow
    "Admob_iAd_NoInventory_H_Ecpm",  // 77 InterstitialAdNoInventoryHigh
    "Admob_iAd_NoInventory_M_Ecpm",  // 78 InterstitialAdNoInventoryMedium
    "Admob_iAd_NoInventory_L_Ecpm",  // 79 InterstitialAdNoInventorylow
    "Admob_vAd_NoInventory_H_Ecpm",  // 80 VideoAdNoInventory_H_ECPM
    "Admob_vAd_NoInventory_M_Ecpm",  // 81 VideoAdNoInventory_M_ECPM
    "Admob_vAd_NoInventory_L_Ecpm",  // 82 VideoAdNoInventory_L_ECPM
    "Admob_rAd_NoInventory_H_Ecpm",  // 83 RewardedAdNoInventory_H_ECPM
    "Admob_rAd_NoInventory_M_Ecpm",  // 84 RewardedAdNoInventory_M_ECPM
    "Admob_rAd_NoInventory_L_Ecpm",  // 85 RewardedAdNoInventory_L_ECPM
    nullptr,  // 86 RewardedInterstitialNoInventory_H_ECPM
    nullptr,  // 87 RewardedInterstitialNoInventory_M_ECPM
    nullptr,  // 88 RewardedInterstitialNoInventory_L_ECPM
    nullptr,  // 89 AppOpenAdNoInventoryHigh
    nullptr,  // 90 AppOpenAdNoInventoryMedium
    nullptr,  // 91 AppOpenAdNoInventorylow
    "Admob_rAd_Started_H_Ecpm",  // 92 RewardedAdStarted_H_ECPM
    "Admob_rAd_Started_M_Ecpm",  // 93 RewardedAdStarted_M_ECPM
    "Admob_rAd_Started_L_Ecpm",  // 94 RewardedAdStarted_L_ECPM
    "Admob_rAd_Reward_H_Ecpm",  // 95 RewardedAdReward_H_ECPM
    "Admob_rAd_Reward_M_Ecpm",  // 96 RewardedAdReward_M_ECPM
    nullptr,  // 97 RewardedAdReward_L_ECPM
    nullptr,  // 98 RewardedInterstitialAdReward_H_ECPM
    nullptr,  // 99 RewardedInterstitialAdReward_M_ECPM
    nullptr,  // 100 RewardedInterstitialAdReward_L_ECPM
    "Admob_iAd_Clicked",  // 101 InterstitialAdClicked
    "Admob_vAd_Clicked",  // 102 VideoAdClicked
    "Admob_rAd_Clicked",  // 103 RewardedAdClicked
    nullptr,  // 104 RewardedInterstitialClicked_H_ECPM
    nullptr,  // 105 RewardedInterstitialClicked_M_ECPM
    nullptr,  // 106 RewardedInterstitialClicked_L_ECPM
    nullptr,  // 107 AppOpenAdClicked_H_ECPM
    nullptr,  // 108 AppOpenAdClicked_M_ECPM
    nullptr,  // 109 AppOpenAdClicked_L_ECPM
    "Admob_iAd_Closed_H_Ecpm",  // 110 InterstitialAdClosed_High_ECPM
    "Admob_iAd_Closed_M_Ecpm",  // 111 InterstitialAdClosed_Medium_ECPM
    "Admob_iAd_Closed_L_Ecpm",  // 112 InterstitialAdClosed_Low_ECPM
    "Admob_vAd_Closed_H_Ecpm",  // 113 VideoAdClosed_High_ECPM
    "Admob_vAd_Closed_M_Ecpm",  // 114 VideoAdClosed_Medium_ECPM
    "Admob_vAd_Closed_L_Ecpm",  // 115 VideoAdClosed_Low_ECPM
    "Admob_rAd_Closed_H_Ecpm",  // 116 RewardedAdClosed_H_ECPM
    "Admob_rAd_Closed_M_Ecpm",  // 117 RewardedAdClosed_M_ECPM
    "Admob_rAd_Closed_L_Ecpm",  // 118 RewardedAdClosed_L_ECPM
    nullptr,  // 119 RewardedInterstitialAdClosed_H_ECPM
    nullptr,  // 120 RewardedInterstitialAdClosed_M_ECPM
    nullptr,  // 121 RewardedInterstitialAdClosed_L_ECPM
    nullptr,  // 122 AppOpenAdClosed_High_ECPM
    nullptr,  // 123 AppOpenAdClosed_Medium_ECPM
    nullptr,  // 124 AppOpenAdClosed_Low_ECPM
    "Admob_Adapters_Initialized",  // 125 AdaptersInitialized
    "Admob_Adapters_NotInitialized",  // 126 AdaptersNotInitialized
    "Admob_rAd_RewardFailedToShow",  // 127 RewardedAdFailedToShow
    "Admob_SB_Request_H_Ecpm",  // 128 LoadSmallBanner_H_Ecpm
    "Admob_SB_Request_M_Ecpm",  // 129 LoadSmallBanner_M_Ecpm
    "Admob_SB_Request_L_Ecpm",  // 130 LoadSmallBanner_L_Ecpm
    "Admob_AB_Request_H_Ecpm",  // 131 LoadSmallAdaptiveBanner_H_Ecpm
    "Admob_AB_Request_M_Ecpm",  // 132 LoadSmallAdaptiveBanner_M_Ecpm
    "Admob_AB_Request_L_Ecpm",  // 133 LoadSmallAdaptiveBanner_L_Ecpm
    "Admob_SMB_Request_H_Ecpm",  // 134 LoadSmallSmartBanner_H_Ecpm
    "Admob_SMB_Request_M_Ecpm",  // 135 LoadSmallSmartBanner_M_Ecpm
    "Admob_SMB_Request_L_Ecpm",  // 136 LoadSmallSmartBanner_L_Ecpm
    "Admob_MB_Request_H_Ecpm",  // 137 LoadMediumBanner_H_Ecpm
    "Admob_MB_Request_M_Ecpm",  // 138 LoadMediumBanner_M_Ecpm
    "Admob_MB_Request_L_Ecpm",  // 139 LoadMediumBanner_L_Ecpm
    "Admob_SB_ShowCall_H_Ecpm",  // 140 ShowSmallBanner_H_Ecpm
    "Admob_SB_ShowCall_M_Ecpm",  // 141 ShowSmallBanner_M_Ecpm
    "Admob_SB_ShowCall_L_Ecpm",  // 142 ShowSmallBanner_L_Ecpm
    "Admob_AB_ShowCall_H_Ecpm",  // 143 ShowSmallAdaptiveBanner_H_Ecpm
    "Admob_AB_ShowCall_M_Ecpm",  // 144 ShowSmallAdaptiveBanner_M_Ecpm
    "Admob_AB_ShowCall_L_Ecpm",  // 145 ShowSmallAdaptiveBanner_L_Ecpm
    "Admob_SMB_ShowCall_H_Ecpm",  // 146 ShowSmallSmartBanner_H_Ecpm
    "Admob_SMB_ShowCall_M_Ecpm",  // 147 ShowSmallSmartBanner_M_Ecpm
    "Admob_SMB_ShowCall_L_Ecpm",  // 148 ShowSmallSmartBanner_L_Ecpm
    "Admob_MB_ShowCall_H_Ecpm",  // 149 ShowMediumBanner_H_Ecpm
    "Admob_MB_ShowCall_M_Ecpm",  // 150 ShowMediumBanner_M_Ecpm
    "Admob_MB_ShowCall_L_Ecpm",  // 151 ShowMediumBanner_L_Ecpm
    "Admob_SB_Loaded_H_Ecpm",  // 152 SmallBannerLoaded_H_Ecpm
    "Admob_SB_Loaded_M_Ecpm",  // 153 SmallBannerLoaded_M_Ecpm
    "Admob_SB_Loaded_L_Ecpm",  // 154 SmallBannerLoaded_L_Ecpm
    "Admob_AB_Loaded_H_Ecpm",  // 155 SmallAdaptiveBannerLoaded_H_Ecpm
    "Admob_AB_Loaded_M_Ecpm",  // 156 SmallAdaptiveBannerLoaded_M_Ecpm
    "Admob_AB_Loaded_L_Ecpm",  // 157 SmallAdaptiveBannerLoaded_L_Ecpm
    "Admob_SMB_Loaded_H_Ecpm",  // 158 SmallSmartBannerLoaded_H_Ecpm
    "Admob_SMB_Loaded_M_Ecpm",  // 159 SmallSmartBannerLoaded_M_Ecpm
    "Admob_SMB_Loaded_L_Ecpm",  // 160 SmallSmartBannerLoaded_L_Ecpm
    "Admob_MB_Loaded_H_Ecpm",  // 161 MediumBannerLoaded_H_Ecpm
    "Admob_MB_Loaded_M_Ecpm",  // 162 MediumBannerLoaded_M_Ecpm
    "Admob_MB_Loaded_L_Ecpm",  // 163 MediumBannerLoaded_L_Ecpm
    "Admob_SB_NoInventory_H_Ecpm",  // 164 SmallBannerNoInventory_H_Ecpm
    "Admob_SB_NoInventory_M_Ecpm",  // 165 SmallBannerNoInventory_M_Ecpm
    "Admob_SB_NoInventory_L_Ecpm",  // 166 SmallBannerNoInventory_L_Ecpm
    "Admob_AB_NoInventory_H_Ecpm",  // 167 SmallAdaptiveBannerNoInventory_H_Ecpm
    "Admob_AB_NoInventory_M_Ecpm",  // 168 SmallAdaptiveBannerNoInventory_M_Ecpm
    "Admob_AB_NoInventory_L_Ecpm",  // 169 SmallAdaptiveBannerNoInventory_L_Ecpm
    "Admob_SMB_NoInventory_H_Ecpm",  // 170 SmallSmartBannerNoInventory_H_Ecpm
    "Admob_SMB_NoInventory_M_Ecpm",  // 171 SmallSmartBannerNoInventory_M_Ecpm
    "Admob_SMB_NoInventory_L_Ecpm",  // 172 SmallSmartBannerNoInventory_L_Ecpm
    "Admob_MB_NoInventory_H_Ecpm",  // 173 MediumBannerNoInventory_H_Ecpm
    "Admob_MB_NoInventory_M_Ecpm",  // 174 MediumBannerNoInventory_M_Ecpm
    "Admob_MB_NoInventory_L_Ecpm",  // 175 MediumBannerNoInventory_L_Ecpm
    "Admob_SB_Displayed_H_Ecpm",  // 176 SmallBannerDisplayed_H_Ecpm
    "Admob_SB_Displayed_M_Ecpm",  // 177 SmallBannerDisplayed_M_Ecpm
    "Admob_SB_Displayed_L_Ecpm",  // 178 SmallBannerDisplayed_L_Ecpm
    "Admob_AB_Displayed_H_Ecpm",  // 179 SmallAdaptiveBannerDisplayed_H_Ecpm
    "Admob_AB_Displayed_M_Ecpm",  // 180 SmallAdaptiveBannerDisplayed_M_Ecpm
    "Admob_AB_Displayed_L_Ecpm",  // 181 SmallAdaptiveBannerDisplayed_L_Ecpm
    "Admob_SMB_Displayed_H_Ecpm",  // 182 SmallSmartBannerDisplayed_H_Ecpm
    "Admob_SMB_Displayed_M_Ecpm",  // 183 SmallSmartBannerDisplayed_M_Ecpm
    "Admob_SMB_Displayed_L_Ecpm",  // 184 SmallSmartBannerDisplayed_L_Ecpm
    "Admob_MB_Displayed_H_Ecpm",  // 185 MediumBannerDisplayed_H_Ecpm
    "Admob_MB_Displayed_M_Ecpm",  // 186 MediumBannerDisplayed_M_Ecpm
    "Admob_MB_Displayed_L_Ecpm",  // 187 MediumBannerDisplayed_L_Ecpm
    nullptr,  // 188 SmallBannerClicked
    nullptr,  // 189 SmallAdaptiveBannerClicked
    nullptr,  // 190 SmallSmartBannerClicked
    nullptr,  // 191 MediumBannerClicked
    nullptr,  // 192 SmallBannerClosed_H_Ecpm
    nullptr,  // 193 SmallBannerClosed_M_Ecpm
    nullptr,  // 194 SmallBannerClosed_L_Ecpm
    nullptr,  // 195 SmallAdaptiveBannerClosed_H_Ecpm
    nullptr,  // 196 SmallAdaptiveBannerClosed_M_Ecpm
    nullptr,  // 197 SmallAdaptiveBannerClosed_L_Ecpm
    nullptr,  // 198 SmallSmartBannerClosed_H_Ecpm
    nullptr,  // 199 SmallSmartBannerClosed_M_Ecpm
    nullptr,  // 200 SmallSmartBannerClosed_L_Ecpm
    nullptr,  // 201 MediumBannerClosed_H_Ecpm
    nullptr,  // 202 MediumBannerClosed_M_Ecpm
    nullptr,  // 203 MediumBannerClosed_L_Ecpm
    nullptr,  // 204 SmallBannerOflline
    "GG >> Admob_iad_ShowCall_Offline",  // 205 InterstialOffline
    nullptr,  // 206 RewardOFline
};

}  // namespace

// Looks the text up without writing it, so a caller can learn whether an event has a line and what
// it says. The result points to a string literal, which lives as long as the program: nobody frees
// it, and it can be kept or passed to another thread. A null result does not tell the two causes
// apart. Value 11 is in range but its entry is null, while -1 has no entry at all, and both come
// back as null.
const char* AdmobGA_Helper::eventName(AdmobGAEvents log) {
  // The enum's underlying number is the array index itself, with no offset or mapping in between.
  // InterstitialAdLoadedHigh, for example, is listed as 17 and so has to select the eighteenth
  // entry, "Admob_iAd_Loaded_H_Ecpm". Inserting a value in the middle of the enum without
  // inserting an entry at the same place would shift every later event onto its neighbour's text,
  // and the compiler would not notice, because all entries have the same type. If the count grows
  // and the table does not, the missing entries at the end become null and those events fall
  // silent.
  const int value = static_cast<int>(log);
  // An enum variable can hold a number that no enumerator names, for instance after a cast from an
  // integer, so both ends are checked before the array is touched. The upper test is >= because
  // the count itself is one past the last index: with the listed entries running from 0 to 206,
  // 206 is the last one looked up and 207 gives null. The lower test is needed because the value
  // is converted to a signed int, where a negative number would read in front of the array.
  if (value < 0 || value >= kAdmobGAEventCount) return nullptr;
  // May still be null here, since being in range does not mean having a line: the rewarded
  // interstitial and app open events hold null entries, as do single ones such as 24 and 97. The
  // text cannot be worked out from the event's name either. The video "Loaded" lines end in "ECPM"
  // where the video "Request" lines end in "Ecpm", and entry 205 carries its own "GG >> " prefix,
  // so anything that searches the log has to use the exact spelling in the table.
  return kEventNames[value];
}

// Accepts any value, so callers can report every step of an ad's life without first checking
// whether that step has a line. The text is fixed per event: nothing about the particular ad, such
// as its unit or an error, is added. Two calls with the same value write the same line twice, as
// nothing here filters repeats.
void AdmobGA_Helper::GA_Log(AdmobGAEvents log) {
  // The null test has to come before the call, because LogGAEvent takes a std::string_view and
  // building one from a null pointer is undefined behaviour. LoadInterstitialHighAd (2) yields
  // "Admob_iAd_Request_H_Ecpm" and writes it, whereas LoadAppOpenHighAd (14) yields null and the
  // call ends here without a line.
  if (const char* name = eventName(log)) LogGAEvent(name);
}

// Passes the text on unchanged at info level, with no prefix and no check against the table, so a
// caller can also write a line that belongs to no event. The view does not own its characters: the
// caller's text has to stay alive for the length of the call, which the table's literals do in any
// case.
void AdmobGA_Helper::LogGAEvent(std::string_view log) { Log::info(log); }

}  // namespace sl

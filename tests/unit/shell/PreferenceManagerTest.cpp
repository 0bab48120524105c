/*
 * Feeds memory sizes on both sides of the 1600 MB limit through Settings; GetAdsStatus must follow
 * each new value, with 1600 itself allowing ads.
 */
#include "shell/PreferenceManager.h"

#include <gtest/gtest.h>

#include "platform/services/settings/Settings.h"

namespace sl {
namespace {

TEST(PreferenceManager, AdsNeedAtLeast1600MegabytesOfMemory) {
  const std::pair<const char*, bool> cases[] = {{"0", false}, {"1599", false}, {"1600", true}, {"8192", true}};
  for (const auto& [memory, ads] : cases) {
    Settings::set("device.memory_mb", memory);
    EXPECT_EQ(PreferenceManager::GetAdsStatus(), ads) << memory << " MB";
  }
  Settings::clear();
}

}  // namespace
}  // namespace sl

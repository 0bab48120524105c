/*
 * Runs key and value pairs through SettingsCatalog::check, which returns nothing for an accepted
 * pair and a warning otherwise. The table covers accepted values, malformed ones, a number too
 * large for 64 bits and a misspelled key, whose warning lists the known keys.
 */
#include <gtest/gtest.h>

#include "platform/services/settings/SettingsCatalog.h"

namespace sl {
namespace {

TEST(SettingsCatalog, NamesTheKeyAndWhatItAccepts) {
  struct Case {
    const char* key;
    const char* value;
    const char* expected;  // fragment of the warning; empty: accepted
  };
  const Case cases[] = {
      {"device.memory_mb", "1024", ""},
      {"device.memory_mb", "abc", "setting device.memory_mb=abc: expected a whole number of MB"},
      {"device.memory_mb", "-5", "expected a whole number of MB"},
      {"device.reachability", "lan", ""},
      {"device.reachability", "wifi", "setting device.reachability=wifi: expected none, carrier or lan"},
      {"clock.utc", "2026-01-01T00:00:00Z", ""},
      {"clock.utc", "yesterday", "expected a UTC time"},
      {"render.shadow_taps", "3", "expected 1, 2 or 4"},
      {"render.msaa", "99999999999999999999", "expected a sample count"},
      {"device.reachabilty", "none", "setting device.reachabilty=none: unknown key (known: ads.clock, ads.config"},
  };
  for (const Case& c : cases) {
    const auto warning = SettingsCatalog::check(c.key, c.value);
    if (c.expected[0] == '\0') {
      EXPECT_FALSE(warning) << c.key << "=" << c.value << ": " << *warning;
    } else {
      // ASSERT, because the warning is dereferenced next. Only a fragment is compared, so the rest
      // of the wording may change.
      ASSERT_TRUE(warning) << c.key << "=" << c.value;
      EXPECT_NE(warning->find(c.expected), std::string::npos) << *warning;
    }
  }
}

}  // namespace
}  // namespace sl

/*
 * Checks the conversion between UTC text and time points, then the clock Device builds on it. That
 * clock takes its start from the clock.utc setting when startClock runs and moves on with the
 * elapsed time the provider returns. A changed setting therefore needs another startClock.
 */
#include "platform/services/device/UtcClock.h"

#include <gtest/gtest.h>

#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace sl {
namespace {

using namespace std::chrono;

TEST(UtcClock, ParsesUtcTimesAndRejectsMalformedOnes) {
  const sys_days newYear = sys_days(year{2026} / January / 1);
  // Offsets are subtracted to reach UTC: 02:30 at +02:30 and 23:00 the evening before at -01:00
  // are both midnight on New Year.
  const std::pair<const char*, UtcClock::TimePoint> valid[] = {
      {"2026-01-01T00:00:00Z", newYear},
      {"2026-01-01T00:00:00.25Z", newYear + 250ms},
      {"2026-01-01T02:30:00+02:30", newYear},
      {"2025-12-31T23:00:00-01:00", newYear},
      {"2024-02-29T12:00:00z", sys_days(year{2024} / February / 29) + 12h},
  };
  for (const auto& [text, expected] : valid) {
    auto parsed = UtcClock::parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, expected) << text;
  }
  for (const char* bad : {"", "2026-01-01", "2026-01-01T00:00:00", "2026-13-01T00:00:00Z", "2025-02-29T00:00:00Z",
                          "2026-01-01T24:00:00Z", "2026-01-01T00:00:00Zjunk", "2026-1-01T00:00:00Z",
                          "2026-01-01T00:00:00.Z", "tomorrow"})
    EXPECT_FALSE(UtcClock::parse(bad)) << bad;
  // 90061001 ms is one day, one hour, one minute, one second and one millisecond.
  EXPECT_EQ(UtcClock::format(newYear + 90061001ms), "2026-01-02T01:01:01.001Z");
}

TEST(UtcClock, StartsAtTheSettingAndAdvancesWithGameTime) {
  Settings::clear();
  Device::reset();
  Settings::set("clock.utc", "2026-01-01T00:00:00Z");
  double gameSeconds = 0;
  // Captures gameSeconds by reference, so the provider must not be called after this test returns.
  Device::setElapsedTimeProvider([&] { return gameSeconds; });
  Device::startClock();
  EXPECT_EQ(UtcClock::format(Device::utcNow()), "2026-01-01T00:00:00.000Z");
  gameSeconds = 3600.5;
  EXPECT_EQ(UtcClock::format(Device::utcNow()), "2026-01-01T01:00:00.500Z");

  LogCapture log;
  Settings::set("clock.utc", "new year");
  Device::startClock();
  EXPECT_TRUE(log.contains("clock.utc=new year"));
  gameSeconds = 0;
  // An unreadable setting leaves the system time; 5 s allows for the delay between the readings.
  EXPECT_LT(abs(Device::utcNow() - time_point_cast<milliseconds>(system_clock::now())), 5s);
  Settings::clear();
  Device::reset();
}

}  // namespace
}  // namespace sl

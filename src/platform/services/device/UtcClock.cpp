/*
 * Keeps a start time and adds elapsed seconds to it to give the current UTC time. The start comes
 * from a setting or the system clock; the seconds come from the provider or, without one, from a
 * steady clock read at the start. Parsing and formatting convert such times from and to text. The
 * object has no lock of its own, so callers sharing it between threads must serialise access.
 */
#include "platform/services/device/UtcClock.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace sl {
namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits at `pos`.
bool number(std::string_view s, size_t& pos, int digits, int& out) {
  if (pos + digits > s.size()) return false;
  // Stopping short is a failure: "1:" for a two-digit field ends at the colon and is refused.
  auto [end, ec] = std::from_chars(s.data() + pos, s.data() + pos + digits, out);
  if (ec != std::errc() || end != s.data() + pos + digits) return false;
  pos += digits;
  return true;
}

bool expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

void UtcClock::start() {
  started_ = true;
  // Elapsed time is measured on the steady clock, so changing the system clock during a run does
  // not move now().
  realStart_ = steady_clock::now();
  start_ = time_point_cast<milliseconds>(system_clock::now());
  if (auto text = Settings::get("clock.utc")) {
    if (auto parsed = parse(*text)) {
      start_ = *parsed;
    } else {
      Log::warning(fmt::format("setting clock.utc={} is not a UTC time like 2026-01-01T00:00:00Z; using the real clock",
                               *text));
    }
  }
}

UtcClock::TimePoint UtcClock::now() {
  if (!started_) start();
  const double elapsed = provider_ ? provider_() : duration<double>(steady_clock::now() - realStart_).count();
  // Rounded to the nearest millisecond: 0.0166 s adds 17 ms.
  return start_ + milliseconds(static_cast<long long>(std::llround(elapsed * 1000.0)));
}

std::optional<UtcClock::TimePoint> UtcClock::parse(std::string_view s) {
  size_t pos = 0;
  // Left unset because each is filled before it is read: a failed number() returns at once.
  int y, mo, d, h, mi, sec;
  if (!number(s, pos, 4, y) || !expect(s, pos, '-') || !number(s, pos, 2, mo) || !expect(s, pos, '-') ||
      !number(s, pos, 2, d))
    return std::nullopt;
  if (pos >= s.size() || (s[pos] != 'T' && s[pos] != 't')) return std::nullopt;
  ++pos;
  if (!number(s, pos, 2, h) || !expect(s, pos, ':') || !number(s, pos, 2, mi) || !expect(s, pos, ':') ||
      !number(s, pos, 2, sec))
    return std::nullopt;
  int millis = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      // Digits past the third are consumed but dropped without rounding: .1239 gives 123.
      if (digits < 3) millis = millis * 10 + (s[pos] - '0');
      ++digits, ++pos;
    }
    if (digits == 0) return std::nullopt;
    // Pads short fractions: .5 leaves 5 after one digit and becomes 500.
    for (int i = digits; i < 3; ++i) millis *= 10;
  }
  int offsetMinutes = 0;
  if (pos < s.size() && (s[pos] == 'Z' || s[pos] == 'z')) {
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    const int sign = s[pos] == '+' ? 1 : -1;
    ++pos;
    int oh, om;
    if (!number(s, pos, 2, oh) || !expect(s, pos, ':') || !number(s, pos, 2, om) || oh > 23 || om > 59)
      return std::nullopt;
    // Signed distance from UTC, subtracted at the end: 12:00+02:00 has 120 minutes and gives
    // 10:00Z.
    offsetMinutes = sign * (oh * 60 + om);
  } else {
    return std::nullopt;  // a time without a zone is not a UTC time
  }
  if (pos != s.size()) return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() knows month lengths and leap years, so 30 February fails here, as does a leap second
  // written as 60.
  if (!date.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  return sys_days(date) + hours(h) + minutes(mi) + seconds(sec) + milliseconds(millis) - minutes(offsetMinutes);
}

std::string UtcClock::format(TimePoint t) {
  // Unlike a truncating cast, floor also rounds down before 1970, so the time of day is never
  // negative: -1 ms is 23:59:59.999 on 1969-12-31.
  const sys_days day = floor<days>(t);
  const year_month_day date(day);
  const hh_mm_ss time(t - day);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

}  // namespace sl

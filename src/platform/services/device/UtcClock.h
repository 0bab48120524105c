#pragma once
// The game's UTC wall clock: a start time plus elapsed game time. Headless runs set the start
// ("clock.utc=2026-01-01T00:00:00Z") and the engine supplies elapsed time from its own frame
// clock, so two identical runs see identical dates (ad expiry, event stamps).
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

class UtcClock {
 public:
  using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;
  using ElapsedProvider = std::function<double()>;  // seconds since the clock started

  // Starts the clock now. The start is the "clock.utc" setting when it holds a valid time,
  // else the real clock (a bad value logs a warning naming the key and the value).
  void start();
  bool started() const { return started_; }
  // Replaces the elapsed-time source; empty falls back to the real time since start().
  void setElapsedProvider(ElapsedProvider provider) { provider_ = std::move(provider); }
  TimePoint now();  // start time + elapsed; starts the clock on first use
  TimePoint startTime() const { return start_; }

  // "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)"; empty when malformed or out of range.
  static std::optional<TimePoint> parse(std::string_view text);
  static std::string format(TimePoint t);  // "2026-01-01T00:00:00.000Z"

 private:
  bool started_ = false;                             // start() has run
  TimePoint start_{};                                // UTC at start()
  std::chrono::steady_clock::time_point realStart_;  // for elapsed time without a provider
  ElapsedProvider provider_;                         // engine's elapsed game time; may be empty
};

}  // namespace sl

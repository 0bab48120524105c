#pragma once
// What the game asks of the device it runs on. Each answer can be pinned by a setting
// (--set KEY=VALUE), so tests and bots see the device they describe:
//
//   device.memory_mb=1024          system memory in MB (default: MemTotal of /proc/meminfo)
//   device.reachability=none|carrier|lan   (default: from the network interfaces)
//   device.open_url=log            log web pages instead of opening them (also when headless)
//   clock.utc=2026-01-01T00:00:00Z start of the UTC clock (default: the real clock at start)
//
// Safe to call from any thread.
#include <functional>
#include <string_view>

#include "platform/services/device/NetworkReachability.h"
#include "platform/services/device/UtcClock.h"

namespace sl {

class Device {
 public:
  // --- Memory
  static int systemMemoryMB();  // the setting when valid, else what the system reports
  static int detectedMemoryMB();  // MemTotal from /proc/meminfo (or sysconf), read once
  // MemTotal of a /proc/meminfo text in MB (kB / 1024, rounded down); -1 when missing.
  static int parseMemTotalMB(std::string_view meminfo);

  // --- Network
  static NetworkReachability internetReachability();  // the setting when valid, else detected

  // --- Web pages
  // Opens an http or https page with xdg-open (no shell). Refuses anything else with a log
  // line. In headless runs, or with device.open_url=log, only logs the address. True when the
  // address was accepted (opened or logged).
  static bool openURL(std::string_view url);
  static void setHeadless(bool headless);  // the program says whether it has a window
  static bool headless();

  // --- Application
  static void setQuitHandler(std::function<void()> handler);  // installed by the program
  static void quit();  // asks the program to end (through the handler), with a log line
  // Keeps the display from blanking while riding; the window owner applies it (the handler
  // is called at once with the current value and then on every change).
  static void setKeepScreenOn(bool on);
  static bool keepScreenOn();
  static void setKeepScreenOnHandler(std::function<void(bool)> handler);

  // --- Clock
  static void startClock();  // (re)starts the UTC clock, reading clock.utc; once at start-up
  // The engine's elapsed game time in seconds since startClock(); empty: real time.
  static void setElapsedTimeProvider(UtcClock::ElapsedProvider provider);
  static UtcClock::TimePoint utcNow();  // clock start + elapsed time (starts the clock if needed)

  static void reset();  // back to the start-up state: no handlers, clock stopped (tests)
};

}  // namespace sl

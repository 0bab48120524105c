/*
 * Answers questions about the machine and passes requests on to handlers the program has
 * installed. Memory and reachability look at a setting first and fall back to detection, with a
 * warning when the setting is malformed. Headless mode, the handlers, the screen flag and the UTC
 * clock live in one shared state behind one mutex. The quit and keep-screen-on handlers are copied
 * under that lock and called after it is released, so they may call back into Device.
 */
#include "platform/services/device/Device.h"

#include <charconv>
#include <climits>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/services/device/NetworkInterfaces.h"
#include "platform/services/device/UrlOpener.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace sl {
namespace {

// The fields are read and written with the mutex held. It is not recursive, so code holding it
// must not call a Device method that locks.
struct DeviceState {
  std::mutex mutex;
  bool headless = false;                         // no window: web pages are only logged
  std::function<void()> quitHandler;             // the program's quit request; may be empty
  bool keepScreenOn = false;                     // last value asked for
  std::function<void(bool)> keepScreenOnHandler;  // the window owner; may be empty
  UtcClock clock;                                // started by startClock() or the first utcNow()
};

DeviceState& state() {
  static DeviceState s;
  return s;
}

int readDetectedMemoryMB() {
  std::ifstream in("/proc/meminfo");
  std::stringstream text;
  text << in.rdbuf();
  int mb = Device::parseMemTotalMB(text.str());
  if (mb >= 0) return mb;
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  // Widened before multiplying so that the product fits even where long has 32 bits: 2097152 pages
  // of 4096 bytes give 8192 MB.
  if (pages > 0 && pageSize > 0) return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  Log::warning("device: cannot read the system memory size; reporting 0 MB");
  return 0;
}

}  // namespace

int Device::parseMemTotalMB(std::string_view meminfo) {
  constexpr std::string_view kLabel = "MemTotal:";
  // A match counts only at the start of the text or right after a newline; any other is stepped
  // over and the search goes on.
  size_t at = 0;
  while ((at = meminfo.find(kLabel, at)) != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n') ++at;
  if (at == std::string_view::npos) return -1;
  // from_chars does not skip blanks, so the padding after the label is passed by hand.
  size_t pos = at + kLabel.size();
  while (pos < meminfo.size() && meminfo[pos] == ' ') ++pos;
  long long kb = 0;
  // Parsing stops at the first non-digit, so the unit is ignored: "MemTotal:  16384256 kB" reads
  // 16384256 and gives 16000 MB.
  auto [end, ec] = std::from_chars(meminfo.data() + pos, meminfo.data() + meminfo.size(), kb);
  if (ec != std::errc() || kb < 0) return -1;
  const long long mb = kb / 1024;
  return mb > INT_MAX ? INT_MAX : static_cast<int>(mb);
}

int Device::detectedMemoryMB() {
  // The static runs detection once, and concurrent first callers wait for it.
  static const int mb = readDetectedMemoryMB();
  return mb;
}

int Device::systemMemoryMB() {
  auto text = Settings::get("device.memory_mb");
  if (!text) return detectedMemoryMB();
  long long mb = -1;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), mb);
  // The whole text must be a number: "1024MB" is rejected because parsing stops at the M. Zero is
  // accepted.
  if (ec == std::errc() && end == text->data() + text->size() && mb >= 0 && mb <= INT_MAX) return static_cast<int>(mb);
  const int detected = detectedMemoryMB();
  Log::warning(fmt::format("setting device.memory_mb={} is not a number of MB; using {}", *text, detected));
  return detected;
}

NetworkReachability Device::internetReachability() {
  // The interfaces are read only when no valid setting pins the answer: the ad manager asks
  // before every load and show, and walking /sys costs tens of microseconds each time.
  if (auto text = Settings::get("device.reachability")) {
    if (auto value = reachabilityFromString(*text)) return *value;
    const NetworkReachability detected = NetworkInterfaces::reachability();
    Log::warning(fmt::format("setting device.reachability={} is not none, carrier or lan; using {}", *text,
                             toString(detected)));
    return detected;
  }
  return NetworkInterfaces::reachability();
}

bool Device::openURL(std::string_view url) {
  // Made before the check so that a refused address can be logged too, without a newline in it
  // splitting the line.
  const std::string shown = UrlOpener::printable(url);
  if (!UrlOpener::isWebAddress(url)) {
    Log::warning(fmt::format("device: refused to open \"{}\": only http and https addresses are opened", shown));
    return false;
  }
  const std::string mode = Settings::getString("device.open_url", "open");
  if (mode != "open" && mode != "log")
    Log::warning(fmt::format("setting device.open_url={} is not open or log; opening", mode));
  if (headless() || mode == "log") {
    Log::info(fmt::format("device: open URL {} (logged, not opened)", shown));
    return true;
  }
  std::string error;
  if (!UrlOpener::spawn("xdg-open", std::string(url), error)) {
    Log::error(fmt::format("device: cannot start xdg-open for {}: {}", shown, error));
    return false;
  }
  Log::info(fmt::format("device: opening {}", shown));
  return true;
}

void Device::setHeadless(bool headless) {
  std::lock_guard lock(state().mutex);
  state().headless = headless;
}

bool Device::headless() {
  std::lock_guard lock(state().mutex);
  return state().headless;
}

void Device::setQuitHandler(std::function<void()> handler) {
  std::lock_guard lock(state().mutex);
  state().quitHandler = std::move(handler);
}

void Device::quit() {
  std::function<void()> handler;
  {
    std::lock_guard lock(state().mutex);
    handler = state().quitHandler;
  }
  if (!handler) {
    Log::warning("device: quit requested, but nothing handles it");
    return;
  }
  Log::info("device: quit requested");
  handler();
}

void Device::setKeepScreenOn(bool on) {
  std::function<void(bool)> handler;
  {
    std::lock_guard lock(state().mutex);
    // Repeating the current value ends here, so the handler hears only of changes.
    if (state().keepScreenOn == on) return;
    state().keepScreenOn = on;
    handler = state().keepScreenOnHandler;
  }
  if (handler) handler(on);
}

bool Device::keepScreenOn() {
  std::lock_guard lock(state().mutex);
  return state().keepScreenOn;
}

void Device::setKeepScreenOnHandler(std::function<void(bool)> handler) {
  bool on;
  {
    std::lock_guard lock(state().mutex);
    // Copied, not moved, because the same handler is called below once the lock is released.
    state().keepScreenOnHandler = handler;
    on = state().keepScreenOn;
  }
  if (handler) handler(on);
}

void Device::startClock() {
  std::lock_guard lock(state().mutex);
  // Moves the start but leaves the elapsed-time provider in place; a provider that does not count
  // from zero again adds its old time to the new start.
  state().clock.start();
}

void Device::setElapsedTimeProvider(UtcClock::ElapsedProvider provider) {
  std::lock_guard lock(state().mutex);
  state().clock.setElapsedProvider(std::move(provider));
}

UtcClock::TimePoint Device::utcNow() {
  std::lock_guard lock(state().mutex);
  // The elapsed-time provider runs inside this call with the mutex held, so it must not call a
  // Device method that locks.
  return state().clock.now();
}

void Device::reset() {
  std::lock_guard lock(state().mutex);
  DeviceState& s = state();
  s.headless = false;
  s.quitHandler = nullptr;
  s.keepScreenOn = false;
  s.keepScreenOnHandler = nullptr;
  // A fresh clock also forgets the elapsed-time provider; the next utcNow() starts it again.
  s.clock = UtcClock();
}

}  // namespace sl

/*
 * Checks one key and value pair against a fixed table that pairs each known key with a wording of
 * what it accepts and a test for it. The tests are small functions, some built by factories that
 * capture their limits or choices. The lookup returns nothing for a good pair and otherwise one
 * line of text, leaving it to the caller to report it. Nothing here stores a setting or changes
 * its value.
 */
#include "platform/services/settings/SettingsCatalog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <vector>

namespace sl {
namespace {

struct Entry {
  const char* key;
  // Follows "expected " in the message, so it reads as a noun phrase; it must be kept in step with
  // `ok` by hand.
  const char* accepts;                          // for the message
  std::function<bool(const std::string&)> ok;   // the value is one the reader understands
};

// Both bounds are inclusive, and they are captured by value because the returned test outlives
// this call.
std::function<bool(const std::string&)> wholeNumber(long long min, long long max) {
  return [min, max](const std::string& v) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // With bounds 0 and 60000, "60000" passes, "60001" is out of range, and "10ms" fails because
    // parsing ends at 'm' before the end of the text.
    return ec == std::errc() && end == v.data() + v.size() && !v.empty() && n >= min && n <= max;
  };
}

std::function<bool(const std::string&)> oneOf(std::vector<std::string> choices) {
  // The comparison is exact, so "Free" does not match "free". The list is copied into the test,
  // which outlives the parameter.
  return [choices](const std::string& v) { return std::find(choices.begin(), choices.end(), v) != choices.end(); };
}

bool anyText(const std::string& v) { return !v.empty(); }

// "2026-01-01T00:00:00Z": the shape the device clock reads (it checks the date itself).
bool utcTime(const std::string& v) {
  // A 'd' stands for one digit and each other character for itself. Only the shape is tested, so a
  // month of 99 passes here.
  static const std::string shape = "dddd-dd-ddTdd:dd:ddZ";
  if (v.size() != shape.size()) return false;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(v[i])) : v[i] != shape[i]) return false;
  return true;
}

bool hexHash(const std::string& v) {
  // Lower-case a to f is refused, as is a length other than 32.
  return v.size() == 32 && std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); });
}

bool consentSteps(const std::string& v) {
  std::size_t start = 0;
  // The `<=` gives a trailing comma or an empty value one last empty step, which is refused:
  // "update," has size 7, and the second round starts at 7 with "".
  while (start <= v.size()) {
    // find returns npos for the last step, so min brings the end back to the size. For
    // "update,load" the ends are 6 and 11, then start becomes 12 and the loop stops.
    std::size_t end = std::min(v.find(',', start), v.size());
    const std::string step = v.substr(start, end - start);
    if (step != "update" && step != "load" && step != "show") return false;
    start = end + 1;
  }
  return true;
}

// Only the prefix is looked at, in lower case; the rest of the address is not examined.
bool webAddress(const std::string& v) { return v.starts_with("http://") || v.starts_with("https://"); }

// The table is built on the first call and is constant afterwards. A key without a row here is
// reported as unknown, and the row order is the order in which that message lists the keys.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> table = {
      {"ads.clock", "lockstep or free", oneOf({"lockstep", "free"})},
      {"ads.config", "a file", anyText},
      {"analytics.dependencies", "available, disabled, missing, update_required or other",
       oneOf({"available", "disabled", "missing", "update_required", "other"})},
      {"analytics.latency_ms", "a whole number of milliseconds from 0 to 60000", wholeNumber(0, 60000)},
      {"assets.dir", "a folder", anyText},
      {"bot", "0 or 1", oneOf({"0", "1"})},
      {"clock.utc", "a UTC time such as 2026-01-01T00:00:00Z", utcTime},
      {"consent.device_hash", "32 upper-case hexadecimal digits", hexHash},
      {"consent.fail", "steps among update, load and show, separated by commas", consentSteps},
      {"consent.form", "available or unavailable", oneOf({"available", "unavailable"})},
      {"consent.geography", "eea, not_eea or unknown", oneOf({"eea", "not_eea", "unknown"})},
      {"consent.latency_ms", "a whole number of milliseconds from 0 to 60000", wholeNumber(0, 60000)},
      {"consent.test_device_hash", "32 upper-case hexadecimal digits", hexHash},
      {"device.memory_mb", "a whole number of MB from 1 to 1048576", wholeNumber(1, 1 << 20)},
      {"device.open_url", "open or log", oneOf({"open", "log"})},
      {"device.reachability", "none, carrier or lan", oneOf({"none", "carrier", "lan"})},
      {"privacy.policy_url", "an http or https address", webAddress},
      {"random.seed", "a whole number from 0 to 4294967295", wholeNumber(0, 4294967295LL)},
      {"render.gles", "0 or 1 (an OpenGL ES 3.0 context)", oneOf({"0", "1"})},
      {"render.max_fps", "a whole number of frames per second from 0 (no cap) to 1000", wholeNumber(0, 1000)},
      {"render.msaa", "a sample count from 0 to 16", wholeNumber(0, 16)},
      {"render.shadow_map", "a size in texels from 0 to 8192", wholeNumber(0, 8192)},
      {"render.scale", "a share of the window's resolution in per cent from 50 to 100", wholeNumber(50, 100)},
      {"render.shadow_distance", "metres from 5 to 500", wholeNumber(5, 500)},
      {"render.shadow_taps", "1, 2 or 4", oneOf({"1", "2", "4"})},
      {"render.shadow_alternate", "0 or 1 (two shadow taps taken one per pixel in turn)", oneOf({"0", "1"})},
      {"services.clock", "lockstep or free", oneOf({"lockstep", "free"})},
      {"window.fullscreen", "0 or 1", oneOf({"0", "1"})},
  };
  return table;
}

}  // namespace

std::optional<std::string> SettingsCatalog::check(const std::string& key, const std::string& value) {
  for (const Entry& e : entries()) {
    if (key != e.key) continue;
    // A matching key settles the answer, so a second row with the same key would never be reached.
    if (e.ok(value)) return std::nullopt;
    return "setting " + key + "=" + value + ": expected " + e.accepts;
  }
  std::string known;
  for (const Entry& e : entries()) known += (known.empty() ? "" : ", ") + std::string(e.key);
  return "setting " + key + "=" + value + ": unknown key (known: " + known + ")";
}

}  // namespace sl

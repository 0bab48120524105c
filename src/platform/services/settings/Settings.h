#pragma once
// Process-wide text settings, filled from `--set KEY=VALUE` and read by the services
// ("device.memory_mb", "device.reachability", "ads.config", "consent.geography", ...).
#include <map>
#include <optional>
#include <string>

namespace sl {

class Settings {
 public:
  static void set(const std::string& key, const std::string& value);  // overrides any earlier value
  static void clear();                                                 // forget every setting (tests)
  static std::optional<std::string> get(const std::string& key);       // empty when never set
  static std::string getString(const std::string& key, const std::string& fallback);
  // The setting as an integer; `fallback` when unset. A value that is not a whole number
  // logs a warning naming the key and yields `fallback`.
  static long long getInt(const std::string& key, long long fallback);
  static std::map<std::string, std::string> all();  // every setting, sorted by key
};

}  // namespace sl

#pragma once
// Every setting the game reads, with the values it accepts, so that a `--set` with a misspelt
// key or a value the service would ignore is named at start-up rather than silently dropped.
//
//   if (auto warning = SettingsCatalog::check("device.reachability", "wifi")) Log::warning(*warning);
//   // setting device.reachability=wifi: expected none, carrier or lan
//
// A service that reads a new setting adds its line to the table in SettingsCatalog.cpp.
#include <optional>
#include <string>

namespace sl {

class SettingsCatalog {
 public:
  // Empty when `key` is known and `value` acceptable; otherwise one line naming the key and
  // what it accepts (for an unknown key: the known keys).
  static std::optional<std::string> check(const std::string& key, const std::string& value);
};

}  // namespace sl

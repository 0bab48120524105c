/*
 * Keeps the process's settings as text in one map behind one mutex, and turns them into numbers
 * only when asked. Readers get copies, so nothing they hold changes with a later write.
 */
#include "platform/services/settings/Settings.h"

#include <charconv>
#include <mutex>

#include "platform/services/log/Log.h"

namespace sl {
namespace {
// Built on first use, so settings can be touched during static initialisation in any order.
std::mutex& settingsMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::string>& table() {
  static std::map<std::string, std::string> t;
  return t;
}
}  // namespace

void Settings::set(const std::string& key, const std::string& value) {
  std::lock_guard lock(settingsMutex());
  table()[key] = value;
}

void Settings::clear() {
  std::lock_guard lock(settingsMutex());
  table().clear();
}

std::optional<std::string> Settings::get(const std::string& key) {
  std::lock_guard lock(settingsMutex());
  auto it = table().find(key);
  if (it == table().end()) return std::nullopt;
  return it->second;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) {
  return get(key).value_or(fallback);
}

long long Settings::getInt(const std::string& key, long long fallback) {
  auto text = get(key);
  if (!text) return fallback;
  long long value = 0;
  const char* end = text->data() + text->size();
  auto [ptr, ec] = std::from_chars(text->data(), end, value);
  // The whole text must be consumed: "12MB" stops at 'M' and an empty or overflowing value sets
  // `ec`, so each yields the fallback. A leading '+' or space is refused as well.
  if (ec != std::errc() || ptr != end) {
    Log::warning("setting " + key + "=" + *text + " is not a whole number; using " + std::to_string(fallback));
    return fallback;
  }
  return value;
}

std::map<std::string, std::string> Settings::all() {
  std::lock_guard lock(settingsMutex());
  return table();
}

}  // namespace sl

/*
 * Keeps a process-wide map from key to getter. Values are not stored: dump calls each getter, so
 * whatever a getter reads must still exist then.
 */
#include "platform/engine/scene/StaticsRegistry.h"

#include <map>

namespace sl {

namespace {
std::map<std::string, StaticsRegistry::Getter>& entries() {
  // Created on first use, so entries can be added even during static initialisation.
  static std::map<std::string, StaticsRegistry::Getter> map;
  return map;
}
}  // namespace

void StaticsRegistry::add(std::string key, Getter getter) { entries()[std::move(key)] = std::move(getter); }
void StaticsRegistry::remove(const std::string& key) { entries().erase(key); }
void StaticsRegistry::clear() { entries().clear(); }
bool StaticsRegistry::contains(const std::string& key) { return entries().count(key) != 0; }

nlohmann::json StaticsRegistry::dump() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, getter] : entries()) out[key] = getter();
  return out;
}

}  // namespace sl

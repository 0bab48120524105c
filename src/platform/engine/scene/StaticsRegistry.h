#pragma once
// Process-wide values the run summary shows under "statics", keyed "Class.field":
//
//   StaticsRegistry::add("GameManager.winbool", &GameManager::winbool);   // a static variable
//   StaticsRegistry::add("AdmobAdsManager.iadStatus", [] { return json(toString(status)); });
//   nlohmann::json s = StaticsRegistry::dump();   // {"GameManager.winbool": false, ...}
//
// Variables are written with the field codecs (floats as shortest text). Main thread only.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

class StaticsRegistry {
 public:
  using Getter = std::function<nlohmann::json()>;

  // Adds or replaces the value shown under `key`.
  static void add(std::string key, Getter getter);
  template <class V>
  static void add(std::string key, const V* variable) {
    add(std::move(key), Getter([variable] {
          return FieldCodec<V>::write(*variable, WriteContext{TypeRegistry::global()});
        }));
  }
  static void remove(const std::string& key);
  static void clear();
  static bool contains(const std::string& key);
  static nlohmann::json dump();  // every key with its current value, keys sorted
};

}  // namespace sl

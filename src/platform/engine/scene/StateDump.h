#pragma once
// The state of a World as data, for the run summary and for tests:
//
//   [{"path": "GameManager", "active": true, "tag": "Untagged", "components": [
//      {"type": "GameManager", "enabled": true,
//       "fields": {"LevelTimervalue": 79.98, "TimerTxt": "@Canvas/HUD/TimerTxt#Text"}}]}, ...]
//
// Every live object in creation order (those kept across scene loads included); "active" is
// active-in-hierarchy; every component except the Transform, with "enabled" (always true for
// components without an enabled switch) and every reflected field. References print as
// "@path" (objects, transforms) or "@path#Type" (components), null when empty or destroyed.
// Floats print as their shortest round-trip text (79.98, not 79.9800033569336).
#include <nlohmann/json.hpp>

#include "platform/engine/scene/StaticsRegistry.h"  // the summary's "statics"

namespace sl {

class Component;
class GameObject;
class TypeRegistry;
class World;

nlohmann::json dumpObjects(const World& world);
nlohmann::json dumpObjects(const World& world, const TypeRegistry& registry);
nlohmann::json dumpObject(const GameObject& object, const TypeRegistry& registry);
nlohmann::json dumpComponent(const Component& component, const TypeRegistry& registry);

}  // namespace sl

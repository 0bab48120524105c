#pragma once
// The loader's intermediate form: scene or prefab data with every nested prefab expanded and
// every override applied, before any GameObject exists. Building objects from it cannot fail
// on data shape; only field values and references are checked when they are set.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Vector3.h"

namespace sl {

class Component;
class GameObject;
struct FieldInfo;
struct TypeInfo;
struct SceneNode;

// One file's worth of data: where its references point and how messages name it.
struct DataScope {
  std::string file;            // "assets/prefabs/Coin.json"
  std::string label;           // "the scene" or "prefab \"Coin\""
  SceneNode* root = nullptr;   // the prefab's root node; null for a scene
  std::vector<std::unique_ptr<SceneNode>>* sceneRoots = nullptr;  // a scene's top-level nodes
  std::string via;             // where this prefab was placed, for messages ("" at the top)

  SceneNode* find(std::string_view path) const;  // "" is the prefab root; null when missing
  // `file: object "path"`, the head of every message about it (`via` goes at the end).
  std::string where(const std::string& objectPath) const;
};

// A field value and the data it came from (the prefab itself or an override of it).
struct FieldValue {
  const FieldInfo* field = nullptr;   // the reflected field it sets
  nlohmann::json value;               // as written
  const DataScope* scope = nullptr;   // the file it was written in: refs resolve there
  std::string objectPath;             // the object's path as that file names it
};

struct ComponentNode {
  const TypeInfo* type = nullptr;     // registered type, creatable
  std::optional<bool> enabled;        // behaviours only; unset keeps the default (on)
  std::vector<FieldValue> fields;     // at most one per field: a later value replaces
  Component* component = nullptr;     // set once created

  void set(FieldValue value);
};

struct SceneNode {
  std::string name;                   // object name
  std::string tag = "Untagged";       // object tag
  int layer = 0;                      // 0..31
  bool active = true;                 // activeSelf
  Vector3 position;                   // local position
  Vector3 euler;                      // local rotation, Euler degrees
  Vector3 scale{1.0f, 1.0f, 1.0f};    // local scale
  std::vector<ComponentNode> components;            // in data order, after the Transform
  std::vector<std::unique_ptr<SceneNode>> children; // in data order
  GameObject* object = nullptr;       // set once created

  SceneNode* child(std::string_view childName) const;  // first child with that name
};

// A whole expanded load: the top-level nodes and the scopes their data came from.
struct SceneTree {
  std::vector<std::unique_ptr<SceneNode>> roots;  // scene objects, or the one prefab root
  std::deque<DataScope> scopes;                   // stable addresses, referenced by FieldValues
};

}  // namespace sl

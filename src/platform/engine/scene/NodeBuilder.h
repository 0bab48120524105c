#pragma once
// Turns scene and prefab JSON into a SceneTree: reads every object, expands nested prefabs
// (cached by AssetLibrary), applies instance properties and overrides, and checks the shape of
// the data (known keys, component types and field names). Field values are only checked when
// SceneLoader sets them. Every problem is a LoadError naming file, object path and field.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/SceneNode.h"

namespace sl {

class AssetLibrary;
class TypeRegistry;

class NodeBuilder {
 public:
  NodeBuilder(AssetLibrary& assets, const TypeRegistry& registry, SceneTree& tree)
      : assets_(assets), registry_(registry), tree_(tree) {}

  void buildScene(const std::string& name);   // assets/scenes/NAME.json -> tree.roots
  void buildPrefab(const std::string& name);  // assets/prefabs/NAME.json -> one root

 private:
  using json = nlohmann::json;
  // `parentPath` is the parent's path as `scope`'s file names it; null for a prefab root.
  std::unique_ptr<SceneNode> object(const json& j, DataScope& scope, const std::string* parentPath);
  std::unique_ptr<SceneNode> instance(const json& j, DataScope& scope, const std::string* parentPath);
  // The expanded prefab; its data gets a scope of its own.
  std::unique_ptr<SceneNode> expand(const std::string& prefab, const DataScope& placedIn, const std::string& placedAt);
  void readProperties(const json& j, SceneNode& node, const DataScope& scope, const std::string& path);
  void readComponent(const json& j, SceneNode& node, DataScope& scope, const std::string& path, std::size_t index);
  void readFields(const json& fields, ComponentNode& comp, const DataScope& scope, const std::string& path);
  void applyOverride(const json& ov, SceneNode& node, DataScope& scope, const std::string& path);
  void children(const json& j, SceneNode& node, DataScope& scope, const std::string& path);

  AssetLibrary& assets_;
  const TypeRegistry& registry_;
  SceneTree& tree_;
  std::vector<std::string> placing_;  // prefabs being expanded, outermost first (cycle check)
};

// The layer a data value names: a number 0..31 or one of the built-in names ("Default",
// "TransparentFX", "Ignore Raycast", "Water", "UI"); -1 when it names none.
int layerFromJson(const nlohmann::json& value);

}  // namespace sl

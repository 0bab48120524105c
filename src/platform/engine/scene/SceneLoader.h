#pragma once
// Builds scenes and prefabs from their JSON files into a World.
//
//   AssetLibrary assets("assets");
//   SceneLoader loader(world, assets);
//   loader.loadScene("GamePlay");                 // assets/scenes/GamePlay.json
//   GameObject* coin = loader.instantiate("Coin"); // assets/prefabs/Coin.json
//
// Everything is built inside a ConstructionScope: objects and components first, then every
// field and reference (resolved once all objects exist), and only then Awake and OnEnable run.
// Any fault (see docs/scene-format.md) throws a LoadError naming file, object path and field;
// the objects built so far are destroyed at once, so no half-built scene is left behind.
#include <string>
#include <vector>

#include "platform/engine/scene/AssetLibrary.h"
#include "platform/engine/scene/SceneNode.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

class GameObject;
class Transform;
class World;

class SceneLoader {
 public:
  SceneLoader(World& world, AssetLibrary& assets, const TypeRegistry& registry = TypeRegistry::global())
      : world_(world), assets_(assets), registry_(registry) {}

  // The scene's top-level objects, in file order.
  std::vector<GameObject*> loadScene(const std::string& name);
  // The prefab's root, under `parent` (null: at the top level) with the prefab's own local pose.
  GameObject* instantiate(const std::string& prefab, Transform* parent = nullptr);

 private:
  std::vector<GameObject*> build(SceneTree& tree, Transform* parent);
  void create(SceneNode& node, Transform* parent, bool top);
  void applyFields(SceneNode& node);

  World& world_;
  AssetLibrary& assets_;
  const TypeRegistry& registry_;
  std::vector<GameObject*> created_;  // top-level objects of the build in progress
};

}  // namespace sl

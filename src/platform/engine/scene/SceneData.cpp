/*
 * Connects a World to JSON scene data through three hooks: building a scene, instantiating a
 * prefab and calling a component method by name. The two loading hooks share one asset cache and
 * one nesting counter, and turn a LoadError into an error text with a false or null result. The
 * registry is held as a plain pointer, so it must outlive the hooks.
 */
#include "platform/engine/scene/SceneData.h"

#include <memory>

#include "platform/engine/core/World.h"
#include "platform/engine/scene/AssetLibrary.h"
#include "platform/engine/scene/LoadError.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

void installSceneData(World& world, std::string assetsDir) {
  installSceneData(world, std::move(assetsDir), TypeRegistry::global());
}

void installSceneData(World& world, std::string assetsDir, const TypeRegistry& registry) {
  // Shared by the hooks; lives as long as the World keeps them.
  auto assets = std::make_shared<AssetLibrary>(std::move(assetsDir));
  const TypeRegistry* types = &registry;
  // Builds nest (a component's Awake may instantiate a prefab): only the outermost one, when no
  // build holds a reference into the cache any more, lets the large documents go.
  auto depth = std::make_shared<int>(0);
  // A scene build raises depth to 1 and a prefab made during it to 2; leaving the prefab gives 1
  // and keeps the documents, leaving the scene gives 0 and drops them. The builds passed in catch
  // LoadError themselves, so a failed load also counts back down.
  auto dropLargeAfter = [assets, depth](auto build) {
    ++*depth;
    auto result = build();
    if (--*depth == 0) assets->dropLarge();
    return result;
  };

  world.sceneManager().setSceneBuilder([assets, types, dropLargeAfter](World& w, const std::string& name, std::string& error) {
    return dropLargeAfter([&] {
      try {
        SceneLoader(w, *assets, *types).loadScene(name);
        return true;
      } catch (const LoadError& e) {
        error = e.what();
        return false;
      }
    });
  });

  PrefabProvider provider;
  provider.exists = [assets](const std::string& name) { return assets->hasPrefab(name); };
  provider.build = [assets, types, dropLargeAfter](World& w, const std::string& name, Transform* parent,
                                                   std::string& error) -> GameObject* {
    return dropLargeAfter([&]() -> GameObject* {
      try {
        GameObject* root = SceneLoader(w, *assets, *types).instantiate(name, parent);
        root->setName(root->name() + "(Clone)");
        return root;
      } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
      }
    });
  };
  world.resources().setPrefabProvider(std::move(provider));

  world.methodCaller = [types](Component& c, std::string_view method) {
    const TypeInfo* type = types->typeOf(c);
    const MethodInfo* m = type ? type->findMethod(method) : nullptr;
    // This hook has no argument to pass on, so a method declared with an int, for example, reports
    // false instead of being invoked.
    if (!m || m->arg != ArgKind::None) return false;
    m->invoke(c, {});
    return true;
  };
}

}  // namespace sl

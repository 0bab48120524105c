#pragma once
// Plugs scene data into a World: the SceneManager's SceneBuilder (assets/scenes/NAME.json),
// the Resources' PrefabProvider (assets/prefabs/NAME.json; the copy's root is named
// "NAME(Clone)", as every copy made at run time) and World::methodCaller (Invoke by name).
// Parsed files are kept for the World's life: a prefab instantiated often is read once.
//
//   World world;
//   registerAllTypes(TypeRegistry::global());
//   installSceneData(world, "assets");
//   world.sceneManager().loadNow("MainMenu");
#include <string>

namespace sl {

class TypeRegistry;
class World;

void installSceneData(World& world, std::string assetsDir);
void installSceneData(World& world, std::string assetsDir, const TypeRegistry& registry);

}  // namespace sl

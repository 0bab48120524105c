// Scene load time: a level prefab holding 200 nested coin prefabs (each with an override and an
// inner reference) plus 50 plain objects, parsed once and built repeatedly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/core/Core.h"
#include "platform/engine/scene/Scene.h"

namespace {

using namespace sl;

// Writes a small asset tree into the temp directory, then times loading its scene into one reused
// World. BenchSpin gives the loader a number, a vector and an object reference to fill through
// reflection. The registry and asset library are made before the timed loop, and each pass empties
// the world with the clock stopped.
class BenchSpin : public Behaviour {
 public:
  float speed = 5;           // degrees per second
  Vector3 axis{0, 1, 0};     // spin axis
  Ref<GameObject> target;    // what it spins
  static void reflect(TypeBuilder<BenchSpin>& t) {
    t.field("speed", &BenchSpin::speed).field("axis", &BenchSpin::axis).field("target", &BenchSpin::target);
  }
};

std::string writeAssets() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sl_bench_scene_load";
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  // The unnamed stream closes at the end of the statement, so the file is complete before anything
  // reads it.
  std::ofstream(dir / "prefabs/Coin.json")
      << R"({"components": [{"type": "BenchSpin", "fields": {"speed": 90, "target": "@Mesh"}}],
             "children": [{"name": "Mesh", "pose": {"scale": [0.5, 0.5, 0.1]}}]})";
  std::string coins, props;
  // Coin 7, for example, lands at z = 14 with speed 7 in place of the prefab's 90.
  for (int i = 0; i < 200; ++i) {
    coins += std::string(i ? "," : "") + R"({"prefab": "Coin", "name": "Coin)" + std::to_string(i) +
             R"(", "pose": {"position": [0, 1, )" + std::to_string(i * 2) +
             R"(]}, "overrides": {".": {"components": {"BenchSpin": {"fields": {"speed": )" + std::to_string(i) + "}}}}}}";
  }
  for (int i = 0; i < 50; ++i) {
    props += std::string(i ? "," : "") + R"({"name": "Prop)" + std::to_string(i) +
             R"(", "pose": {"position": [3, 0, )" + std::to_string(i * 8) + R"(], "rotation": [0, 45, 0]}})";
  }
  std::ofstream(dir / "prefabs/Level.json")
      << R"({"children": [{"name": "Coins", "children": [)" + coins + R"(]}, {"name": "Props", "children": [)" + props + "]}]}";
  // Manager is listed before Level yet points inside it, so its target can resolve only once
  // Level's children exist.
  std::ofstream(dir / "scenes/Bench.json")
      << R"({"objects": [{"name": "Manager", "components": [{"type": "BenchSpin", "fields": {"target": "@Level/Coins/Coin7"}}]},
                         {"prefab": "Level"}]})";
  return dir.string();
}

void BM_LoadSceneWith200NestedPrefabs(benchmark::State& state) {
  // The library may call this function several times while settling the iteration count; the
  // static registry outlives each call, and the check below prevents registering twice.
  static TypeRegistry registry;
  if (!registry.find("BenchSpin")) {
    registerSceneTypes(registry);
    registry.add<BenchSpin>("BenchSpin");
  }
  AssetLibrary assets(writeAssets());
  World world;
  for (auto _ : state) {
    SceneLoader(world, assets, registry).loadScene("Bench");
    state.PauseTiming();
    world.destroySceneObjects();
    world.tick(0);  // frees the removed objects
    state.ResumeTiming();
  }
  // Manager, the Level root, Coins and Props, 200 coins with a Mesh each, and 50 props: 454,
  // counted by hand, so it must follow changes in writeAssets.
  state.counters["objects"] = 1 + 1 + 2 + 200 * 2 + 50;
}
BENCHMARK(BM_LoadSceneWith200NestedPrefabs)->Unit(benchmark::kMillisecond);

}  // namespace

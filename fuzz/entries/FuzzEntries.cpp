#include "FuzzEntries.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/RegisterAll.h"
#include "app/RunOptions.h"
#include "platform/engine/anim/AnimAssetLoader.h"
#include "platform/engine/core/World.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/scene/AssetLibrary.h"
#include "platform/engine/scene/LoadError.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/services/adsdk/AdsConfig.h"
#include "platform/services/log/Log.h"

namespace sl::fuzz {
namespace {

std::string text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A scratch assets folder per process, holding the one scene and prefab under test; removed
// when the process ends.
struct ScratchAssets {
  ScratchAssets() {
    Log::setConsole(false);  // millions of expected error lines
    registerAllTypes(TypeRegistry::global());
    const auto path = std::filesystem::temp_directory_path() / ("spokeline-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path / "scenes");
    std::filesystem::create_directories(path / "prefabs");
    dir = path.string();
  }
  ~ScratchAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

const std::string& scratchAssets() {
  static const ScratchAssets scratch;
  return scratch.dir;
}

}  // namespace

void inputScript(const std::uint8_t* data, std::size_t size) {
  InputScript script;
  std::string error;
  InputScript::parse(text(data, size), "fuzz.jsonl", script, error);
}

void jsonDocuments(const std::uint8_t* data, std::size_t size) {
  const std::string doc = text(data, size);
  nlohmann::json parsed;
  if (parseJson(doc, parsed)) return;  // refused with a position: nothing more to read

  std::string error;
  AnimAssetLoader::parse(doc, "fuzz.json", "fuzz", {}, error);

  // The same text as a scene and as the prefab it may place; the loader must refuse or build.
  const std::string& assets = scratchAssets();
  std::ofstream(assets + "/scenes/Fuzz.json", std::ios::trunc) << doc;
  std::ofstream(assets + "/prefabs/Fuzz.json", std::ios::trunc) << doc;
  World world;
  AssetLibrary library(assets);
  try {
    SceneLoader(world, library).loadScene("Fuzz");
  } catch (const LoadError&) {
  }
  try {
    SceneLoader(world, library).instantiate("Fuzz");
  } catch (const LoadError&) {
  }
}

void commandLine(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = {"spokeline"};
  std::string current;
  for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  args.push_back(current);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  RunOptions options;
  std::string message;
  parseCommandLine(static_cast<int>(args.size()), argv.data(), options, message);
}

void adsConfig(const std::uint8_t* data, std::size_t size) {
  const AdsConfigResult result = parseAdsConfig(text(data, size), "fuzz.json");
  if (!result.config) return;
  // Every rule's own pattern is a unit id it must be able to answer (glob against itself).
  for (const AdRule& rule : result.config->rules) result.config->match(rule.unit, rule.banner);
}

}  // namespace sl::fuzz

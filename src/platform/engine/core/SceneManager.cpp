/*
 * Turns a request for a scene, by name or by index, into a rebuilt world. Requests are checked
 * against the build list and parked in one slot; performPendingLoad empties that slot into load,
 * while loadNow clears it and calls load directly. load tears down the old scene's objects,
 * records the new scene as active and lets the installed builder fill the world. The static
 * functions forward to the current world's manager; without a world they do nothing or return an
 * empty scene or 0.
 */
#include "platform/engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/core/ConstructionScope.h"
#include "platform/engine/core/World.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/services/log/Log.h"

namespace sl {

bool SceneManager::loadBuildList(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::error(path + ": cannot open the scene build list");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json list;
  if (auto failure = parseJson(text.str(), list)) {
    Log::error(failure->text(path));
    return false;
  }
  if (!list.is_array() || list.empty()) {
    Log::error(path + ": expected a non-empty array of scene names");
    return false;
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& entry = list[i];
    if (!entry.is_string() || entry.get<std::string>().empty()) {
      Log::error(path + ": entry " + std::to_string(i) + " is not a scene name: " + entry.dump());
      return false;
    }
    std::string name = entry.get<std::string>();
    // buildIndexOf returns the first match, so a repeated name would have an index it can never
    // yield: ["A", "B", "A"] is refused at entry 2.
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      Log::error(path + ": scene \"" + name + "\" is listed twice (entry " + std::to_string(i) + ")");
      return false;
    }
    names.push_back(std::move(name));
  }
  buildList_ = std::move(names);
  return true;
}

int SceneManager::buildIndexOf(std::string_view name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

bool SceneManager::requestLoad(std::string_view name) {
  const int index = buildIndexOf(name);
  if (index < 0) {
    Log::error("LoadScene: scene \"" + std::string(name) + "\" is not in the build list");
    return false;
  }
  // Name and index are fixed here; replacing the build list before the load runs does not change
  // them.
  pending_ = Scene{std::string(name), index};
  return true;
}

bool SceneManager::requestLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::error("LoadScene: build index " + std::to_string(buildIndex) + " is out of range (" +
               std::to_string(buildList_.size()) + " scenes in the build list)");
    return false;
  }
  pending_ = Scene{buildList_[static_cast<std::size_t>(buildIndex)], buildIndex};
  return true;
}

bool SceneManager::loadNow(std::string_view name) {
  if (world_.inTick()) {
    Log::error("loadNow(\"" + std::string(name) + "\") during a frame; use LoadScene");
    return false;
  }
  const int index = buildIndexOf(name);
  if (index < 0) {
    Log::error("LoadScene: scene \"" + std::string(name) + "\" is not in the build list");
    return false;
  }
  // A request still waiting would otherwise replace this scene at the next performPendingLoad.
  pending_.reset();
  return load(Scene{std::string(name), index});
}

void SceneManager::performPendingLoad() {
  if (!pending_) return;
  // Copied, because the reset below destroys the stored scene and the builder may fill the slot
  // again.
  const Scene scene = *pending_;
  pending_.reset();  // a load requested while this one builds waits for the next frame's end
  load(scene);
}

bool SceneManager::load(const Scene& scene) {
  world_.destroySceneObjects();
  // Set before the builder runs, so code called from it already sees the new scene as active.
  // Neither this nor the count is rolled back when the build fails: the former scene's objects are
  // gone by then.
  active_ = scene;
  ++loadsDone_;
  if (!builder_) {
    Log::warning("scene \"" + scene.name + "\" loaded empty: no scene builder installed");
    return true;
  }
  std::string error;
  bool ok = false;
  {
    // The scope covers just the builder and closes before a failure is reported. A std::exception
    // leaves ok false, so it takes the same reporting path as a builder that returns false.
    ConstructionScope scope(world_);
    try {
      ok = builder_(world_, scene.name, error);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (!ok) {
    const std::string message = "scene \"" + scene.name + "\" failed to load: " + (error.empty() ? "no reason given" : error);
    Log::error(message);
    if (world_.dataErrorHandler) world_.dataErrorHandler(message);
  }
  return ok;
}

void SceneManager::LoadScene(std::string_view name) {
  if (World* w = World::current()) w->sceneManager().requestLoad(name);
}

void SceneManager::LoadScene(int buildIndex) {
  if (World* w = World::current()) w->sceneManager().requestLoad(buildIndex);
}

Scene SceneManager::activeScene() {
  World* w = World::current();
  return w ? w->sceneManager().active() : Scene{};
}

int SceneManager::sceneCountInBuildSettings() {
  World* w = World::current();
  return w ? static_cast<int>(w->sceneManager().buildList().size()) : 0;
}

}  // namespace sl

#pragma once
// Scenes by name or build index. The build list comes from assets/build.json (a JSON array of
// scene names; position = build index). A load requested during a frame takes effect at its
// end: every object not kept by DontDestroyOnLoad is destroyed, then the SceneBuilder (installed
// by the scene loader) builds the new scene inside a ConstructionScope.
//
//   SceneManager::LoadScene("GamePlay");     // game code, through World::current()
//   SceneManager::LoadScene(1);              // "MainMenu"
//   SceneManager::activeScene().name         // the scene loaded last
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class World;

struct Scene {
  std::string name;     // as in the build list; empty before the first load
  int buildIndex = -1;  // position in the build list; -1 before the first load
};

// Builds the named scene's objects into the world. Returns false and fills `error` (naming file,
// object path and field) when the scene cannot be built.
using SceneBuilder = std::function<bool(World& world, const std::string& sceneName, std::string& error)>;

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  // --- build list --------------------------------------------------------------------------------
  // Reads a JSON array of scene names. On any fault logs what and where, keeps the old list and
  // returns false.
  bool loadBuildList(const std::string& path);
  void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndexOf(std::string_view name) const;  // -1 when not in the list
  void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }

  // --- loading -------------------------------------------------------------------------------------
  // Asks for a load at the end of the current frame (the last request of a frame wins). A name
  // or index not in the build list is logged and ignored (false).
  bool requestLoad(std::string_view name);
  bool requestLoad(int buildIndex);
  bool loadPending() const { return pending_.has_value(); }
  // Loads at once (start-up, tools, tests): outside World::tick only.
  bool loadNow(std::string_view name);
  const Scene& active() const { return active_; }
  long loadsDone() const { return loadsDone_; }  // scenes built so far (a reload counts)
  void performPendingLoad();  // the World calls this at the end of the frame

  // --- game code, through World::current() -----------------------------------------------------
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static Scene activeScene();
  static int sceneCountInBuildSettings();

 private:
  bool load(const Scene& scene);

  World& world_;
  std::vector<std::string> buildList_;  // scene names by build index
  SceneBuilder builder_;                // installed by the scene loader; may be empty
  std::optional<Scene> pending_;        // load requested for the end of this frame
  Scene active_;                        // scene loaded last
  long loadsDone_ = 0;
};

}  // namespace sl

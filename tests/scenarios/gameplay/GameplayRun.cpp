/*
 * Runs the GamePlay scene headless inside the test process. The constructor starts a session on
 * in-memory prefs and a linked copy of the assets, then hands its world to the driver; after that
 * touch, frames and seconds advance the game, and the lookups read its state. Managers are fetched
 * anew through their static instances on each call, so after a scene reload the accessors give the
 * new ones.
 */
#include "scenarios/gameplay/GameplayRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/settings/Settings.h"
#include "scenarios/ScenarioRun.h"

namespace sl::test {
namespace fs = std::filesystem;

// Removed when the test program ends (remove_all takes the links, never what they point at).
struct TempAssets {
  std::string path;
  ~TempAssets() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const std::string& testAssetsDir() {
  // Built on the first call and shared by every later run in the process. The scenes folder is a
  // real directory with a link per file, so a scene added there stays out of the source tree.
  static const TempAssets dir{[] {
    const fs::path real = fs::path(SL_SOURCE_DIR) / "assets";
    const fs::path dir = fs::path(makeTempDir("spokeline-gameplay-assets"));
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), dir / entry.path().filename());
    fs::create_directory(dir / "scenes");
    for (const auto& entry : fs::directory_iterator(real / "scenes"))
      fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());
    return dir.string();
  }()};
  return dir.path;
}

constexpr long kContactFrames = 3;  // 0.05 s: at least two physics steps

GameplayRun::GameplayRun(std::vector<std::pair<std::string, int>> prefs, bool bot) : bot_(bot) {
  // These statics outlive a session, so they are reset before the new one starts.
  GameManager::winbool = false;  // one run of the app each
  GameManager::lvlwin = true;
  RunOptions o;
  o.headless = true;
  o.scene = "GamePlay";
  o.inMemoryPrefs = true;
  o.prefs = std::move(prefs);
  o.bot = bot;
  o.assetsDir = testAssetsDir();
  session_ = std::make_unique<GameSession>(o);
  if (!session_->start()) throw std::runtime_error("GamePlay did not start: " + session_->error());
  driver_.attach(session_->world());
}

GameplayRun::~GameplayRun() {
  if (bot_) Settings::set("bot", "0");  // the next run in this process is ridden by the player
}

World& GameplayRun::world() { return session_->world(); }

GameManager& GameplayRun::manager() {
  GameManager* m = GameManager::instance.get();
  if (!m) throw std::runtime_error("no GameManager");
  return *m;
}

CycleManager& GameplayRun::cycleManager() {
  CycleManager* c = CycleManager::instance.get();
  if (!c) throw std::runtime_error("no CycleManager (Start not run yet?)");
  return *c;
}

GameObject& GameplayRun::player() {
  GameObject* p = world().FindWithTag("Player");
  if (!p) throw std::runtime_error("no object tagged \"Player\"");
  return *p;
}

// Placing the cycle reports nothing by itself; the frames that follow do, and they also take 3/60
// s off a running countdown.
void GameplayRun::touch(const std::string& path) {
  driver_.rideInto(path);
  frames(kContactFrames);
}

void GameplayRun::frames(long n) { session_->runFrames(n); }

void GameplayRun::seconds(double s) { session_->runSeconds(s); }

GameObject* GameplayRun::find(const std::string& path) const {
  // Walks all objects so that inactive ones are found too; the first live match wins.
  for (GameObject* go : session_->world().allObjects())
    if (!go->isDestroyed() && go->path() == path) return go;
  return nullptr;
}

bool GameplayRun::active(const std::string& path) const {
  GameObject* go = find(path);
  // A path that matches nothing counts as inactive.
  return go && go->activeInHierarchy();
}

std::string GameplayRun::level() const {
  // Takes the first root with this prefix, active or not, and gives an empty name if there is
  // none.
  for (GameObject* root : session_->world().roots())
    if (root->name().starts_with("Level")) return root->name();
  return {};
}

}  // namespace sl::test

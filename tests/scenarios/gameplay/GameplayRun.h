#pragma once
// The real "GamePlay" scene in-process, set up as the program does it (GameSession), with the
// stored progress given up front, a log capture, and short hands for what the tests poke:
//
//   GameplayRun run({{"selectedlevel", 1}});
//   run.seconds(0.5);                        // past the cycle's release
//   run.touch("Level1/Checkpoints/CP0");     // ride into it; the contact is reported
//   EXPECT_TRUE(run.active("Canvas/RevivePanel"));
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "platform/services/log/Log.h"
#include "scenarios/gameplay/CycleTestDriver.h"

namespace sl {
class CycleManager;
class GameManager;
class GameObject;
class World;
}  // namespace sl

namespace sl::test {

class GameplayRun {
 public:
  // With `bot` the rider bot rides (as --bot does); the setting is withdrawn again at the end.
  explicit GameplayRun(std::vector<std::pair<std::string, int>> prefs = {}, bool bot = false);
  ~GameplayRun();

  GameSession& session() { return *session_; }
  World& world();
  GameManager& manager();          // GameManager::instance (fails the test when missing)
  CycleManager& cycleManager();    // CycleManager::instance
  GameObject& player();            // the object tagged "Player"
  CycleTestDriver& driver() { return driver_; }
  LogCapture& log() { return log_; }

  // Rides into the trigger at `path` and runs the few frames that hold the physics steps which
  // report the contact (at 60 fps some frames have no 50 Hz step).
  void touch(const std::string& path);
  void frames(long n);
  void seconds(double s);          // the frames that fit in s seconds at 60 fps
  GameObject* find(const std::string& path) const;  // "/"-path from a root, inactive ones too
  bool active(const std::string& path) const;       // active in the hierarchy (false when missing)
  std::string level() const;       // "Level0".. : the path prefix of the level built

 private:
  LogCapture log_;
  bool bot_ = false;
  std::unique_ptr<GameSession> session_;
  CycleTestDriver driver_;
};

// An assets folder like the repository's (links to its files), so that leaving "GamePlay" can be
// followed into the real "MainMenu".
const std::string& testAssetsDir();

}  // namespace sl::test

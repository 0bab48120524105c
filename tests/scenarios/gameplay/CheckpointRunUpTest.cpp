// Every checkpoint of every level can be ridden on from: respawned there from a standstill, as a
// splash leaves the cycle, it climbs whatever follows (a bridge ramp, a bend) with ordinary
// pedalling. The rider bot steers and keeps to ordinary pedalling (no full pedal); from each
// checkpoint it must get 40 m further along the line (or to the finish) without a splash, a crash
// or a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cycle/bicycle_code.h"
#include "cycle/bot/RiderBot.h"
#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "scenarios/gameplay/GameplayRun.h"

namespace sl::test {
namespace {

constexpr float kRideOn = 40;       // metres along the line to get past the next obstacle
constexpr double kTimeOut = 16;     // seconds of riding allowed for them

RiderBot& botOf(GameplayRun& run) {
  RiderBot* bot = run.world().FindObjectOfType<RiderBot>(true);
  if (!bot) throw std::runtime_error("no RiderBot in GamePlay");
  return *bot;
}

// Respawns at the checkpoint and rides on; returns what went wrong, empty when it got through.
// Respawns at the checkpoint and rides on; returns what went wrong, empty when it got through.
std::string rideOnFrom(GameplayRun& run, const std::string& checkpoint, float finishAt) {
  RiderBot& bot = botOf(run);
  run.touch(checkpoint);                   // passes it: the respawn point moves there
  run.manager().RespwanCycle();            // what a splash does: back on it, from a standstill
  run.manager().LevelTimervalue = 1000;    // the countdown is not what this test is about
  run.seconds(GameManager::kRespawnFreeze + 0.1);
  const int splashes = run.cycleManager().countcollision, restarts = bot.restarts;
  const float from = bot.progress, goal = std::min(from + kRideOn, finishAt - 2);
  for (double t = 0; t < kTimeOut && bot.progress < goal; t += 0.25) {
    run.seconds(0.25);
    if (run.cycleManager().countcollision != splashes) return "fell into water at " + std::to_string(bot.progress) + " m";
    if (bot.restarts != restarts) return "the bot had to restart at " + std::to_string(bot.progress) + " m";
  }
  if (bot.progress < goal)
    return "got from " + std::to_string(from) + " m only to " + std::to_string(bot.progress) + " m of " + std::to_string(goal);
  return {};
}

bool prefabExists(const std::string& name) {
  return std::filesystem::exists(testAssetsDir() + "/prefabs/" + name + ".json");
}

void ridesOnFromEveryCheckpoint(int cycle) {
  int levels = 0;
  for (int level = 0; prefabExists("Level" + std::to_string(level)); ++level) {
    GameplayRun run({{"selectedlevel", level}, {"level_unlocked", level}, {"selectedcycle", cycle}}, /*bot=*/true);
    if (run.manager().levelIndex() != level) break;  // past the levels the scene has times for
    ++levels;
    run.seconds(0.5);
    RiderBot& bot = botOf(run);
    bot.fullPedal = false;
    const std::string name = run.level();
    GameObject* holder = run.find(name + "/Checkpoints");
    ASSERT_NE(holder, nullptr) << name;
    GameObject* finish = run.find(name + "/Finish");
    ASSERT_NE(finish, nullptr) << name;
    const float finishAt = bot.path().locate(finish->transform().position()).s;
    const int count = holder->transform().childCount();
    EXPECT_GT(count, 0) << name;
    for (int i = 0; i < count; ++i) {
      const std::string cp = name + "/Checkpoints/" + holder->transform().GetChild(i)->gameObject().name();
      EXPECT_EQ(rideOnFrom(run, cp, finishAt), "") << cp << " on Cycle" << cycle;
    }
  }
  EXPECT_GE(levels, 5);
}

TEST(CheckpointRunUp, EveryCheckpointOfEveryLevelIsRiddenOnWithOrdinaryPedalling) {
  for (int cycle = 0; prefabExists("Cycle" + std::to_string(cycle)); ++cycle) ridesOnFromEveryCheckpoint(cycle);
}

}  // namespace
}  // namespace sl::test

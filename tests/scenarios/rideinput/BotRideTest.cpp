// The rider bot rides the real game: every level with "Cycle0", and Level0-Level4 with each
// other cycle, must finish inside the level's time limit, which pays 500 coins and opens the
// next level. The program runs headless with --bot, a little longer than the limit; each ride is
// its own test so that ctest runs them side by side.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "scenarios/ScenarioRun.h"

namespace sl::test {
namespace {

// The time limits as the scene gives them (GameManager.LevelTimer), so a retuned level needs no
// change here.
std::vector<float> levelTimes() {
  std::ifstream in(SL_SOURCE_DIR "/assets/scenes/GamePlay.json");
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, true, true);
  for (const auto& o : scene["objects"])
    if (o["name"] == "GameManager")
      for (const auto& c : o["components"])
        if (c["type"] == "GameManager") return c["fields"]["LevelTimer"].get<std::vector<float>>();
  return {};
}

struct Ride {
  int level;
  int cycle;
};

class BotRide : public ::testing::TestWithParam<Ride> {};

TEST_P(BotRide, FinishesInsideTheTimeLimit) {
  const Ride ride = GetParam();
  const std::vector<float> limits = levelTimes();
  ASSERT_LT(ride.level, static_cast<int>(limits.size()));
  const float limit = limits[ride.level];
  ScenarioRun run({"--scene", "GamePlay", "--bot", "--seconds", fmt::format("{}", limit + 5),
                   "--pref", fmt::format("selectedlevel={}", ride.level),
                   "--pref", fmt::format("level_unlocked={}", ride.level),
                   "--pref", fmt::format("selectedcycle={}", ride.cycle)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string what = fmt::format("Level{} on Cycle{}", ride.level, ride.cycle);
  ASSERT_TRUE(run.logContains("RiderBot: riding")) << what << "\n" << run.err;
  EXPECT_TRUE(run.logContains("RiderBot: finished")) << what << "\n" << run.err;
  EXPECT_EQ(run.summary["prefs"]["totalcash"], 500) << what;
  EXPECT_EQ(run.summary["prefs"]["level_unlocked"], ride.level + 1) << what;
  const nlohmann::json* left = run.field("GameManager", "GameManager", "LevelTimervalue");
  ASSERT_NE(left, nullptr);
  EXPECT_GT(left->get<float>(), 0) << what << ": the countdown ran out";
  const nlohmann::json* panel = run.object("Canvas/CompletePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE((*panel)["active"].get<bool>()) << what;
}

std::vector<Ride> rides(int levels, int cycles) {
  std::vector<Ride> out;
  for (int level = 0; level < levels; ++level)
    for (int cycle = 0; cycle < cycles; ++cycle) out.push_back({level, cycle});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevelOnCycle0, BotRide, ::testing::ValuesIn(rides(10, 1)),
                         [](const auto& info) { return fmt::format("Level{}", info.param.level); });
INSTANTIATE_TEST_SUITE_P(FirstLevelsOnEachOtherCycle, BotRide,
                         ::testing::ValuesIn([] {
                           std::vector<Ride> out;
                           for (const Ride& r : rides(5, 4))
                             if (r.cycle > 0) out.push_back(r);
                           return out;
                         }()),
                         [](const auto& info) { return fmt::format("Level{}Cycle{}", info.param.level, info.param.cycle); });

}  // namespace
}  // namespace sl::test

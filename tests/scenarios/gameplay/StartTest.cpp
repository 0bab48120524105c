// Building the level and the cycle from the stored choice, with the fallbacks for bad values.
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "scenarios/ScenarioRun.h"
#include "scenarios/gameplay/GameplayChecks.h"

namespace sl::test {
namespace {

TEST(Start, CycleStartsFrozenAtTheLevelStartAndIsReleasedAfterPointTwoSeconds) {
  GameplayRun run({{"selectedlevel", 2}, {"selectedcycle", 3}});
  EXPECT_EQ(run.level(), "Level2");
  EXPECT_EQ(run.player().name(), "rigid_bike");
  EXPECT_EQ(run.manager().cycleIndex(), 3);
  EXPECT_TRUE(standsAt(run, *run.manager().StartingPos.get()));
  EXPECT_TRUE(run.active("Canvas/FadeInOutPanel"));
  // The two waits add up, so the checks fall at about 0.15 s and 0.25 s, on either side of the 0.2
  // s release. A delay changed by more than 0.05 s fails one of them.
  run.seconds(0.15);
  EXPECT_TRUE(kinematic(run));
  run.seconds(0.1);
  EXPECT_FALSE(kinematic(run));
  run.seconds(3);
  EXPECT_FALSE(run.active("Canvas/FadeInOutPanel"));
}

TEST(Start, StoredChoicesOutsideTheTablesFallBackToZeroWithAWarning) {
  // 10 and 4 are the first indices past the ten levels and four cycles, so an off-by-one in the
  // upper bound shows here. A bad level is reported by its key and value, a bad cycle by the name
  // built from its index.
  const struct Case {
    const char* key;
    int value;
    const char* warning;
  } cases[] = {{"selectedlevel", 10, "\"selectedlevel\" 10"},
               {"selectedlevel", -1, "\"selectedlevel\" -1"},
               {"selectedcycle", 4, "\"Cycle4\""},
               {"selectedcycle", -2, "\"Cycle-2\""}};
  for (const Case& c : cases) {
    // Each case gets a fresh run with one bad key, so no warning carries over from the case
    // before.
    GameplayRun run({{c.key, c.value}});
    run.frames(1);
    EXPECT_TRUE(run.log().contains(c.warning)) << c.key << " " << c.value;
    EXPECT_EQ(run.level(), "Level0");
    EXPECT_EQ(run.manager().cycleIndex(), 0);
    // The timer has to match an ordinary Level0 start, so the fallback also covers the time limit.
    EXPECT_EQ(textOf(run, "Canvas/HUD/TimerTxt"), "1:29");
  }
}

TEST(Start, ProgramShowsTheFirstFrameAndWarnsAboutABadLevel) {
  ScenarioRun good({"--scene", "GamePlay", "--frames", "1"});
  ASSERT_EQ(good.exitCode, 0) << good.err;
  const nlohmann::json* timer = good.component("Canvas/HUD/TimerTxt", "Text");
  ASSERT_TRUE(timer);
  EXPECT_EQ((*timer)["fields"]["text"], "1:29");
  EXPECT_EQ(*good.field("GameManager", "GameManager", "StartingPos"), "@Level0/StartPoint");
  EXPECT_EQ(good.summary["statics"]["GameManager.winbool"], false);
  // Warnings may appear in an ordinary start, errors may not.
  for (const auto& line : good.log) EXPECT_NE(line["level"], "error") << line["msg"];

  ScenarioRun bad({"--scene", "GamePlay", "--frames", "1", "--pref", "selectedlevel=12"});
  // A bad stored level must not end the program: it still exits with 0.
  ASSERT_EQ(bad.exitCode, 0) << bad.err;
  const nlohmann::json* warning = bad.logLine("\"selectedlevel\" 12");
  ASSERT_TRUE(warning);
  EXPECT_EQ((*warning)["level"], "warning");
  EXPECT_EQ((*bad.component("Canvas/HUD/TimerTxt", "Text"))["fields"]["text"], "1:29");
}

}  // namespace
}  // namespace sl::test

// The countdown: its text, the first frame of every level, and when it runs at all.
#include <gtest/gtest.h>

#include "gameplay/CountdownText.h"
#include "gameplay/GameManager.h"
#include "scenarios/gameplay/GameplayChecks.h"

namespace sl::test {
namespace {

TEST(Countdown, TextIsMinutesColonSecondsWithoutLeadingZeros) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{60, "1:0"}, {59.5f, "0:59"}, {65, "1:5"}, {120, "2:0"}, {90 - 1 / 60.0f, "1:29"},
               {0.4f, "0:0"}, {600.9f, "10:0"}, {0, "0:0"}, {-0.5f, "0:0"}};
  for (const auto& c : cases) EXPECT_EQ(formatCountdown(c.seconds), c.text) << c.seconds;
}

TEST(Countdown, FirstFrameOfEveryLevelShowsItsLimitLessOneFrame) {
  for (int level = 0; level < 5; ++level) {
    GameplayRun run({{"selectedlevel", level}});
    run.frames(1);
    const float limit = run.manager().LevelTimer.at(level);
    EXPECT_EQ(run.level(), "Level" + std::to_string(level));
    EXPECT_FLOAT_EQ(run.manager().LevelTimervalue, limit - 1 / 60.0f);
    EXPECT_EQ(textOf(run, "Canvas/HUD/TimerTxt"), formatCountdown(limit - 1 / 60.0f));
    if (level == 0) {
      EXPECT_EQ(textOf(run, "Canvas/HUD/TimerTxt"), "1:29");
    }
  }
}

TEST(Countdown, StandsStillWhilePausedAndRunsAgainOnResume) {
  GameplayRun run;
  run.seconds(1);
  press(run, "Canvas/HUD/PauseBtn");
  EXPECT_TRUE(run.active("Canvas/PausePanel"));
  EXPECT_TRUE(kinematic(run));
  const float atPause = run.manager().LevelTimervalue;
  run.seconds(2);
  EXPECT_FLOAT_EQ(run.manager().LevelTimervalue, atPause);
  EXPECT_TRUE(kinematic(run));  // the start fade would have released it by now: it stays frozen
  press(run, "Canvas/PausePanel/Window/ResumeBtn");
  run.seconds(1);
  EXPECT_FALSE(run.active("Canvas/PausePanel"));
  EXPECT_FALSE(kinematic(run));
  EXPECT_NEAR(run.manager().LevelTimervalue, atPause - 1, 1e-3);
}

TEST(Countdown, TimeOutOffersTheReviveOnceAndStops) {
  GameplayRun run;
  run.seconds(1);
  run.manager().LevelTimervalue = 0.05f;
  run.frames(4);
  EXPECT_TRUE(run.active("Canvas/RevivePanel"));
  EXPECT_FALSE(run.manager().TimeStarted);
  run.seconds(2);  // a second FailFunction would have shown the fail panel at once
  EXPECT_FALSE(run.active("Canvas/FailPanel"));
  run.seconds(3.1);  // no answer: the offer gives way to the fail panel
  EXPECT_TRUE(run.active("Canvas/FailPanel"));
  EXPECT_FALSE(run.active("Canvas/RevivePanel"));
}

TEST(Countdown, ReviveAfterTimeOutGivesTheLimitBack) {
  GameplayRun run;
  run.seconds(1);
  run.manager().LevelTimervalue = 0.05f;
  run.frames(4);
  ASSERT_TRUE(run.active("Canvas/RevivePanel"));
  run.manager().WatchVideoAds();  // what the revive button pays once its rewarded video is watched
  run.frames(1);
  EXPECT_TRUE(run.manager().TimeStarted);
  EXPECT_FLOAT_EQ(run.manager().LevelTimervalue, 90 - 1 / 60.0f);
  run.seconds(6);  // the offer's fail panel was withdrawn with the answer
  EXPECT_FALSE(run.active("Canvas/FailPanel"));
  EXPECT_NEAR(run.manager().LevelTimervalue, 90 - 6 - 1 / 60.0f, 5e-3);
}

TEST(Countdown, AWonLevelCannotFailOnTime) {
  GameplayRun run;
  run.seconds(0.5);
  run.touch("Level0/Finish");
  run.seconds(0.5);
  ASSERT_TRUE(run.active("Canvas/CompletePanel"));
  const float atWin = run.manager().LevelTimervalue;
  run.seconds(1);
  EXPECT_FLOAT_EQ(run.manager().LevelTimervalue, atWin);
  run.manager().FailFunction();  // what a late water fail or a time-out would call
  run.seconds(6);
  EXPECT_FALSE(run.active("Canvas/RevivePanel"));
  EXPECT_FALSE(run.active("Canvas/FailPanel"));
  EXPECT_TRUE(run.active("Canvas/CompletePanel"));
}

TEST(Countdown, TimePickupLeavesItAlone) {
  GameplayRun run;
  run.seconds(0.5);
  const float before = run.manager().LevelTimervalue;
  run.touch("Level0/Timers/Timer0");
  EXPECT_FALSE(run.active("Level0/Timers/Timer0"));
  EXPECT_NEAR(run.manager().LevelTimervalue, before - 3 / 60.0f, 1e-4);  // three frames of countdown
}

}  // namespace
}  // namespace sl::test

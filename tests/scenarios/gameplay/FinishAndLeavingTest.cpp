// Winning, the reward, and the ways out of the scene.
#include <gtest/gtest.h>

#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "scenarios/gameplay/GameplayChecks.h"

namespace sl::test {
namespace {

// The half second after the touch outlasts the 0.3 s wait before the complete panel. A failed
// ASSERT_TRUE returns from this helper only, so the calling test carries on, already marked as
// failed.
void win(GameplayRun& run) {
  run.seconds(0.5);
  run.touch(run.level() + "/Finish");
  run.seconds(0.5);
  ASSERT_TRUE(run.active("Canvas/CompletePanel"));
}

TEST(Finish, FreezesAfterPointThreeRealSecondsAndShowsTheCompletePanel) {
  GameplayRun run({{"totalcash", 100}});
  run.seconds(0.5);
  Time::setTimeScale(0.25f);  // the wait is in real time: a slow game does not stretch it
  run.touch("Level0/Finish");  // the contact comes within these 0.05 s
  // Together with the touch this makes 0.25 s, just short of the 0.3 s wait; the next 0.15 s
  // brings it to 0.4 s. Were the wait scaled by 0.25 it would last 1.2 s, and the cycle would
  // still be moving at the second check.
  run.seconds(0.2);
  EXPECT_FALSE(kinematic(run));
  EXPECT_FALSE(run.active("Canvas/CompletePanel"));
  run.seconds(0.15);
  EXPECT_TRUE(kinematic(run));
  EXPECT_TRUE(run.active("Canvas/CompletePanel"));
  EXPECT_FALSE(run.active("Canvas/CycleControllerPanel"));
  EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), 600);
  run.seconds(1);
  EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), 600);  // one finish, one reward
}

// The reward is 500 in every case, but a level is unlocked only when the highest open one is won:
// 2 of 2 gives 3, while 1 of 3 stays at 3. Mode 7 still pays, yet neither unlocks anything nor
// clears lvlwin.
TEST(Finish, RewardAndUnlock) {
  const struct Case {
    const char* what;
    int level, unlocked, mode;
    int unlockedAfter;
    bool lvlwinAfter;
  } cases[] = {
      {"new level", 0, 0, 0, 1, false},
      {"highest open level, mode 2", 2, 2, 2, 3, false},
      {"replayed level", 1, 3, 1, 3, false},
      {"unknown mode", 0, 0, 7, 0, true},
  };
  for (const Case& c : cases) {
    // A fresh run for each case sets lvlwin back to true, so a false afterwards comes from this
    // win and not from the case before.
    GameplayRun run({{"selectedlevel", c.level}, {"level_unlocked", c.unlocked}, {"selectedmode", c.mode},
                     {"totalcash", 1000}});
    win(run);
    EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), 1500) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("level_unlocked"), c.unlockedAfter) << c.what;
    EXPECT_EQ(GameManager::lvlwin, c.lvlwinAfter) << c.what;
  }
}

TEST(Leaving, NextSetsWinboolAndLoadsTheMenuFiveSecondsLater) {
  GameplayRun run;
  win(run);
  EXPECT_FALSE(GameManager::winbool);
  press(run, "Canvas/CompletePanel/Window/NextBtn");
  EXPECT_TRUE(GameManager::winbool);
  EXPECT_FALSE(run.active("Canvas/CompletePanel"));
  EXPECT_TRUE(run.active("Canvas/LoadingPanel"));
  EXPECT_EQ(run.session().summary()["statics"]["GameManager.winbool"], true);
  // 4.9 s and then 0.2 s more bracket the five-second delay from both sides.
  run.seconds(4.9);
  EXPECT_EQ(run.world().sceneManager().active().name, "GamePlay");
  run.seconds(0.2);
  EXPECT_EQ(run.world().sceneManager().active().name, "MainMenu");
  EXPECT_TRUE(GameManager::winbool);  // it outlives the scene
}

TEST(Leaving, RestartFromPauseReloadsTheSceneFiveSecondsLater) {
  GameplayRun run;
  run.seconds(0.5);
  run.touch("Level0/Water/Water0");
  run.seconds(2);
  // One splash has to be on record first, or the zero after the reload would prove nothing.
  ASSERT_EQ(run.cycleManager().countcollision, 1);
  // Kept for its address alone: it is compared after the reload, never dereferenced.
  const GameManager* before = &run.manager();
  press(run, "Canvas/HUD/PauseBtn");
  press(run, "Canvas/PausePanel/Window/RestartBtn");
  EXPECT_TRUE(run.active("Canvas/LoadingPanel"));
  run.seconds(4.9);
  EXPECT_EQ(&run.manager(), before);
  run.seconds(0.2);
  EXPECT_NE(&run.manager(), before);
  EXPECT_EQ(run.world().sceneManager().active().name, "GamePlay");
  // The new scene needs a frame before its CycleManager can be fetched and the timer text shows
  // the limit less one frame.
  run.frames(1);
  EXPECT_EQ(run.cycleManager().countcollision, 0);
  EXPECT_EQ(textOf(run, "Canvas/HUD/TimerTxt"), "1:29");
  EXPECT_FALSE(run.active("Canvas/LoadingPanel"));
}

TEST(Leaving, RestartOnTheCompletePanelReloadsAtOnceAndHomeWaits) {
  GameplayRun run;
  win(run);
  const GameManager* before = &run.manager();
  press(run, "Canvas/CompletePanel/Window/RestartBtn");
  run.frames(1);
  EXPECT_NE(&run.manager(), before);

  // Wins again in the reloaded scene of the same session, so winbool has had no reset since the
  // run was constructed.
  win(run);
  press(run, "Canvas/CompletePanel/Window/HomeBtn");
  run.seconds(4.9);
  EXPECT_EQ(run.world().sceneManager().active().name, "GamePlay");
  run.seconds(0.2);
  EXPECT_EQ(run.world().sceneManager().active().name, "MainMenu");
  EXPECT_FALSE(GameManager::winbool);  // only "Next" sets it
}

}  // namespace
}  // namespace sl::test

// Winning a level and leaving through "Next" (or "Home") brings the real menu back: after "Next"
// it opens on the level list (the main panel under it) with the new balance and the next level
// open and standing out; "Home" opens the main panel.
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/World.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "scenarios/gameplay/GameplayChecks.h"

namespace sl::test {
namespace {

void winAndLeave(GameplayRun& run, const char* button) {
  run.seconds(0.5);
  run.touch(run.level() + "/Finish");
  run.seconds(0.5);
  ASSERT_TRUE(run.active("Canvas/CompletePanel"));
  press(run, std::string("Canvas/CompletePanel/Window/") + button);
  run.seconds(5.1);
  ASSERT_EQ(run.world().sceneManager().active().name, "MainMenu");
  run.frames(2);
}

TEST(ReturnToMenu, NextOpensTheLevelListWithTheRewardAndTheNextLevelOpen) {
  GameplayRun run({{"totalcash", 700}});
  winAndLeave(run, "NextBtn");
  EXPECT_TRUE(run.active("Canvas/LevelSelectionPanel"));
  EXPECT_TRUE(run.active("Canvas/MainPanel")) << "shown too, under the level list";
  EXPECT_EQ(textOf(run, "Canvas/TopBar/TotalCashTxt"), "1200");
  EXPECT_EQ(PlayerPrefs::GetInt("level_unlocked"), 1);
  const std::string list = "Canvas/LevelSelectionPanel/Levels/";
  EXPECT_TRUE(buttonAt(run, list + "Level1").interactable);
  EXPECT_FALSE(run.active(list + "Level1/Lock"));
  EXPECT_FLOAT_EQ(run.find(list + "Level1")->transform().localScale().x, 1.05f);
  EXPECT_FALSE(buttonAt(run, list + "Level2").interactable);
  GameManager::winbool = false;
}

TEST(ReturnToMenu, HomeOpensTheMainPanel) {
  GameplayRun run;
  winAndLeave(run, "HomeBtn");
  EXPECT_TRUE(run.active("Canvas/MainPanel"));
  EXPECT_FALSE(run.active("Canvas/LevelSelectionPanel"));
  EXPECT_EQ(textOf(run, "Canvas/TopBar/TotalCashTxt"), "500");
}

}  // namespace
}  // namespace sl::test

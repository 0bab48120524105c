// The menu's designer tables are checked where they are indexed: a bad level, mode or cycle
// index (a tap's bound argument, a stored value, a short price table) does nothing and writes
// one warning naming the table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/Core.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "shell/MenuManager.h"

namespace sl {
namespace {

struct MenuTables : ::testing::Test {
  World world;
  MenuManager* menu = nullptr;
  GameObject* buyBtn = nullptr;

  GameObject* entry(const std::string& name, int children) {
    GameObject* go = world.createObject(name);
    go->addComponent<Button>();
    for (int k = 0; k < children; ++k) world.createObject(name + "/child" + std::to_string(k), &go->transform());
    return go;
  }

  MenuTables() {
    PlayerPrefs::openInMemory();
    GameObject* root = world.createObject("MenuManager");
    root->SetActive(false);  // fill the tables before Awake, as the scene loader does
    menu = root->addComponent<MenuManager>();
    for (int k = 0; k < 2; ++k) menu->Levels.push_back(entry("Level" + std::to_string(k), 3));
    for (int k = 0; k < 3; ++k) menu->Modes.push_back(entry("Mode" + std::to_string(k), 1));
    for (int k = 0; k < 2; ++k) menu->Cycles.push_back(world.createObject("Cycle" + std::to_string(k)));
    for (int k = 0; k < 2; ++k) menu->CycleButtons.push_back(entry("CycleBtn" + std::to_string(k), 2));
    menu->CyclePrice = {0};  // one price short
    buyBtn = world.createObject("BuyBtn");
    menu->BuyBtn = buyBtn;
    root->SetActive(true);
  }
  ~MenuTables() override { PlayerPrefs::close(); }
};

TEST_F(MenuTables, ABadIndexDoesNothingAndNamesTheTable) {
  struct Case {
    const char* what;
    std::function<void(MenuManager&)> action;
    const char* warning;
    const char* untouchedKey;  // must stay absent from the store
  };
  const Case cases[] = {
      {"a level past the list", [](MenuManager& m) { m.OnTapLevel(5); }, "OnTapLevel: Levels[5] does not exist",
       "selectedlevel"},
      {"a negative level", [](MenuManager& m) { m.OnTapLevel(-1); }, "OnTapLevel: Levels[-1] does not exist",
       "selectedlevel"},
      {"a fourth mode", [](MenuManager& m) { m.OnTapMode(3); }, "OnTapMode: Modes[3] does not exist", "selectedmode"},
      {"a third cycle", [](MenuManager& m) { m.OnTapCycleSelect(2); }, "OnTapCycleSelect: Cycles[2] does not exist",
       "cycleunlock2"},
      {"buying a cycle without a price", [](MenuManager& m) { m.i = 1; m.OnTapBuy(); },
       "OnTapBuy: CyclePrice[1] does not exist", "cycleunlock1"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    c.action(*menu);
    EXPECT_EQ(log.count(c.warning), 1) << c.what;
    EXPECT_EQ(log.count("MenuManager"), 1) << c.what << ": one warning only";
    EXPECT_FALSE(PlayerPrefs::HasKey(c.untouchedKey)) << c.what;
  }
}

TEST_F(MenuTables, AStoredCycleOutsideTheGarageAndAMissingPriceAreWarnedNotIndexed) {
  LogCapture log;
  PlayerPrefs::SetInt("selectedcycle", 9);
  menu->BackToCycleSelection();
  EXPECT_EQ(log.count("Cycles[9] does not exist"), 1);
  EXPECT_TRUE(world.Find("Cycle0")->activeSelf()) << "the cycle shown stays";

  menu->OnTapRight();  // to cycle 1: locked, and no price for it
  EXPECT_EQ(menu->i, 1);
  EXPECT_EQ(log.count("UnlockingCycle: CyclePrice[1] does not exist"), 1);
  EXPECT_TRUE(buyBtn->activeSelf());
}

// The settings slider sets the listener volume and logs it; the volume is not stored.
TEST_F(MenuTables, TheVolumeSliderSetsTheListenerAndStoresNothing) {
  LogCapture log;
  const auto before = PlayerPrefs::all();
  menu->sound(0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  EXPECT_TRUE(log.contains("Volume 0.25"));
  EXPECT_EQ(PlayerPrefs::all(), before);
  AudioListener::setVolume(1);
}

}  // namespace
}  // namespace sl

// The main menu as a player drives it: the real program, headless, scripted clicks on the real
// "MainMenu" scene, checked through the summary (panels, texts, buttons, poses) and the store.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scenarios/ScenarioRun.h"

namespace sl::test {
namespace {

constexpr const char* kGarage = "@Canvas/CycleSelectionPanel/";
constexpr double kOpened = 0.1;  // the menu is up after a few frames

struct Click {
  double t;
  std::string target;  // "@path" or "Type.Method"
};

// A run of the menu (or, with `scene` empty, of the program from build index 0).
ScenarioRun menu(const std::vector<Click>& clicks, std::vector<std::string> prefs = {}, double seconds = 0,
                 const char* scene = "MainMenu") {
  std::string script;
  double last = kOpened;
  for (const Click& c : clicks) {
    script += "{\"t\":" + std::to_string(c.t) + ",\"click\":\"" + c.target + "\"}\n";
    last = std::max(last, c.t);
  }
  std::vector<std::string> args = {"--seconds", std::to_string(seconds > 0 ? seconds : last + 0.1)};
  if (*scene) args.insert(args.end(), {"--scene", scene});
  for (const std::string& p : prefs) args.insert(args.end(), {"--pref", p});
  ScenarioRun run(args, {.input = script});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return run;
}

bool active(const ScenarioRun& run, const std::string& path) {
  const nlohmann::json* o = run.object(path);
  return o && (*o)["active"].get<bool>();
}

int pref(const ScenarioRun& run, const char* key) { return run.summary["prefs"].value(key, -1); }

std::string text(const ScenarioRun& run, const std::string& path) {
  const nlohmann::json* t = run.field(path, "Text", "text");
  return t ? t->get<std::string>() : "<missing>";
}

bool interactable(const ScenarioRun& run, const std::string& path) {
  const nlohmann::json* b = run.field(path, "Button", "interactable");
  return b && b->get<bool>();
}

float scaleX(const ScenarioRun& run, const std::string& path) {
  const nlohmann::json* o = run.object(path);
  return o ? (*o)["scale"][0].get<float>() : -1;
}

// The cycles on the turntable that are shown.
std::vector<int> shownCycles(const ScenarioRun& run) {
  std::vector<int> shown;
  for (int k = 0; k < 4; ++k)
    if (active(run, "CyclesObjects/Cycle" + std::to_string(k))) shown.push_back(k);
  return shown;
}

std::string level(int k) { return "Canvas/LevelSelectionPanel/Levels/Level" + std::to_string(k); }

// Play, Select on the first cycle, and the 8 s cover: the mode list is up at kAtModes.
constexpr double kAtModes = 8.6;
std::vector<Click> toModes() {
  return {{0.2, "@Canvas/MainPanel/PlayBtn"}, {0.3, std::string(kGarage) + "SelectBtn"}};
}

TEST(Menu, TheFirstSceneHandsOverToTheMenuAndAFreshOpenStoresTheDefaults) {
  // A new player accepts the privacy notice; the menu loads 6 s of game time after the tap, which
  // stands still while the app-open ad over the game image is up (5 s).
  ScenarioRun run = menu({{0.5, "@Canvas/PrivacyPanel/Window/AcceptBtn"}}, {}, 12.0, "");
  ASSERT_EQ(run.summary["scene"], "MainMenu");
  EXPECT_EQ(run.summary["buildIndex"], 1);
  EXPECT_EQ(pref(run, "cycleunlock0"), 1);
  EXPECT_EQ(pref(run, "mode_unlocked"), 2);
  EXPECT_EQ(pref(run, "selectedcycle"), 0);
  EXPECT_TRUE(run.logContains("Cycle Selected 0"));
  EXPECT_EQ(text(run, "Canvas/TopBar/TotalCashTxt"), "0");
  EXPECT_TRUE(active(run, "Canvas/MainPanel"));
  for (const char* hidden : {"ExitPanel", "CycleSelectionPanel", "LevelSelectionPanel", "ModeSelectionPanel",
                             "LoadingPanel", "SettingPanel", "LowCashPanel"})
    EXPECT_FALSE(active(run, std::string("Canvas/") + hidden)) << hidden;
  EXPECT_EQ(shownCycles(run), std::vector<int>{0});
  // Only level 0 is open and it stands out; every mode is open and mode 2 stands out.
  EXPECT_TRUE(interactable(run, level(0)));
  EXPECT_FLOAT_EQ(scaleX(run, level(0)), 1.05f);
  EXPECT_FALSE(interactable(run, level(1)));
  EXPECT_FLOAT_EQ(scaleX(run, level(1)), 1.0f);
  for (int m = 0; m < 3; ++m) EXPECT_TRUE(interactable(run, "Canvas/ModeSelectionPanel/Modes/Mode" + std::to_string(m)));
  EXPECT_FLOAT_EQ(scaleX(run, "Canvas/ModeSelectionPanel/Modes/Mode2"), 1.05f);
}

// Left from the first cycle wraps to the last, right from the last to the first; a locked cycle
// is stored as the choice and offers Buy with its price.
TEST(Menu, BrowsingTheGarageWrapsAroundBothWays) {
  struct Case {
    std::vector<std::string> taps;  // after Play
    int shown;
    bool owned;
    std::string price;
  };
  const std::vector<Case> cases = {
      {{"LeftBtn"}, 3, false, "5000"},
      {{"LeftBtn", "RightBtn"}, 0, true, ""},
      {{"RightBtn", "RightBtn"}, 2, false, "2500"},
      {{"RightBtn", "RightBtn", "RightBtn", "RightBtn"}, 0, true, ""},
  };
  for (const Case& c : cases) {
    std::vector<Click> clicks = {{0.2, "@Canvas/MainPanel/PlayBtn"}};
    for (std::size_t k = 0; k < c.taps.size(); ++k) clicks.push_back({0.3 + 0.1 * k, kGarage + c.taps[k]});
    ScenarioRun run = menu(clicks);
    SCOPED_TRACE(c.taps.size());
    EXPECT_EQ(shownCycles(run), std::vector<int>{c.shown});
    EXPECT_EQ(pref(run, "selectedcycle"), c.shown);
    EXPECT_EQ(active(run, "Canvas/CycleSelectionPanel/SelectBtn"), c.owned);
    EXPECT_EQ(active(run, "Canvas/CycleSelectionPanel/BuyBtn"), !c.owned);
    if (!c.owned) EXPECT_EQ(text(run, "Canvas/CycleSelectionPanel/BuyBtn/Label"), c.price);
  }
}

// The price is a minimum balance: at exactly 1000 the cycle is unlocked and stored as the
// choice, nothing is deducted; at 999 the low-cash panel hides the garage display and Buy, and
// "OK" brings both back.
TEST(Menu, BuyingAtTheExactPriceUnlocksAndBelowItShowsTheLowCashPanel) {
  const std::vector<Click> buy = {{0.2, "@Canvas/MainPanel/PlayBtn"},
                                  {0.3, std::string(kGarage) + "RightBtn"},
                                  {0.4, std::string(kGarage) + "BuyBtn"}};
  ScenarioRun rich = menu(buy, {"totalcash=1000"});
  EXPECT_EQ(pref(rich, "cycleunlock1"), 1);
  EXPECT_EQ(pref(rich, "totalcash"), 1000);
  EXPECT_EQ(pref(rich, "selectedcycle"), 1);
  EXPECT_TRUE(rich.logContains("Cycle Unlocked 1"));
  EXPECT_TRUE(active(rich, "Canvas/CycleSelectionPanel/SelectBtn"));
  EXPECT_FALSE(active(rich, "Canvas/CycleSelectionPanel/BuyBtn"));
  EXPECT_FALSE(active(rich, "Canvas/CycleSelectionPanel/CycleButtons/Cycle1Btn/Lock"));

  ScenarioRun poor = menu(buy, {"totalcash=999"});
  EXPECT_EQ(pref(poor, "cycleunlock1"), -1);
  EXPECT_TRUE(active(poor, "Canvas/LowCashPanel"));
  EXPECT_FALSE(active(poor, "CyclesObjects"));
  EXPECT_FALSE(active(poor, "Canvas/CycleSelectionPanel/BuyBtn"));

  std::vector<Click> back = buy;
  back.push_back({0.5, "@Canvas/LowCashPanel/Window/NoBtn"});
  ScenarioRun ok = menu(back, {"totalcash=999"});
  EXPECT_FALSE(active(ok, "Canvas/LowCashPanel"));
  EXPECT_TRUE(active(ok, "CyclesObjects"));
  EXPECT_TRUE(active(ok, "Canvas/CycleSelectionPanel/BuyBtn"));
}

// Garage -> 8 s loading -> modes -> levels -> 5 s loading -> "GamePlay" with the stored choices.
TEST(Menu, TheWholeRoadToGamePlayKeepsItsDelaysAndStoresTheChoices) {
  const std::vector<Click> toModes = {{0.2, "@Canvas/MainPanel/PlayBtn"},
                                      {0.3, std::string(kGarage) + "CycleButtons/Cycle2Btn"},
                                      {0.4, std::string(kGarage) + "SelectBtn"}};
  ScenarioRun loading = menu(toModes, {"cycleunlock2=1"}, 0.4 + 7.9);
  EXPECT_TRUE(active(loading, "Canvas/LoadingPanel"));
  EXPECT_FALSE(active(loading, "Canvas/ModeSelectionPanel"));

  std::vector<Click> road = toModes;
  road.push_back({8.5, "@Canvas/ModeSelectionPanel/Modes/Mode1"});
  road.push_back({8.6, "@Canvas/ModeSelectionPanel/ContinueBtn"});
  road.push_back({8.7, "@" + level(1)});
  road.push_back({8.8, "@Canvas/LevelSelectionPanel/PlayBtn"});
  ScenarioRun waiting = menu(road, {"cycleunlock2=1", "level_unlocked=1"}, 8.8 + 4.9);
  EXPECT_EQ(waiting.summary["scene"], "MainMenu");
  EXPECT_TRUE(active(waiting, "Canvas/LoadingPanel"));
  EXPECT_FALSE(active(waiting, "Canvas/ModeSelectionPanel"));
  EXPECT_FALSE(active(waiting, "Canvas/LevelSelectionPanel"));

  ScenarioRun ride = menu(road, {"cycleunlock2=1", "level_unlocked=1"}, 8.8 + 5.3);
  ASSERT_EQ(ride.summary["scene"], "GamePlay");
  EXPECT_EQ(pref(ride, "selectedcycle"), 2);
  EXPECT_EQ(pref(ride, "selectedmode"), 1);
  EXPECT_EQ(pref(ride, "selectedlevel"), 1);
  EXPECT_NE(ride.object("Level1"), nullptr);
  EXPECT_NE(ride.object("rigid_bike"), nullptr);
}

// Picking a mode leaves only its mark and lights its animator.
TEST(Menu, OnlyThePickedModeIsMarked) {
  std::vector<Click> clicks = toModes();
  clicks.insert(clicks.end(), {{kAtModes, "@Canvas/ModeSelectionPanel/Modes/Mode0"},
                               {kAtModes + 0.1, "@Canvas/ModeSelectionPanel/Modes/Mode2"}});
  ScenarioRun run = menu(clicks);
  EXPECT_EQ(pref(run, "selectedmode"), 2);
  EXPECT_FALSE(active(run, "Canvas/ModeSelectionPanel/Modes/Mode0/Mark"));
  EXPECT_TRUE(active(run, "Canvas/ModeSelectionPanel/Modes/Mode2/Mark"));
  EXPECT_TRUE((*run.component("Canvas/ModeSelectionPanel/Modes/Mode2", "Animator"))["enabled"].get<bool>());
  EXPECT_FALSE((*run.component("Canvas/ModeSelectionPanel/Modes/Mode0", "Animator"))["enabled"].get<bool>());
}

// On the level list a tap on a locked level (a pointer press and release on it, as a finger
// would) is refused; open ones are picked, and only the picked one glows.
TEST(Menu, LockedLevelsRefuseATapAndOnlyThePickedLevelGlows) {
  std::vector<Click> clicks = toModes();
  clicks.push_back({kAtModes, "@Canvas/ModeSelectionPanel/ContinueBtn"});
  ScenarioRun probe = menu(clicks, {"level_unlocked=1"});
  ASSERT_TRUE(active(probe, "Canvas/LevelSelectionPanel"));
  EXPECT_FALSE(active(probe, level(0) + "/Lock"));
  EXPECT_FALSE(active(probe, level(1) + "/Lock"));
  EXPECT_TRUE(active(probe, level(2) + "/Lock"));
  const nlohmann::json& at = (*probe.object(level(2)))["position"];  // screen pixels of its pivot
  const std::string x = std::to_string(at[0].get<float>()), y = std::to_string(at[1].get<float>());

  std::string script;
  for (const Click& c : clicks) script += "{\"t\":" + std::to_string(c.t) + ",\"click\":\"" + c.target + "\"}\n";
  script += "{\"t\":8.8,\"pointer\":0,\"phase\":\"down\",\"x\":" + x + ",\"y\":" + y + "}\n";
  script += "{\"t\":8.9,\"pointer\":0,\"phase\":\"up\",\"x\":" + x + ",\"y\":" + y + "}\n";
  script += "{\"t\":9.0,\"click\":\"@" + level(0) + "\"}\n{\"t\":9.1,\"click\":\"@" + level(1) + "\"}\n";
  ScenarioRun run({"--scene", "MainMenu", "--seconds", "9.2", "--pref", "level_unlocked=1"}, {.input = script});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.logContains("Button \"" + level(2) + "\" was not pressed: not interactable")) << run.err;
  EXPECT_EQ(pref(run, "selectedlevel"), 1);
  EXPECT_FALSE(active(run, level(0) + "/Glow"));
  EXPECT_TRUE(active(run, level(1) + "/Glow"));
  EXPECT_FALSE(active(run, level(2) + "/Glow"));
}

// Back in the garage from the main panel: only the first cycle and its Select; back from the
// modes: only the stored cycle (here a bought one) and its Select.
TEST(Menu, ReEnteringTheGarageShowsExactlyOneCycleWithMatchingButtons) {
  ScenarioRun again = menu({{0.2, "@Canvas/MainPanel/PlayBtn"},
                            {0.3, std::string(kGarage) + "RightBtn"},
                            {0.4, std::string(kGarage) + "RightBtn"},
                            {0.5, std::string(kGarage) + "BackBtn"},
                            {0.6, "@Canvas/MainPanel/PlayBtn"}});
  EXPECT_EQ(shownCycles(again), std::vector<int>{0});
  EXPECT_TRUE(active(again, "Canvas/CycleSelectionPanel/SelectBtn"));
  EXPECT_FALSE(active(again, "Canvas/CycleSelectionPanel/BuyBtn"));
  EXPECT_EQ(pref(again, "selectedcycle"), 0);

  ScenarioRun bought = menu({{0.2, "@Canvas/MainPanel/PlayBtn"},
                             {0.3, std::string(kGarage) + "CycleButtons/Cycle3Btn"},
                             {0.4, std::string(kGarage) + "BuyBtn"},
                             {0.5, std::string(kGarage) + "SelectBtn"},
                             {8.6, "@Canvas/ModeSelectionPanel/BackBtn"}},
                            {"totalcash=5000"});
  EXPECT_EQ(pref(bought, "selectedcycle"), 3);
  EXPECT_EQ(shownCycles(bought), std::vector<int>{3});
  EXPECT_TRUE(active(bought, "Canvas/CycleSelectionPanel"));
  EXPECT_TRUE(active(bought, "Canvas/CycleSelectionPanel/SelectBtn"));
  EXPECT_FALSE(active(bought, "Canvas/CycleSelectionPanel/BuyBtn"));
}

// "level_unlocked" at or past the number of levels opens them all and highlights none; a
// negative one keeps level 0 open with one warning. The store is never rewritten.
TEST(Menu, OutOfRangeUnlockedLevelsOpenWhatExists) {
  struct Case {
    int stored;
    int open;         // levels open
    int highlighted;  // -1: none
    int warnings;
  };
  const int levels = [] {
    ScenarioRun probe = menu({});
    int n = 0;
    while (probe.object(level(n))) ++n;
    return n;
  }();
  ASSERT_GE(levels, 5);
  const std::vector<Case> cases = {{levels, levels, -1, 0}, {levels + 3, levels, -1, 0}, {-3, 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The refresh runs again on a mode pick: still one warning.
    std::vector<Click> clicks = toModes();
    clicks.push_back({kAtModes, "@Canvas/ModeSelectionPanel/Modes/Mode0"});
    ScenarioRun run = menu(clicks, {"level_unlocked=" + std::to_string(c.stored)});
    EXPECT_EQ(pref(run, "level_unlocked"), c.stored);
    for (int k = 0; k < levels; ++k) {
      EXPECT_EQ(interactable(run, level(k)), k < c.open) << k;
      EXPECT_FLOAT_EQ(scaleX(run, level(k)), k == c.highlighted ? 1.05f : 1.0f) << k;
    }
    EXPECT_EQ(run.logCount("\"level_unlocked\" -3 is negative"), c.warnings);
    EXPECT_EQ(run.logCount("does not exist"), 0) << "no table is indexed past its end";
  }
}

// The links are logged (headless), never run through a shell; exit asks first, then quits.
TEST(Menu, LinksAreLoggedAndExitAsksBeforeQuitting) {
  ScenarioRun links = menu({{0.2, "@Canvas/MainPanel/RateBtn"}, {0.3, "@Canvas/MainPanel/DailyRewardsBtn"}});
  EXPECT_TRUE(links.logContains("device: open URL https://"));
  EXPECT_TRUE(links.logContains("(logged, not opened)"));

  ScenarioRun ask = menu({{0.2, "@Canvas/MainPanel/ExitBtn"}});
  EXPECT_TRUE(active(ask, "Canvas/ExitPanel"));
  EXPECT_FALSE(active(ask, "Canvas/MainPanel"));
  ScenarioRun no = menu({{0.2, "@Canvas/MainPanel/ExitBtn"}, {0.3, "@Canvas/ExitPanel/Window/NoBtn"}});
  EXPECT_TRUE(active(no, "Canvas/MainPanel"));
  EXPECT_FALSE(active(no, "Canvas/ExitPanel"));

  ScenarioRun yes = menu({{0.2, "@Canvas/MainPanel/ExitBtn"}, {0.3, "@Canvas/ExitPanel/Window/YesBtn"}}, {}, 5);
  EXPECT_TRUE(yes.logContains("device: quit requested"));
  EXPECT_LT(yes.summary["time"].get<double>(), 1.0) << "the run ended at the tap";
}

}  // namespace
}  // namespace sl::test

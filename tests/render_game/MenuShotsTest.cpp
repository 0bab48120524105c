// The main menu as the player sees it, in a 1280x720 window: the main panel over the garage, the
// garage with each cycle on the turntable, the level list with its locks, the settings panel,
// and a ride with the minimap in its corner. Frames are saved as build/default/render_game/menu_*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/ui/Button.h"
#include "render_game/GameWindow.h"
#include "shell/MenuManager.h"

namespace sl::test {
namespace {

constexpr float kThumb = 64;  // pixels at 1280x720: the smallest side of a button a thumb hits

GameWindowOptions menuOptions(std::vector<std::pair<std::string, int>> prefs = {}) {
  GameWindowOptions o;
  o.scene = "MainMenu";
  o.prefs = std::move(prefs);
  return o;
}

void press(GameWindow& game, const std::string& path) {
  GameObject* go = game.find(path);
  ASSERT_NE(go, nullptr) << path;
  ASSERT_TRUE(go->getComponent<Button>()->Press()) << path;
  game.frames(2);
}

double meanBrightness(const Image& frame) {
  double sum = 0;
  int n = 0;
  for (float y = 2; y < 720; y += 8)
    for (float x = 2; x < 1280; x += 8, ++n) {
      const Rgba8 c = GameWindow::pixel(frame, {x, y});
      sum += (c.r + c.g + c.b) / 3.0;
    }
  return sum / n;
}

// The pixels in `r` (screen pixels) the UI leaves uncovered and how many of them pass `test`.
std::pair<int, int> uncovered(const Image& frame, const std::vector<Rect>& cover, const Rect& r, bool (*test)(Rgba8)) {
  int matched = 0, looked = 0;
  for (float y = r.yMin(); y < r.yMax(); y += 2)
    for (float x = r.xMin(); x < r.xMax(); x += 2) {
      bool hidden = false;
      for (const Rect& c : cover) hidden = hidden || c.Contains({x, y});
      if (hidden) continue;
      ++looked;
      matched += test(GameWindow::pixel(frame, {x, y})) ? 1 : 0;
    }
  return {matched, looked};
}

// Each control a thumb hits is at least kThumb on its short side and lies on the screen.
void expectThumbSized(GameWindow& game, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const Rect r = game.screenRect(path);
    EXPECT_GE(std::min(r.width, r.height), kThumb) << path;
    EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= 1280 && r.yMax() <= 720) << path << " off screen";
  }
}

TEST(MenuShot, TheMainPanelIsBrightReadableAndThumbSized) {
  GameWindow game(0, menuOptions({{"totalcash", 1234}}));
  game.seconds(0.5);
  const Image frame = game.shot("menu_main");
  EXPECT_GT(meanBrightness(frame), 70) << "a bright menu, not a dark screen";
  const std::string p = "Canvas/MainPanel/";
  expectThumbSized(game, {p + "PlayBtn", p + "SettingsBtn", p + "ExitBtn", p + "DailyRewardsBtn", p + "SpecialOffersBtn",
                          p + "GetCoinsBtn", p + "RateBtn", p + "MoreGamesBtn", p + "PrivacyPolicyBtn"});
  const Rect play = game.screenRect(p + "PlayBtn");
  EXPECT_GE(play.width, 280) << "the main call to action stands out";
  EXPECT_GT(countPixels(frame, play, [](Rgba8 c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; }).first,
            play.width * play.height / 2 / 2)  // half the button's sampled pixels: green
      << "the Play button is green";
  // The title and the balance are drawn: gold glyphs in the logo, white ones in the balance.
  EXPECT_GT(inkPixels(frame, game.screenRect(p + "Logo"), Color(1.0f, 0.8f, 0.2f, 1)), 1500);
  EXPECT_GT(inkPixels(frame, game.screenRect("Canvas/TopBar/TotalCashTxt"), Color::white()), 150);
}

// Each cycle alone on the turntable, in its own colour, between the arrows.
TEST(MenuShot, TheGarageShowsEachCycleInItsColour) {
  struct Shown {
    const char* name;
    bool (*colour)(Rgba8);
  };
  const Shown cycles[] = {
      {"Cycle0", [](Rgba8 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }},
      {"Cycle1", [](Rgba8 c) { return c.b > 120 && c.b > c.r + 70 && c.b > c.g + 30; }},
      {"Cycle2", [](Rgba8 c) { return c.g > 100 && c.g > c.r + 50 && c.g > c.b + 30; }},
      {"Cycle3", [](Rgba8 c) { return c.r > 150 && c.g > 110 && c.b < c.g * 0.5; }},
  };
  GameWindow game(0, menuOptions());
  game.seconds(0.3);
  press(game, "Canvas/MainPanel/PlayBtn");
  const Rect stage = Rect::MinMaxRect(380, 200, 900, 560);  // round the turntable's cycle
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(cycles[k].name);
    press(game, std::string("Canvas/CycleSelectionPanel/CycleButtons/") + cycles[k].name + "Btn");
    game.seconds(0.4);
    const Image frame = game.shot(std::string("menu_garage_") + cycles[k].name);
    const auto [matched, looked] = uncovered(frame, game.uiCover(), stage, cycles[k].colour);
    EXPECT_GT(looked, 10000);
    EXPECT_GT(matched, 150) << "the frame's colour on the turntable";
    for (int other = 0; other < 4; ++other)
      if (other != k) EXPECT_FALSE(game.active(std::string("CyclesObjects/") + cycles[other].name));
  }
  const std::string p = "Canvas/CycleSelectionPanel/";
  expectThumbSized(game, {p + "LeftBtn", p + "RightBtn", p + "BackBtn", p + "BuyBtn", p + "CycleButtons/Cycle0Btn"});
}

// Open levels are bright blue with their number, locked ones are covered and darker.
TEST(MenuShot, TheLevelListShowsItsLocks) {
  GameWindow game(0, menuOptions({{"level_unlocked", 2}}));
  game.seconds(0.3);
  press(game, "Canvas/MainPanel/PlayBtn");
  press(game, "Canvas/CycleSelectionPanel/SelectBtn");
  // The loading cover's 8 s are the scenario tests' business: end them here at once.
  game.find("MenuManager")->getComponent<MenuManager>()->AfterCycleselection();
  game.frames(2);
  press(game, "Canvas/ModeSelectionPanel/ContinueBtn");
  game.seconds(0.3);
  const Image frame = game.shot("menu_levels");
  auto blue = [](Rgba8 c) { return c.b > 170 && c.b > c.r + 80; };
  for (int k = 0; k < 5; ++k) {
    const std::string level = "Canvas/LevelSelectionPanel/Levels/Level" + std::to_string(k);
    const Rect r = game.screenRect(level);
    EXPECT_GE(std::min(r.width, r.height), kThumb);
    const auto [bluePixels, looked] = countPixels(frame, r, blue);
    if (k <= 2) {
      EXPECT_GT(bluePixels, looked / 2) << "level " << k << " is open";
      EXPECT_GT(inkPixels(frame, game.screenRect(level + "/Number"), Color::white()), 60) << "its number";
    } else {
      EXPECT_LT(bluePixels, looked / 10) << "level " << k << " is covered by its lock";
    }
  }
}

TEST(MenuShot, TheSettingsPanelShowsTheVolumeSlider) {
  GameWindow game(0, menuOptions());
  game.seconds(0.3);
  press(game, "Canvas/MainPanel/SettingsBtn");
  const Image frame = game.shot("menu_settings");
  const std::string w = "Canvas/SettingPanel/Window/";
  const Rect fill = game.screenRect(w + "VolumeSlider/Fill");
  EXPECT_GT(fill.width, 200) << "full volume fills the track";
  EXPECT_GT(countPixels(frame, fill, [](Rgba8 c) { return c.g > 150 && c.g > c.r + 60; }).first, 500);
  EXPECT_GT(inkPixels(frame, game.screenRect(w + "Title"), Color::white()), 300);
  expectThumbSized(game, {w + "VolumeSlider/Handle", w + "CloseBtn"});
}

// The minimap in its corner: the road from above, the player's red marker in the middle, the
// white frame round it; the main view does not show the marker.
TEST(MenuShot, ARideShowsTheMinimapWithThePlayersMarker) {
  GameWindow game(0);
  game.seconds(3.4);
  const Image frame = game.shot("ride_minimap");
  const Rect map = game.screenRect("Canvas/HUD/MiniMapFrame");
  EXPECT_NEAR(map.width, 1280 * 0.18f, 2);
  const Rect middle = Rect::MinMaxRect(map.center().x - 25, map.center().y - 25, map.center().x + 25, map.center().y + 25);
  auto marker = [](Rgba8 c) { return c.r > 200 && c.g < 90 && c.b < 90; };
  EXPECT_GT(countPixels(frame, middle, marker).first, 40) << "the marker in the middle of the map";
  auto road = [](Rgba8 c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 80 && c.r < 170; };
  EXPECT_GT(countPixels(frame, map, road).first, 300) << "the road seen from above";
  const Rect top = Rect::MinMaxRect(map.xMin() + 20, map.yMax() + 1, map.xMax() - 20, map.yMax() + 5);
  EXPECT_GT(countPixels(frame, top, [](Rgba8 c) { return c.r > 220 && c.g > 220 && c.b > 220; }).first, 50) << "frame";
}

}  // namespace
}  // namespace sl::test

// The sandbox's drawn ads as a player sees them: the top banner over the menu, the medium
// rectangle beside the pause panel, and a full-screen test ad over the complete panel. The run
// starts at the first scene, where the ad manager lives, like a player's run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "shell/MenuManager.h"
#include "platform/services/settings/Settings.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

const Color kBannerColour{1.0f, 0.9f, 0.45f, 1.0f};
const Color kCardColour{0.97f, 0.97f, 0.95f, 1.0f};

// A player's run on a phone that shows ads, on its way to the menu.
std::unique_ptr<GameWindow> runToMenu() {
  AdmobAdsManager::resetStatics();  // one run of the app each, also when tests share a process
  Settings::set("device.memory_mb", "4096");
  Settings::set("device.reachability", "lan");
  auto game = std::make_unique<GameWindow>(0, GameWindowOptions{.scene = "Splash", .prefs = {{"privacyAccepted", 1}}});
  for (int i = 0; i < 40 && game->world().sceneManager().activeScene().name != "MainMenu"; ++i) game->seconds(0.5);
  EXPECT_EQ(game->world().sceneManager().activeScene().name, "MainMenu");
  game->seconds(0.5);
  return game;
}

void toGamePlay(GameWindow& game) {
  ASSERT_TRUE(game.world().sceneManager().requestLoad("GamePlay"));
  game.seconds(3.6);  // past the start cover
}

TEST(AdsShots, TheMenuHasTheAdaptiveBannerAcrossTheTop) {
  auto game = runToMenu();
  const Image frame = game->shot("ads_menu_banner");
  ASSERT_TRUE(game->active("AdLayer/Banner0"));
  const Rect banner = game->screenRect("AdLayer/Banner0");
  EXPECT_NEAR(banner.width, 1280, 1);
  EXPECT_NEAR(banner.yMax(), 720, 1) << "anchored to the top";
  EXPECT_GE(banner.height, 90);
  EXPECT_LE(banner.height, 130);
  EXPECT_TRUE(near(GameWindow::pixel(frame, {20, banner.center().y}), kBannerColour));
}

// Every active button under `t` (path from the scene root) with its screen rect.
void activeButtons(Transform& t, const std::string& path, std::vector<std::pair<std::string, Rect>>& out) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  if (go.getComponent<Button>()) out.emplace_back(path, go.getComponent<RectTransform>()->screenBounds());
  for (int k = 0; k < t.childCount(); ++k) {
    Transform* child = t.GetChild(k);
    activeButtons(*child, path + "/" + child->gameObject().name(), out);
  }
}

bool overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// With the banner up, from a 4:3 tablet to a 21:9 phone, no button of any menu panel (nor the
// logo, the balance or a panel's title) lies under the banner: Settings, and the privacy
// options in it, stay in reach. Frames: menu_banner_<panel>_<shape>.png.
TEST(AdsShots, NoMenuButtonLiesUnderTheTopBannerOnAnyPanelOrScreenShape) {
  auto game = runToMenu();
  MenuManager& menu = *game->find("MenuManager")->getComponent<MenuManager>();
  auto press = [&](const std::string& path) {
    ASSERT_TRUE(game->active(path)) << path;
    ASSERT_TRUE(game->find(path)->getComponent<Button>()->Press()) << path;
    game->frames(2);
  };
  auto check = [&](const std::string& panel, std::vector<std::string> shown) {
    for (const ScreenShape& s : kScreenShapes) {
      SCOPED_TRACE(panel + " " + s.name);
      game->resize(s.width, s.height);
      game->shot("menu_banner_" + panel + "_" + s.name);
      ASSERT_TRUE(game->active("AdLayer/Banner0")) << "the banner stays up";
      const Rect banner = game->screenRect("AdLayer/Banner0");
      EXPECT_NEAR(banner.yMax(), s.height, 1);
      std::vector<std::pair<std::string, Rect>> needed;
      activeButtons(game->find("Canvas")->transform(), "Canvas", needed);
      EXPECT_GE(needed.size(), 2u);
      for (const std::string& path : shown) {
        EXPECT_TRUE(game->active(path)) << path;
        needed.emplace_back(path, game->screenRect(path));
      }
      for (const auto& [path, r] : needed) {
        EXPECT_FALSE(overlap(r, banner)) << path << " lies under the banner";
        EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= s.width + 0.5f) << path << " off screen";
      }
    }
    game->resize(1280, 720);
  };
  const std::string main = "Canvas/MainPanel/";
  check("main", {main + "Logo", "Canvas/TopBar/CashBg"});
  press(main + "SettingsBtn");
  check("settings", {"Canvas/SettingPanel/Window/Title", "Canvas/SettingPanel/Window/Rows/PrivacyOptionsBtn"});
  press("Canvas/SettingPanel/Window/CloseBtn");
  press(main + "ExitBtn");
  check("exit", {"Canvas/ExitPanel/Window/Title"});
  press("Canvas/ExitPanel/Window/NoBtn");
  press(main + "PlayBtn");
  const std::string garage = "Canvas/CycleSelectionPanel/";
  check("garage", {garage + "Title", "Canvas/TopBar/CashBg"});
  press(garage + "CycleButtons/Cycle3Btn");
  press(garage + "BuyBtn");  // a cycle dearer than the balance
  check("lowcash", {"Canvas/LowCashPanel/Window/Title"});
  press("Canvas/LowCashPanel/Window/NoBtn");
  press(garage + "CycleButtons/Cycle0Btn");
  press(garage + "SelectBtn");
  menu.AfterCycleselection();  // the loading cover's wait is the scenario tests' business
  game->frames(2);
  check("modes", {"Canvas/ModeSelectionPanel/Title"});
  press("Canvas/ModeSelectionPanel/ContinueBtn");
  check("levels", {"Canvas/LevelSelectionPanel/Title"});
}

// The rectangle is sized by the screen's height (dp), so on a 4:3 tablet it takes 62 % of the
// width: from there to a 21:9 phone the pause window and its buttons stay on screen and clear
// of it. Frames: ads_pause_medium_<shape>.png.
TEST(AdsShots, ThePausePanelShowsTheMediumRectangleAtTheBottomLeftClearOfTheWindow) {
  auto game = runToMenu();
  toGamePlay(*game);
  game->manager().OnTapPause();
  game->frames(3);
  for (const ScreenShape& s : kScreenShapes) {
    SCOPED_TRACE(s.name);
    game->resize(s.width, s.height);
    game->frames(1);
    const Image frame = game->shot(std::string("ads_pause_medium_") + s.name);
    ASSERT_TRUE(game->active("AdLayer/Banner0"));
    const Rect banner = game->screenRect("AdLayer/Banner0");
    const float pixelsPerDp = static_cast<float>(s.height) / 360.0f;
    EXPECT_NEAR(banner.xMin(), 0, 1);
    EXPECT_NEAR(banner.yMin(), 0, 1);
    EXPECT_NEAR(banner.width, 300 * pixelsPerDp, 2);
    EXPECT_NEAR(banner.height, 250 * pixelsPerDp, 2);
    EXPECT_TRUE(near(GameWindow::pixel(frame, {banner.xMin() + 10, banner.yMin() + 10}), kBannerColour));
    EXPECT_FALSE(game->active("AdLayer/Banner1")) << "the menu's top banner went with the menu";
    const Rect window = game->screenRect("Canvas/PausePanel/Window");
    EXPECT_TRUE(window.xMin() >= -0.5f && window.yMin() >= -0.5f && window.xMax() <= s.width + 0.5f &&
                window.yMax() <= s.height + 0.5f)
        << "the window runs off the screen";
    EXPECT_FALSE(overlap(window, banner)) << "the window lies under the rectangle";
    // Every one of its buttons can be pressed.
    for (const char* button : {"Canvas/PausePanel/Window/ResumeBtn", "Canvas/PausePanel/Window/RestartBtn",
                               "Canvas/PausePanel/Window/HomeBtn"})
      EXPECT_FALSE(overlap(game->screenRect(button), banner)) << button;
  }
  game->resize(1280, 720);
  game->manager().OnTapResume();
  game->frames(2);
  EXPECT_FALSE(game->active("AdLayer/Banner0"));
}

TEST(AdsShots, AFullScreenTestAdCoversTheCompletePanelAndCanBeClosed) {
  auto game = runToMenu();
  toGamePlay(*game);
  game->manager().LevelCompleteFunction();
  game->frames(3);
  const Image frame = game->shot("ads_interstitial_complete");
  ASSERT_TRUE(game->active("AdLayer/FullScreen/Card/CloseBtn"));
  const Rect card = game->screenRect("AdLayer/FullScreen/Card");
  EXPECT_TRUE(near(GameWindow::pixel(frame, {card.xMin() + 30, card.center().y}), kCardColour));
  const Rect close = game->screenRect("AdLayer/FullScreen/Card/CloseBtn");
  EXPECT_TRUE(card.Contains(close.center()));
  // Around the card the game is dimmed almost to black.
  const Rgba8 edge = GameWindow::pixel(frame, {card.xMin() / 2, card.center().y});
  EXPECT_LT(edge.r + edge.g + edge.b, 120);
  EXPECT_TRUE(AdmobAdsManager::Instance->fullScreenAdUp());
}

}  // namespace
}  // namespace sl::test

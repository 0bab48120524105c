// The opening as a new player sees it: the privacy notice over the dimmed title artwork, the
// splash, the full-screen game image and the consent form, each checked where its layout puts
// its parts. Frames are saved as build/default/render_game/first_*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/render/Image.h"
#include "platform/engine/core/World.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

const Color kInk{0.1f, 0.12f, 0.18f, 1}, kCard{0.98f, 0.98f, 0.99f, 1}, kGreen{0.18f, 0.68f, 0.33f, 1},
    kBlue{0.18f, 0.45f, 0.9f, 1}, kNavy{0.06f, 0.09f, 0.18f, 1}, kWhite{1, 1, 1, 1}, kGold{1.0f, 0.8f, 0.2f, 1};

const std::string kAccept = R"({"t":0.2,"click":"@Canvas/PrivacyPanel/Window/AcceptBtn"})" "\n";

GameWindowOptions opening(std::string input = "", std::vector<std::pair<std::string, std::string>> sets = {}) {
  GameWindowOptions o;
  o.scene = "Splash";
  o.inputScript = std::move(input);
  o.sets = std::move(sets);
  return o;
}

TEST(FirstSceneShots, ThePrivacyNoticeIsACardOverTheDimmedArtworkWithItsAcceptButton) {
  GameWindow game(0, opening());
  game.frames(2);
  const Image frame = game.shot("first_privacy");
  const std::string w = "Canvas/PrivacyPanel/Window";
  EXPECT_TRUE(near(GameWindow::pixel(frame, game.screenRect(w).center() + Vector2{0, 330 * 0.6f}), kCard, 6)) << "the card";
  EXPECT_GT(inkPixels(frame, game.screenRect(w + "/Heading"), kInk), 1500) << "the heading is drawn";
  EXPECT_GT(inkPixels(frame, game.screenRect(w + "/PolicyLink"), kBlue), 300) << "the policy link";
  EXPECT_TRUE(near(GameWindow::pixel(frame, game.screenRect(w + "/AcceptBtn").center() + Vector2{-140, 0}), kGreen, 8));
  // Around the card: the artwork, dimmed but not black.
  const Rgba8 corner = GameWindow::pixel(frame, {40, 680});
  EXPECT_GT(corner.r + corner.g + corner.b, 60);
  EXPECT_LT(corner.r + corner.g + corner.b, 400);
}

// The sandbox's config with no app-open fill, so the game image is seen without the ad over it.
std::string noAppOpenFill() {
  // Tests run side by side: this one may come before any other has made the output folder.
  const std::filesystem::path dir = std::filesystem::path(SL_BINARY_DIR) / "render_game";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "no-app-open.json").string();
  std::ofstream(path) << R"({"rules": [{"unit": "sandbox/appopen/*", "fill": false}]})" << "\n";
  return path;
}

TEST(FirstSceneShots, TheSplashThenTheGameImageFollowTheAcceptTap) {
  GameWindow game(0, opening(kAccept, {{"ads.config", noAppOpenFill()}}));
  game.seconds(1.0);
  const Image splash = game.shot("first_splash");
  ASSERT_TRUE(game.active("Canvas/SplashPanel"));
  EXPECT_TRUE(near(GameWindow::pixel(splash, {30, 30}), kNavy, 6));
  EXPECT_GT(inkPixels(splash, game.screenRect("Canvas/SplashPanel/Title"), kWhite, 20), 8000) << "the game's name";

  game.seconds(2.6);  // 3 s after the tap
  const Image image = game.shot("first_game_image");
  ASSERT_TRUE(game.active("ImageCanvas/GameImgePanel"));
  EXPECT_GT(inkPixels(image, game.screenRect("ImageCanvas/GameImgePanel/Title"), kWhite, 20), 10000);
  EXPECT_GT(inkPixels(image, game.screenRect("ImageCanvas/GameImgePanel/Tagline"), kGold, 30), 1000);
  const Rgba8 sky = GameWindow::pixel(image, {20, 700}), road = GameWindow::pixel(image, {20, 80});
  EXPECT_GT(sky.b, sky.r + 40) << "a blue sky at the top";
  EXPECT_TRUE(std::abs(road.r - road.b) < 20 && road.r > 50 && road.r < 110) << "a grey road at the bottom";
}

TEST(FirstSceneShots, TheConsentFormIsAReadableDialogWithBothAnswersOverADim) {
  GameWindow game(0, opening("", {{"consent.geography", "eea"}}));
  game.seconds(0.6);
  const Image frame = game.shot("first_consent");
  ASSERT_TRUE(game.active("ConsentForm/Dialog"));
  const std::string d = "ConsentForm/Dialog";
  EXPECT_GT(inkPixels(frame, game.screenRect(d + "/Heading"), kInk), 1500);
  EXPECT_GT(inkPixels(frame, game.screenRect(d + "/Body"), Color{0.33f, 0.36f, 0.43f, 1}), 3000) << "the body text";
  EXPECT_TRUE(near(GameWindow::pixel(frame, game.screenRect(d + "/Consent").center() + Vector2{-150, 0}), kBlue, 8));
  EXPECT_GT(inkPixels(frame, game.screenRect(d + "/DoNotConsent"), kInk), 800) << "\"Do not consent\" is readable";
  // The privacy notice's card under the dim is much darker than the dialog's.
  const Rgba8 under = GameWindow::pixel(frame, game.screenRect("Canvas/PrivacyPanel/Window/AcceptBtn").center() + Vector2{0, -50});
  EXPECT_LT(under.r + under.g + under.b, 300);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST(FirstSceneShots, AnAppOpenAdCoversTheMenuWhenThePlayerComesBack) {
  GameWindowOptions o = opening();
  o.prefs = {{"privacyAccepted", 1}};  // a returning player: splash, image (with its ad), menu
  GameWindow game(0, o);
  game.seconds(11.3);
  ASSERT_FALSE(game.active("AdLayer/FullScreen")) << "the splash's ad has closed";
  const Image menu = game.shot("first_menu_before_ad");
  game.world().setApplicationPaused(true);
  game.world().setApplicationPaused(false);
  game.frames(3);
  const Image frame = game.shot("first_app_open_over_menu");
  ASSERT_TRUE(game.active("AdLayer/FullScreen"));
  const Rect card = game.screenRect("AdLayer/FullScreen/Card");
  EXPECT_GT(card.width, 400) << "a card across the middle of the screen";
  EXPECT_GT(inkPixels(frame, game.screenRect("AdLayer/FullScreen/Card/Title"), kInk, 60) +
                inkPixels(frame, game.screenRect("AdLayer/FullScreen/Card/Title"), kWhite, 30), 500)
      << "its title is drawn";
  int changed = 0;
  for (float y = 20; y < 700; y += 40)
    for (float x = 20; x < 1260; x += 40)
      {
        const Rgba8 a = GameWindow::pixel(frame, {x, y}), b = GameWindow::pixel(menu, {x, y});
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
      }
  EXPECT_GT(changed, 200) << "the ad covers the menu";
}

}  // namespace
}  // namespace sl::test

// Every level as the player first sees it once the start fade has lifted: sky above, the
// ground and track below, the HUD's texts drawn in their boxes. The frames are saved as
// build/default/render_game/level<N>.png to look at.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/GameManager.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/core/GameObject.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

constexpr double kPastStartFade = 3.4;  // the cover lifts 3.2 s after the start
class LevelShot : public ::testing::TestWithParam<int> {};

TEST_P(LevelShot, SkyAboveGroundBelowAndTheHudTextsInTheirBoxes) {
  const int level = GetParam();
  GameWindow game(level);
  game.seconds(kPastStartFade);
  const Image frame = game.shot("level" + std::to_string(level));
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);
  ASSERT_EQ(game.manager().levelIndex(), level);
  ASSERT_FALSE(game.active("Canvas/FadeInOutPanel")) << "the start fade should be over";

  const std::vector<Rect> cover = game.uiCover();
  const float h = static_cast<float>(frame.height);
  const Band sky = sampleBand(frame, cover, h * 0.92f, h, skyLike);
  EXPECT_GT(sky.looked, 2000);
  EXPECT_GT(sky.share(), 0.97) << "the top rows outside the HUD are sky";
  const Band ground = sampleBand(frame, cover, 0, h * 0.2f, groundLike);
  EXPECT_GT(ground.looked, 2000);
  EXPECT_GT(ground.share(), 0.97) << "the bottom rows outside the controls are ground or track";
  EXPECT_LT(sampleBand(frame, cover, 0, h * 0.2f, skyLike).share(), 0.01) << "no sky below";

  // The HUD's texts: white glyphs inside each text's rect, far fewer than a filled box.
  for (const char* path : {"Canvas/HUD/TimerTxt", "Canvas/HUD/CoinsTxt", "Canvas/HUD/SpeedTxt"}) {
    SCOPED_TRACE(path);
    const Rect r = game.screenRect(path);
    const Text* text = game.find(path)->getComponent<Text>();
    const int ink = inkPixels(frame, r, text->drawColor());
    EXPECT_GT(ink, 80) << "glyphs of \"" << text->text << "\"";
    EXPECT_LT(ink, r.width * r.height / 2) << "glyphs, not a filled box";
  }
  const std::string countdown = game.find("Canvas/HUD/TimerTxt")->getComponent<Text>()->text;
  const float left = game.manager().LevelTimer.at(level) - static_cast<float>(kPastStartFade);
  EXPECT_EQ(countdown.substr(0, countdown.find(':')), std::to_string(static_cast<int>(left) / 60));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelShot, ::testing::Range(0, 10));

}  // namespace
}  // namespace sl::test

// Every level as the player first sees it once the start fade has lifted: its own sky above
// (blue, or the level's dusk colours), the ground and track below, the HUD's texts drawn in
// their boxes. The frames are saved as build/default/render_game/level<N>.png to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "gameplay/GameManager.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/core/GameObject.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

constexpr double kPastStartFade = 3.4;  // the cover lifts 3.2 s after the start
class LevelShot : public ::testing::TestWithParam<int> {};

// Sky: light blue, or a colour of the level's own sky: on the way from its horizon to its zenith
// (a dusk sky), with `glow` also brightened towards white round the sun. Below the horizon the
// strict form is looked for: white lines and grey stones are not sky.
std::function<bool(Rgba8)> skyOf(const RenderSettings& sky, bool glow) {
  return [h = sky.skyHorizon, z = sky.skyZenith, glow](Rgba8 c) {
    if (skyLike(c)) return true;
    const float p[3] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
    const float a[3] = {h.r, h.g, h.b}, b[3] = {z.r, z.g, z.b};
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= (glow ? 6 : 0); ++j) {
        float off = 0;
        for (int k = 0; k < 3; ++k) {
          const float along = a[k] + (b[k] - a[k]) * i / 10.0f;
          const float q = along + (1 - along) * j / 10.0f;
          off += (p[k] - q) * (p[k] - q);
        }
        if (off < 0.08f * 0.08f) return true;
      }
    return false;
  };
}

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
  const GameObject* settings = game.find("Level" + std::to_string(level) + "/Environment/Sky");
  ASSERT_TRUE(settings && settings->getComponent<RenderSettings>()) << "the level brings its sky";
  const auto skyHere = skyOf(*settings->getComponent<RenderSettings>(), false);
  const Band sky = sampleBand(frame, cover, h * 0.92f, h, skyOf(*settings->getComponent<RenderSettings>(), true));
  EXPECT_GT(sky.looked, 2000);
  // Hills, canyon walls and the tallest trees may reach into the top rows; most is sky.
  EXPECT_GT(sky.share(), 0.75) << "the top rows outside the HUD are sky";
  const Band ground = sampleBand(frame, cover, 0, h * 0.2f, [&](Rgba8 c) {
    return std::max({c.r, c.g, c.b}) > 40 && !skyHere(c);
  });
  EXPECT_GT(ground.looked, 2000);
  EXPECT_GT(ground.share(), 0.97) << "the bottom rows outside the controls are ground or track";
  EXPECT_LT(sampleBand(frame, cover, 0, h * 0.2f, skyHere).share(), 0.01) << "no sky below";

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

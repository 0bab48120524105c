// The in-level panels as the player sees them, opened through the GameManager's operations:
// each panel's buttons are found where their RectTransforms put them (their own colour shows
// around their icons), inside the panel's window and apart from each other, with the title
// drawn and the level dimmed behind. The frames are saved as build/default/render_game/*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiImage.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

constexpr double kPastStartFade = 3.4;

Rect grow(const Rect& r, float by) { return Rect::MinMaxRect(r.xMin() - by, r.yMin() - by, r.xMax() + by, r.yMax() + by); }

bool inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() && inner.xMax() <= outer.xMax() &&
         inner.yMax() <= outer.yMax();
}

bool overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

double brightness(const Image& frame, const Rect& r) {
  double sum = 0;
  int n = 0;
  for (float y = r.yMin() + 1; y < r.yMax(); y += 4)
    for (float x = r.xMin() + 1; x < r.xMax(); x += 4, ++n) {
      const Rgba8 c = GameWindow::pixel(frame, {x, y});
      sum += (c.r + c.g + c.b) / 3.0;
    }
  return n ? sum / n : 0;
}

// Whether `c` is `a`, `b` or an antialiased blend of the two (within `tolerance` per channel).
bool onBlend(Rgba8 c, const Color& a, const Color& b, int tolerance) {
  for (int i = 0; i <= 20; ++i)
    if (near(c, Color::Lerp(a, b, i / 20.0f), tolerance)) return true;
  return false;
}

// Every active button of the panel: its own colour where its icons leave it bare (sampled on a
// grid inside its rounded rect), the centre of its rect on the button (its face or its icon),
// the rect inside the panel's window and clear of the other buttons. Returns how many it saw.
int expectButtonsWhereTheLayoutPutsThem(GameWindow& game, const Image& frame, const std::string& panel) {
  const Rect window = game.screenRect(panel + "/Window");
  const float scale = Canvas::rootCanvasOf(*game.find(panel)->getComponent<RectTransform>())->currentScaleFactor();
  std::vector<Rect> seen;
  for (Button* button : game.find(panel)->getComponentsInChildren<Button>()) {
    GameObject& go = button->gameObject();
    SCOPED_TRACE(go.path());
    const Rect r = go.getComponent<RectTransform>()->screenBounds();
    EXPECT_TRUE(inside(r, window)) << "the button lies inside the panel's window";
    for (const Rect& other : seen) EXPECT_FALSE(overlap(r, other)) << "buttons do not overlap";
    seen.push_back(r);

    const Color face = button->target()->drawColor();
    if (face.a < 0.05f) {  // a bare text button: its label is what shows
      const Text* label = go.getComponentInChildren<Text>();
      EXPECT_TRUE(label && inkPixels(frame, r, label->drawColor()) > 300) << "the label's glyphs";
      continue;
    }
    std::vector<Rect> icons;
    Color iconColor = face;
    for (UiImage* icon : go.getComponentsInChildren<UiImage>())
      if (&icon->gameObject() != &go) icons.push_back(grow(icon->rectTransform()->screenBounds(), 2)), iconColor = icon->drawColor();
    const float inset = go.getComponent<UiImage>()->cornerRadius * scale + 3;
    const Rect inner = Rect::MinMaxRect(r.xMin() + inset, r.yMin() + inset, r.xMax() - inset, r.yMax() - inset);
    int looked = 0, matched = 0;
    for (int i = 0; i <= 12; ++i)
      for (int j = 0; j <= 12; ++j) {
        const Vector2 p{inner.xMin() + inner.width * i / 12.0f, inner.yMin() + inner.height * j / 12.0f};
        if (std::any_of(icons.begin(), icons.end(), [&](const Rect& icon) { return icon.Contains(p); })) continue;
        ++looked;
        matched += near(GameWindow::pixel(frame, p), face, 10) ? 1 : 0;
      }
    EXPECT_GE(looked, 20);
    EXPECT_GE(matched, looked * 3 / 4) << "the button's colour around its icon and label (" << matched << " of " << looked << ")";
    EXPECT_TRUE(onBlend(GameWindow::pixel(frame, r.center()), face, iconColor, 12))
        << "the centre of the rect is on the button: its face, its icon or the edge between them";
  }
  return static_cast<int>(seen.size());
}

void expectTitle(GameWindow& game, const Image& frame, const std::string& panel) {
  const std::string path = panel + "/Window/Title";
  const Text* title = game.find(path)->getComponent<Text>();
  const Rect r = game.screenRect(path);
  const int ink = inkPixels(frame, r, title->drawColor());
  EXPECT_GT(ink, 300) << "the glyphs of \"" << title->text << "\"";
  EXPECT_LT(ink, r.width * r.height / 2);
}

// The dimmed level around the window: compared with the same band before the panel opened.
void expectDimmedBehind(GameWindow& game, const Image& before, const Image& after, const std::string& panel) {
  const Rect window = game.screenRect(panel + "/Window");
  const Rect left = Rect::MinMaxRect(20, window.yMin(), window.xMin() - 40, window.yMax());
  EXPECT_LT(brightness(after, left), brightness(before, left) * 0.55) << "the level is dimmed around the window";
}

// One attempt: the start cover, pause and resume, the revive offer accepted (the respawn's
// cover), then a fail with no offer left.
TEST(PanelShots, StartCoverPauseReviveRespawnCoverAndFail) {
  GameWindow game(0);
  game.frames(2);
  Image frame = game.shot("panel_start_fade");
  ASSERT_TRUE(game.active("Canvas/FadeInOutPanel"));
  const Color cover = game.find("Canvas/FadeInOutPanel")->getComponent<UiImage>()->drawColor();
  const Rect screen{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
  // The cover's own words are on it; everywhere else it is the cover's colour.
  const Rect title = game.screenRect("Canvas/FadeInOutPanel/Title");
  const Rect message = game.screenRect("Canvas/FadeInOutPanel/Message");
  auto coverColoured = [&](const Image& f, const Rect& r) {
    int n = 0;
    for (float y = r.yMin(); y < r.yMax(); y += 3)
      for (float x = r.xMin(); x < r.xMax(); x += 3) {
        if (title.Contains({x, y}) || message.Contains({x, y})) continue;
        n += near(GameWindow::pixel(f, {x, y}), cover, 3) ? 0 : 1;
      }
    return n;
  };
  auto coverWords = [&](const Image& f) {
    return std::make_pair(inkPixels(f, title, Color::white()), inkPixels(f, message, Color{0.8f, 0.85f, 0.92f, 1}));
  };
  EXPECT_EQ(coverColoured(frame, screen), 0) << "the start cover hides the whole screen";
  const auto [levelInk, readyInk] = coverWords(frame);
  EXPECT_GT(levelInk, 400) << "the level's name on the start cover";
  EXPECT_GT(readyInk, 200) << "\"Get ready\" under it";

  game.seconds(kPastStartFade);
  const Image riding = game.shot("panel_riding");
  GameManager& gm = game.manager();

  gm.OnTapPause();
  game.frames(1);
  frame = game.shot("panel_pause");
  ASSERT_TRUE(game.active("Canvas/PausePanel"));
  EXPECT_EQ(expectButtonsWhereTheLayoutPutsThem(game, frame, "Canvas/PausePanel"), 3);
  expectTitle(game, frame, "Canvas/PausePanel");
  expectDimmedBehind(game, riding, frame, "Canvas/PausePanel");

  gm.OnTapResume();
  game.frames(1);
  frame = game.shot("panel_resumed");
  EXPECT_FALSE(game.active("Canvas/PausePanel"));
  EXPECT_GT(brightness(frame, Rect{20, 200, 200, 200}), brightness(riding, Rect{20, 200, 200, 200}) * 0.8)
      << "the dim goes with the panel";

  gm.FailFunction();  // the scene offers one revive
  game.frames(1);
  frame = game.shot("panel_revive");
  ASSERT_TRUE(game.active("Canvas/RevivePanel"));
  EXPECT_EQ(expectButtonsWhereTheLayoutPutsThem(game, frame, "Canvas/RevivePanel"), 2);
  expectTitle(game, frame, "Canvas/RevivePanel");
  expectDimmedBehind(game, riding, frame, "Canvas/RevivePanel");

  gm.WatchVideoAds();  // accepted: the cycle respawns under the cover, which closes gradually
  game.frames(2);
  frame = game.shot("panel_respawn_closing");
  EXPECT_GT(coverColoured(frame, screen), 1000) << "the level still shows through the closing cover";
  game.seconds(0.3);
  frame = game.shot("panel_respawn_fade");
  EXPECT_FALSE(game.active("Canvas/RevivePanel"));
  ASSERT_TRUE(game.active("Canvas/FadeInOutPanel"));
  EXPECT_EQ(coverColoured(frame, screen), 0) << "the respawn cover hides the whole screen";
  EXPECT_GT(coverWords(frame).first, 400) << "what happened, on the cover";
  game.seconds(3.8);
  EXPECT_FALSE(game.active("Canvas/FadeInOutPanel"));

  gm.FailFunction();  // no offer left
  game.frames(1);
  frame = game.shot("panel_fail");
  ASSERT_TRUE(game.active("Canvas/FailPanel"));
  EXPECT_FALSE(game.active("Canvas/RevivePanel"));
  EXPECT_EQ(expectButtonsWhereTheLayoutPutsThem(game, frame, "Canvas/FailPanel"), 2);
  expectTitle(game, frame, "Canvas/FailPanel");
  expectDimmedBehind(game, riding, frame, "Canvas/FailPanel");
}

TEST(PanelShots, LevelCompleteThenTheLoadingCover) {
  GameWindow game(1);
  game.seconds(kPastStartFade);
  const Image riding = game.shot("panel_riding_level1");
  game.manager().LevelCompleteFunction();
  game.frames(1);
  Image frame = game.shot("panel_complete");
  ASSERT_TRUE(game.active("Canvas/CompletePanel"));
  EXPECT_FALSE(game.active("Canvas/CycleControllerPanel"));
  EXPECT_EQ(expectButtonsWhereTheLayoutPutsThem(game, frame, "Canvas/CompletePanel"), 3);
  expectTitle(game, frame, "Canvas/CompletePanel");
  expectDimmedBehind(game, riding, frame, "Canvas/CompletePanel");
  const Text* reward = game.find("Canvas/CompletePanel/Window/RewardTxt")->getComponent<Text>();
  EXPECT_GT(inkPixels(frame, game.screenRect("Canvas/CompletePanel/Window/RewardTxt"), reward->drawColor()), 100)
      << "the reward \"" << reward->text << "\"";

  game.manager().OnTapHome();  // the menu loads 5 s later, behind the loading cover
  game.frames(1);
  frame = game.shot("panel_loading");
  ASSERT_TRUE(game.active("Canvas/LoadingPanel"));
  const Color back = game.find("Canvas/LoadingPanel")->getComponent<UiImage>()->drawColor();
  const Rect label = game.screenRect("Canvas/LoadingPanel/Label");
  EXPECT_TRUE(near(GameWindow::pixel(frame, {label.xMin() / 2, label.center().y}), back, 3)) << "the cover left of the label";
  EXPECT_TRUE(near(GameWindow::pixel(frame, {10, 10}), back, 3)) << "the cover in the corner";
  const Text* text = game.find("Canvas/LoadingPanel/Label")->getComponent<Text>();
  EXPECT_GT(inkPixels(frame, label, text->drawColor()), 500) << "\"" << text->text << "\"";
}

}  // namespace
}  // namespace sl::test

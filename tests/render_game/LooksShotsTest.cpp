// What the player sees of the game's finish: skid marks behind a braking cycle, the riding
// controls and the HUD from 4:3 to 21:9 with a panel over them, and a level drawn through an
// OpenGL ES 3.0 context as on a phone. Frames are saved as build/default/render_game/*.png.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cycle/skidMarks.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Text.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

constexpr double kPastStartFade = 3.4;
constexpr const char* kOverlay = "Canvas/CycleControllerPanel/RiderControls/";

int luminance(Rgba8 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

Rect unite(const Rect& a, const Rect& b) {
  return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                          std::max(a.yMax(), b.yMax()));
}

bool overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Ridden to 20 km/h on Level0's start straight, then the rear brake held: the marks behind the
// wheel are darker than the road beside them but the road shows through (not a black band),
// and a tyre's width off to the side the road is as it was (thin strips).
TEST(LooksShots, SkidMarksAreThinTranslucentStripsOnTheRoad) {
  GameWindow game(0);
  game.seconds(kPastStartFade);
  Rigidbody* body = game.find("rigid_bike")->getComponent<Rigidbody>();
  Input::state().setAxis("Vertical", 1);
  for (int frame = 0; body->velocity().magnitude() * 3.6f < 20 && frame < 60 * 8; ++frame) game.frames(1);
  Input::state().setAxis("Vertical", 0);
  Input::state().pressKey('x');
  game.seconds(0.9);
  Input::state().releaseKey('x');
  const Image frame = game.shot("skid_marks");

  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const std::vector<Rect> cover = game.uiCover();
  const Vector2 screen{static_cast<float>(frame.width), static_cast<float>(frame.height)};
  auto onScreen = [&](const Vector3& world, Vector2& out) {
    const Vector3 s = camera->WorldToScreenPoint(world, {frame.width, frame.height});
    out = {s.x, s.y};
    if (s.z <= 0 || s.x < 4 || s.y < 4 || s.x > screen.x - 4 || s.y > screen.y - 4) return false;
    return std::none_of(cover.begin(), cover.end(), [&](const Rect& r) { return r.Contains(out); });
  };
  int looked = 0, darker = 0, seeThrough = 0, thin = 0;
  for (GameObject* go : game.world().allObjects()) {
    if (go->name() != "SkidMark(Clone)" || !go->activeInHierarchy()) continue;
    const Transform& t = go->transform();
    Vector2 at, beside, near;
    if (!onScreen(t.position(), at) || !onScreen(t.position() + t.right() * 0.45f, beside) ||
        !onScreen(t.position() + t.right() * 0.12f, near))
      continue;
    const int mark = luminance(GameWindow::pixel(frame, at)), road = luminance(GameWindow::pixel(frame, beside));
    ++looked;
    darker += mark < road - 8 ? 1 : 0;
    seeThrough += mark > road * 0.4 ? 1 : 0;
    thin += std::abs(luminance(GameWindow::pixel(frame, near)) - road) < 10 ? 1 : 0;
  }
  ASSERT_GT(looked, 10) << "marks on screen behind the cycle";
  EXPECT_GT(darker, looked * 7 / 10) << "the marks show on the road";
  EXPECT_GT(seeThrough, looked * 9 / 10) << "the road shows through them";
  EXPECT_GT(thin, looked * 8 / 10) << "a tyre wide, not a band";
}

// The controls a thumb or a mouse reaches, each with the labels and key names under it.
struct Control {
  std::string path;
  std::vector<std::string> parts;  // children drawn with it (labels, key names)
};

std::vector<Control> controls() {
  const std::string o = kOverlay;
  return {{"Canvas/HUD/CoinsBg", {}},
          {"Canvas/HUD/WaterBg", {}},
          {"Canvas/HUD/TimerBg", {}},
          {"Canvas/HUD/SpeedBg", {}},
          {"Canvas/HUD/PauseBtn", {}},
          {"Canvas/HUD/RespwanBtn", {"Label"}},
          {"Canvas/HUD/MiniMapFrame", {}},
          {o + "JoystickLeft/Stick", {}},
          {o + "JoystickLeft/LeanLabel", {}},
          {o + "JoystickRight/Stick", {}},
          {o + "Button_X", {"Key"}},
          {o + "Button_rev", {"Key"}},
          {o + "Button_R", {"Key"}},
          {o + "Button_Rf", {"Key"}},
          {o + "Button_Hop", {"Key"}},
          {o + "Button_Flip", {"Key"}}};
}

// From a 4:3 tablet to a 21:9 phone: every control on screen, none overlapping another, the
// labels and key names written; the pause panel's window on screen with its buttons inside.
TEST(LooksShots, HudControlsAndAPanelHoldFrom4to3To21to9) {
  GameWindow game(1);
  game.seconds(kPastStartFade);
  for (const ScreenShape& s : kScreenShapes) {
    SCOPED_TRACE(s.name);
    game.resize(s.width, s.height);
    const Image frame = game.shot(std::string("hud_") + s.name);
    ASSERT_EQ(frame.width, s.width);
    ASSERT_EQ(frame.height, s.height);
    const Rect screen = Rect::MinMaxRect(-0.5f, -0.5f, s.width + 0.5f, s.height + 0.5f);

    std::vector<std::pair<std::string, Rect>> placed;
    for (const Control& c : controls()) {
      Rect r = game.screenRect(c.path);
      for (const std::string& part : c.parts) r = unite(r, game.screenRect(c.path + "/" + part));
      EXPECT_TRUE(screen.Contains({r.xMin(), r.yMin()}) && screen.Contains({r.xMax(), r.yMax()}))
          << c.path << " runs off the screen";
      for (const auto& [other, rect] : placed) EXPECT_FALSE(overlap(r, rect)) << c.path << " overlaps " << other;
      placed.emplace_back(c.path, r);
    }
    for (const std::string& text : {std::string("Canvas/HUD/RespwanBtn/Label"), std::string(kOverlay) + "Button_R/Label",
                                    std::string(kOverlay) + "Button_Rf/Label", std::string(kOverlay) + "Button_Hop/Key",
                                    std::string(kOverlay) + "Button_Rf/Key", std::string(kOverlay) + "JoystickLeft/LeanLabel"}) {
      const Text* t = game.find(text)->getComponent<Text>();
      EXPECT_GT(inkPixels(frame, game.screenRect(text), t->drawColor(), 60), 25) << "the glyphs of " << text;
    }

    game.manager().OnTapPause();
    game.frames(1);
    const Image paused = game.shot(std::string("pause_") + s.name);
    const Rect window = game.screenRect("Canvas/PausePanel/Window");
    EXPECT_TRUE(screen.Contains({window.xMin(), window.yMin()}) && screen.Contains({window.xMax(), window.yMax()}));
    for (const char* b : {"ResumeBtn", "RestartBtn", "HomeBtn"}) {
      const Rect r = game.screenRect(std::string("Canvas/PausePanel/Window/") + b);
      EXPECT_TRUE(window.Contains({r.xMin(), r.yMin()}) && window.Contains({r.xMax(), r.yMax()})) << b;
    }
    game.manager().OnTapResume();
    game.frames(1);
  }
}

// The game asks SDL for OpenGL ES 3.0 (render.gles=1), as a phone's driver gives: the level
// draws through it with sky above and ground below.
TEST(LooksShots, ALevelOnAnOpenGlEs3Context) {
  GameWindow game(2, {.sets = {{"render.gles", "1"}}});
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version.find("OpenGL ES 3"), std::string::npos) << version;
  ASSERT_FALSE(epoxy_is_desktop_gl());
  game.seconds(kPastStartFade);
  const Image frame = game.shot("level2_gles");
  const std::vector<Rect> cover = game.uiCover();
  const float h = static_cast<float>(frame.height);
  EXPECT_GT(sampleBand(frame, cover, h * 0.92f, h, skyLike).share(), 0.97) << "sky in the top rows";
  EXPECT_GT(sampleBand(frame, cover, 0, h * 0.2f, groundLike).share(), 0.97) << "ground in the bottom rows";
}

}  // namespace
}  // namespace sl::test

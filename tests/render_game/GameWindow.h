#pragma once
// The real "GamePlay" scene run in-process the way the program runs it (GameSession), in a
// 1280x720 window with the real renderer, for tests that look at what the player sees:
//
//   GameWindow game(2);                        // level 2
//   game.seconds(3.4);                         // past the start fade
//   Image frame = game.shot("level2");         // also saved as build/default/render_game/level2.png
//   Rect pause = game.screenRect("Canvas/HUD/PauseBtn");   // screen pixels, lower left origin
//   Rgba8 c = GameWindow::pixel(frame, pause.center());
//
// Frames are exactly 1/60 s of game time and unpaced, so runs repeat and take no longer than
// the drawing does. Without a display (plain ctest) SDL's offscreen driver is used.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/ui/Rect.h"

namespace sl {
class GameManager;
class GameObject;
class World;
}  // namespace sl

namespace sl::test {

struct GameWindowOptions {
  bool headless = false;
  std::string inputScript;  // JSON Lines of scripted input; empty: none
  std::string scene = "GamePlay";  // the first scene ("MainMenu" for the menu's checks)
  std::vector<std::pair<std::string, int>> prefs;  // stored before the scene loads (with the level)
  std::vector<std::pair<std::string, std::string>> sets;  // --set overrides
};

// The screen shapes every screen must hold, from a 4:3 tablet to a 21:9 phone (today's phones
// are 19.5:9 to 20:9), at sizes this machine's Xvfb screen takes.
struct ScreenShape {
  const char* name;
  int width, height;
};
inline constexpr ScreenShape kScreenShapes[] = {{"16x9", 1280, 720}, {"4x3", 960, 720}, {"20x9", 1280, 576}, {"21x9", 1280, 548}};

class GameWindow {
 public:
  explicit GameWindow(int level, GameWindowOptions options = {});
  ~GameWindow();

  GameSession& session() { return *session_; }
  World& world();
  GameManager& manager();  // GameManager::instance; throws when there is none

  void frames(long n) { session_->runFrames(n); }
  // Resizes the game window (as a player dragging its edge, or a phone turned) and runs a frame
  // so that the screen and the UI take the new size.
  void resize(int width, int height);
  void seconds(double s) { session_->runSeconds(s); }

  // The last frame drawn, saved as <build>/render_game/<name>.png to look at.
  Image shot(const std::string& name);

  GameObject* find(const std::string& path) const;  // path from a root; inactive objects too
  bool active(const std::string& path) const;       // active in the hierarchy, false when missing
  // The screen rect of the RectTransform at `path`, in pixels from the lower left corner.
  Rect screenRect(const std::string& path) const;
  // Screen rects of every active, enabled UI graphic (the parts of the screen the UI covers).
  std::vector<Rect> uiCover() const;

  // The pixel at a screen point given from the lower left corner (as the UI lays out).
  static Rgba8 pixel(const Image& frame, Vector2 screenPoint);

 private:
  std::string scriptPath_;
  std::unique_ptr<GameSession> session_;
};

// --- colour checks --------------------------------------------------------------------------

int channel(float v);                                     // 0..1 -> 0..255
bool near(Rgba8 c, const Color& want, int tolerance = 8);  // r, g and b within `tolerance`
bool skyLike(Rgba8 c);                                    // the sky's light blue, or a cloud
bool groundLike(Rgba8 c);                                 // road grey, grass green, earth: not sky, not black
// Pixels of `frame` inside `rect` (screen pixels, lower left origin) for which `test` holds,
// and how many were looked at.
std::pair<int, int> countPixels(const Image& frame, const Rect& rect, bool (*test)(Rgba8));
// Pixels of a horizontal band of the screen (rows y0..y1 from the bottom, every second pixel)
// that no UI graphic in `cover` (with its shadow) hides, and how many of them pass `test`.
struct Band {
  int looked = 0, matched = 0;
  double share() const { return looked ? static_cast<double>(matched) / looked : 0; }
};
Band sampleBand(const Image& frame, const std::vector<Rect>& cover, float y0, float y1,
                const std::function<bool(Rgba8)>& test);
// Text ink in `rect`: pixels within `tolerance` of the text colour.
int inkPixels(const Image& frame, const Rect& rect, const Color& ink, int tolerance = 40);

}  // namespace sl::test

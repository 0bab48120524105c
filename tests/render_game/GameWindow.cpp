/*
 * Runs the real game in-process and turns its drawn frame into facts a test can assert on. The
 * constructor resets state shared across the process, fills in the run options and starts a
 * session, and tests then advance it by frames or seconds before they look at anything. Object
 * paths resolve to screen rects, and the rects of visible UI graphics tell the band sampler which
 * pixels to ignore. Screen rects count y from the bottom while image rows count from the top, so
 * each pixel read by a screen position flips y.
 */
#include "render_game/GameWindow.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/services/settings/Settings.h"

namespace sl::test {
namespace fs = std::filesystem;

namespace {

fs::path outputDir() {
  const fs::path dir = fs::path(SL_BINARY_DIR) / "render_game";
  fs::create_directories(dir);
  return dir;
}

// Transforms all four corners because under rotation any of them can be the extreme one: a 2 by 2
// rect turned 45 degrees needs a box about 2.83 wide.
Rect boundsOf(const RectLayout& layout) {
  const Rect& r = layout.rect;
  const Vector3 corners[4] = {layout.toScreen.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}),
                              layout.toScreen.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
                              layout.toScreen.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}),
                              layout.toScreen.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
  // Seeded from a real corner, not zero, or a rect away from the origin would be stretched to
  // reach it.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

GameWindow::GameWindow(int level, GameWindowOptions options) {
  // Must run before the session starts, since SDL picks its video driver on initialisation. A
  // driver already set in the environment is kept.
  if (!options.headless && std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  GameManager::winbool = false;  // one run of the app each
  Settings::clear();             // and no --set of an earlier window
  GameManager::lvlwin = true;

  RunOptions o;
  o.headless = options.headless;
  o.scene = options.scene;
  o.inMemoryPrefs = true;
  o.assetsDir = std::string(SL_SOURCE_DIR) + "/assets";
  o.prefs = {{"selectedlevel", level}};
  // Appended after the defaults, so the chosen level stays in the list beside the caller's own
  // entries.
  o.prefs.insert(o.prefs.end(), options.prefs.begin(), options.prefs.end());
  o.sets = {{"render.max_fps", "0"}};  // draw as fast as possible: game time is fixed-step anyway
  o.sets.insert(o.sets.end(), options.sets.begin(), options.sets.end());
  // A frame limit makes every frame exactly 1/fps (as --frames does); the tests run their own
  // counts, so the limit itself is never reached.
  o.frames = 1L << 40;
  if (!options.inputScript.empty()) {
    static std::atomic<int> serial{0};
    // The process id separates test processes running in parallel, the serial separates windows
    // within one process.
    scriptPath_ = (outputDir() / ("input-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".jsonl")).string();
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the session is given its path.
    std::ofstream(scriptPath_) << options.inputScript;
    o.inputFile = scriptPath_;
  }
  session_ = std::make_unique<GameSession>(o);
  if (!session_->start()) throw std::runtime_error(options.scene + " did not start: " + session_->error());
}

GameWindow::~GameWindow() {
  // Members are destroyed only after this body, so without the explicit reset the script would be
  // removed while the session still exists.
  session_.reset();
  if (!scriptPath_.empty()) fs::remove(scriptPath_);
}

World& GameWindow::world() { return session_->world(); }

void GameWindow::resize(int width, int height) {
  // Null when no GL context is current on this thread, hence the throw.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window) throw std::runtime_error("no game window to resize");
  SDL_SetWindowSize(window, width, height);
  frames(2);  // the size event, then a frame drawn at the new size
}

GameManager& GameWindow::manager() {
  GameManager* m = GameManager::instance.get();
  if (!m) throw std::runtime_error("no GameManager");
  return *m;
}

Image GameWindow::shot(const std::string& name) {
  Image frame = Screenshot::capture();
  // An empty capture is returned unsaved, leaving the caller to check for it.
  if (!frame.empty()) frame.savePNG((outputDir() / (name + ".png")).string());
  return frame;
}

// Splits at the first slash: "Canvas/HUD/PauseBtn" looks for "HUD/PauseBtn" under the root
// "Canvas". If several roots share the name, the search goes on until one has the child.
GameObject* GameWindow::find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string root = path.substr(0, slash);
  for (GameObject* r : session_->world().roots()) {
    if (r->name() != root) continue;
    if (slash == std::string::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

// A mistyped path also gives false, so false alone does not prove the object exists.
bool GameWindow::active(const std::string& path) const {
  const GameObject* go = find(path);
  return go != nullptr && go->activeInHierarchy();
}

Rect GameWindow::screenRect(const std::string& path) const {
  GameObject* go = find(path);
  if (!go) throw std::runtime_error("no object " + path);
  auto* rt = go->getComponent<RectTransform>();
  if (!rt) throw std::runtime_error(path + " has no RectTransform");
  return rt->screenBounds();
}

std::vector<Rect> GameWindow::uiCover() const {
  std::vector<Rect> cover;
  for (Canvas* canvas : Canvas::rootCanvases(session_->world())) {
    UiLayout::visit(*canvas, [&](GameObject& go, const UiNode& node) {
      // Fully transparent graphics hide nothing and are left out, whether the alpha comes from the
      // node or the graphic's own colour.
      for (Graphic* g : go.getComponents<Graphic>())
        if (g->enabled() && node.alpha > 0 && g->drawColor().a > 0) cover.push_back(boundsOf(node.layout));
    });
  }
  return cover;
}

// In a 720-row frame, y = 0.5 reads row 719. Points off the screen read the nearest edge pixel;
// the frame must not be empty, as the clamps need an upper bound of at least 0.
Rgba8 GameWindow::pixel(const Image& frame, Vector2 p) {
  const int x = std::clamp(static_cast<int>(std::floor(p.x)), 0, frame.width - 1);
  const int y = std::clamp(frame.height - 1 - static_cast<int>(std::floor(p.y)), 0, frame.height - 1);
  return frame.at(x, y);
}

int channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Alpha is not compared.
bool near(Rgba8 c, const Color& want, int tolerance) {
  return std::abs(c.r - channel(want.r)) <= tolerance && std::abs(c.g - channel(want.g)) <= tolerance &&
         std::abs(c.b - channel(want.b)) <= tolerance;
}

// Blue sky, or a cloud in it: white to light grey, never warmer than it is blue (snow in the
// sun is warm; snow in the shade is darker than any cloud).
bool skyLike(Rgba8 c) {
  // For example (120, 170, 220) passes as blue and (200, 205, 204) as cloud, while a warm white
  // such as (250, 245, 235) fails both because blue is below red.
  const bool blue = c.b > 150 && c.b > c.r + 25 && c.b >= c.g;
  const bool cloud = std::min({c.r, c.g, c.b}) >= 190 && c.b >= c.r && c.b + 2 >= c.g;
  return blue || cloud;
}

// Pixels no brighter than 40 count as neither sky nor ground, so the two shares need not add up to
// 1.
bool groundLike(Rgba8 c) {
  const int brightest = std::max({c.r, c.g, c.b});
  return brightest > 40 && !skyLike(c);
}

std::pair<int, int> countPixels(const Image& frame, const Rect& rect, bool (*test)(Rgba8)) {
  int hits = 0, seen = 0;
  // Rounds inwards: edges 10.2 to 20.7 give columns 11 to 19. A rect wholly off the frame leaves
  // the loops empty and returns zeros.
  const int x0 = std::max(0, static_cast<int>(std::ceil(rect.xMin()))), x1 = std::min(frame.width, static_cast<int>(rect.xMax()));
  const int y0 = std::max(0, static_cast<int>(std::ceil(rect.yMin()))), y1 = std::min(frame.height, static_cast<int>(rect.yMax()));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      ++seen;
      hits += test(frame.at(x, frame.height - 1 - y)) ? 1 : 0;
    }
  return {hits, seen};
}

Band sampleBand(const Image& frame, const std::vector<Rect>& cover, float y0, float y1,
                const std::function<bool(Rgba8)>& test) {
  constexpr float kShadowMargin = 14;  // UI shadows reach a little past their rects
  Band band;
  // Stepping by 2 both ways tests a quarter of the pixels: the top 8% of a 1280x720 frame gives 29
  // rows of 640 samples before cover is taken out.
  for (int y = static_cast<int>(y0); y < static_cast<int>(y1); y += 2)
    for (int x = 0; x < frame.width; x += 2) {
      const Vector2 p{x + 0.5f, y + 0.5f};
      const bool covered = std::any_of(cover.begin(), cover.end(), [&](const Rect& r) {
        return Rect::MinMaxRect(r.xMin() - kShadowMargin, r.yMin() - kShadowMargin, r.xMax() + kShadowMargin,
                                r.yMax() + kShadowMargin)
            .Contains(p);
      });
      if (covered) continue;
      // Covered points are not counted at all. If everything is covered, share() is 0, which
      // passes an upper limit, so check looked as well.
      ++band.looked;
      band.matched += test(GameWindow::pixel(frame, p)) ? 1 : 0;
    }
  return band;
}

// Repeats the loop of countPixels because the plain function pointer taken there cannot carry the
// ink colour and tolerance.
int inkPixels(const Image& frame, const Rect& rect, const Color& ink, int tolerance) {
  int n = 0;
  const int x0 = std::max(0, static_cast<int>(std::ceil(rect.xMin()))), x1 = std::min(frame.width, static_cast<int>(rect.xMax()));
  const int y0 = std::max(0, static_cast<int>(std::ceil(rect.yMin()))), y1 = std::min(frame.height, static_cast<int>(rect.yMax()));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += near(frame.at(x, frame.height - 1 - y), ink, tolerance) ? 1 : 0;
  return n;
}

}  // namespace sl::test

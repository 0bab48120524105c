// The main menu's frames. Headless (BM_MenuFrame): one frame of "MainMenu" with every panel in
// the scene built, on the main panel as it opens (0), in the garage with the orbit camera
// turning (1) and on the level list (2); goal under 50 us a frame. Windowed (BM_GarageWindowFrame):
// the garage at 1280x720 through the real renderer, every measured frame drawn in full, as fps
// at the median frame; goal 30 fps on 2 cores.
//
//   build/default/bench/bench_menu_frame --benchmark_filter=BM_MenuFrame
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" \
//       build/default/bench/bench_menu_frame --benchmark_filter=BM_GarageWindowFrame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace {

sl::RunOptions menuRun(bool headless) {
  sl::RunOptions o;
  o.headless = headless;
  o.scene = "MainMenu";
  o.inMemoryPrefs = true;
  o.assetsDir = std::string(SL_SOURCE_DIR) + "/assets";
  o.prefs = {{"level_unlocked", 2}, {"totalcash", 1500}};
  o.frames = 1L << 40;  // fixed 1/60 s steps
  o.sets = {{"render.max_fps", "0"}};
  // BENCH_SET="render.scale=100 render.shadow_map=512" tries other settings.
  if (const char* extra = std::getenv("BENCH_SET")) {
    std::istringstream words(extra);
    for (std::string word; words >> word;)
      if (const size_t eq = word.find('='); eq != std::string::npos) o.sets.push_back({word.substr(0, eq), word.substr(eq + 1)});
  }
  return o;
}

void press(sl::World& world, const std::string& root, const std::string& path) {
  for (sl::GameObject* r : world.roots())
    if (r->name() == root)
      if (sl::Transform* t = r->transform().Find(path))
        if (auto* button = t->gameObject().getComponent<sl::Button>()) button->Press();
}

// Opens screen `where` (0 main, 1 garage, 2 level list) the way a player does.
void open(sl::GameSession& session, int where) {
  sl::World& world = session.world();
  session.runFrames(10);
  if (where == 0) return;
  press(world, "Canvas", "MainPanel/PlayBtn");
  session.runFrames(10);
  if (where == 1) return;
  press(world, "Canvas", "CycleSelectionPanel/SelectBtn");
  session.runSeconds(8.2);
  press(world, "Canvas", "ModeSelectionPanel/ContinueBtn");
  session.runFrames(10);
}

void BM_MenuFrame(benchmark::State& state) {
  sl::Log::setConsole(false);
  sl::Settings::clear();
  sl::GameSession session(menuRun(true));
  if (!session.start()) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  open(session, static_cast<int>(state.range(0)));
  for (auto _ : state) session.runFrames(1);
  sl::Log::setConsole(true);
}
BENCHMARK(BM_MenuFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_GarageWindowFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  sl::Log::setConsole(false);
  sl::Settings::clear();
  sl::GameSession session(menuRun(false));
  if (!session.start()) {
    state.SkipWithError(session.error().c_str());
    sl::Log::setConsole(true);
    return;
  }
  open(session, 1);
  session.runFrames(30);  // shaders, meshes and text textures are made in the first frames
  sl::RenderSystem* render = session.world().system<sl::RenderSystem>();
  if (render == nullptr) {
    state.SkipWithError("no render system: the window did not open");
    sl::Log::setConsole(true);
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    render->invalidate();  // the orbit moves the camera every frame anyway; draw in full regardless
    const auto t0 = std::chrono::steady_clock::now();
    session.runFrames(1);
    const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(dt);
    times.push_back(dt);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1e3;
  state.counters["p90_ms"] = times[times.size() * 9 / 10] * 1e3;
  state.counters["fps"] = 1.0 / times[times.size() / 2];
  sl::Log::setConsole(true);
}
BENCHMARK(BM_GarageWindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

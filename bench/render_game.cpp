// A windowed frame of "GamePlay" as the player gets it: the level, the cycle ridden by the
// rider bot, the HUD and the riding controls at 1280x720 through the real program's session,
// frame driver and renderer. The median frame (wall time), the CPU of every thread per frame
// (the software rasteriser's workers included) and the peak resident memory; the variants take
// one part out to show where a frame's time goes. Every measured frame is drawn in full: the
// render system is told the picture is gone, as a frame that shows nothing new would otherwise
// only be paced (the variants without the 3D view would measure next to nothing).
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_render_game
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_render_game
//   BENCH_PNG_DIR=build/shots ... saves the last frame of each variant, to see what was measured.
//   tools/bench-render runs both and the program-level figures (first frame, memory, idle CPU).
//
// Args: level, parts left out (a sum of: 1 the UI, 2 the 3D view, 4 multisampling, 8 shadows).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "common/GamePlayRun.h"
#include "cycle/camSwitcher.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace {

constexpr int kWarmFrames = 30;  // shaders, meshes and text textures are made in the first frames

enum Without { kNoUi = 1, kNo3d = 2, kNoMsaa = 4, kNoShadows = 8 };

std::string variantName(int without) {
  if (without == 0) return "full";
  std::string name;
  for (auto [bit, part] : {std::pair{kNoUi, "ui"}, {kNo3d, "3d"}, {kNoMsaa, "msaa"}, {kNoShadows, "shadows"}})
    if (without & bit) name += std::string(name.empty() ? "no_" : "_") + part;
  return name;
}

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

sl::GameObject* child(sl::World& world, const std::string& root, const std::string& path) {
  for (sl::GameObject* r : world.roots())
    if (r->name() == root) {
      if (path.empty()) return r;
      if (sl::Transform* t = r->transform().Find(path)) return &t->gameObject();
    }
  return nullptr;
}

void BM_GameFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0)), variant = static_cast<int>(state.range(1));
  state.SetLabel(std::string("Level") + std::to_string(level) + " " + variantName(variant));
  if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  sl::Log::setConsole(false);
  sl::Settings::clear();
  sl::RunOptions o = sl::bench::gamePlayRun(level);
  o.headless = false;  // the window is what is measured
  o.frames = 1L << 40;  // fixed 1/60 s steps, so every run rides the same frames
  o.sets = {{"render.max_fps", "0"}};
  // BENCH_SET="render.msaa=2 render.shadow_map=1024" tries other settings on every variant.
  if (const char* extra = std::getenv("BENCH_SET")) {
    std::istringstream words(extra);
    for (std::string word; words >> word;)
      if (const size_t eq = word.find('='); eq != std::string::npos) o.sets.push_back({word.substr(0, eq), word.substr(eq + 1)});
  }
  if (variant & kNoMsaa) o.sets.push_back({"render.msaa", "0"});
  if (variant & kNoShadows) o.sets.push_back({"render.shadow_map", "0"});
  sl::GameSession session(o);
  if (!session.start()) {
    state.SkipWithError(session.error().c_str());
    sl::Log::setConsole(true);
    return;
  }
  sl::World& world = session.world();
  session.runSeconds(4);  // past the start cover: the bot has the cycle rolling
  sl::RenderSystem* render = world.system<sl::RenderSystem>();
  if (render == nullptr) {
    state.SkipWithError("no render system: the window did not open");
    sl::Log::setConsole(true);
    return;
  }
  if (variant & kNoUi)
    if (sl::GameObject* canvas = child(world, "Canvas", "")) canvas->SetActive(false);
  if (variant & kNo3d) {  // the chase camera switches its camera back on every frame: stop it first
    for (sl::camSwitcher* sw : world.FindObjectsOfType<sl::camSwitcher>()) sw->setEnabled(false);
    for (sl::Camera* cam : world.FindObjectsOfType<sl::Camera>()) cam->setEnabled(false);
  }
  session.runFrames(kWarmFrames);

  std::vector<double> times;
  const long redraws0 = render->renderer().stillShadowRedraws();
  // The most any frame submitted: what the rasteriser has to hold for a frame grows with it.
  sl::RenderStats most;
  const double cpu0 = cpuSeconds();
  for (auto _ : state) {
    render->invalidate();
    const auto t0 = std::chrono::steady_clock::now();
    session.runFrames(1);
    const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(dt);
    times.push_back(dt);
    if (const sl::Renderer* r = sl::Renderer::active()) {
      const sl::RenderStats& s = r->stats();
      most.draws = std::max(most.draws, s.draws);
      most.shadowDraws = std::max(most.shadowDraws, s.shadowDraws);
      most.triangles = std::max(most.triangles, s.triangles);
      most.shadowTriangles = std::max(most.shadowTriangles, s.shadowTriangles);
    }
  }
  const double cpu = cpuSeconds() - cpu0;
  if (const char* dir = std::getenv("BENCH_PNG_DIR"))
    sl::Screenshot::capture().savePNG(std::string(dir) + "/game_frame_" + std::to_string(level) + "_" + variantName(variant) + ".png");
  std::sort(times.begin(), times.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["median_ms"] = times[times.size() / 2] * 1e3;
  state.counters["p90_ms"] = times[times.size() * 9 / 10] * 1e3;
  state.counters["fps"] = 1.0 / times[times.size() / 2];
  state.counters["cpu_ms"] = cpu / static_cast<double>(times.size()) * 1e3;
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // How often the still casters' shadow map was drawn again (1: every frame).
  state.counters["still_redraws"] = static_cast<double>(render->renderer().stillShadowRedraws() - redraws0) /
                                    static_cast<double>(times.size());
  state.counters["draws"] = most.draws;
  state.counters["shadow_draws"] = most.shadowDraws;
  state.counters["triangles"] = static_cast<double>(most.triangles);
  state.counters["shadow_triangles"] = static_cast<double>(most.shadowTriangles);
  sl::Log::setConsole(true);
}
BENCHMARK(BM_GameFrame)
    ->ArgsProduct({{4}, {0, kNoUi, kNo3d, kNo3d | kNoUi, kNoMsaa, kNo3d | kNoMsaa, kNoShadows, kNoMsaa | kNoShadows}})
    ->Args({0, 0})
    ->ArgsProduct({{9}, {0, kNoUi, kNo3d, kNoShadows}})  // the largest level
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

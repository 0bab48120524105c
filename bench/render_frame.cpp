// Frame cost of the renderer on a level-sized scene: ~300 lit primitives, the sun's shadow
// map, sky and fog at 1280x720, with the renderer the program would choose for the window
// (RendererConfig::fromSettings(window): on a software rasteriser no multisampling, a 1024
// shadow map and one soft-shadow tap; 4x samples and a 1536 map on a GPU). Also reports the
// time from process start to the first finished frame and the peak resident memory.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_render_frame
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_render_frame
//
// Environment: SL_MSAA=N, SL_SHADOW=N and SL_TAPS=N override the sample count, shadow map size
// and soft-shadow taps (as --set render.msaa / render.shadow_map / render.shadow_taps do in the
// game), SL_FRAMES=N draws exactly N frames,
// BENCH_PNG=frame.png writes the first frame, to see what is measured.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Window.h"

namespace sl {
namespace {

// Seconds since this process started (the kernel's start stamp, 10 ms resolution).
double secondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  std::vector<std::string> fields;
  size_t pos = close + 2;
  while (pos < text.size()) {
    const size_t end = text.find(' ', pos);
    fields.push_back(text.substr(pos, end - pos));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  const double start = std::stod(fields.at(19)) / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
}

// A "Name:   123 kB" line of /proc/self/status, in kB.
double statusKb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1));
  }
  return 0;
}

struct Bench {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  RenderScene scene;
  ViewSetup view;
  double firstFrameSeconds = 0;
};

Bench* gBench = nullptr;

// The six prop kinds of the field, and how high each one's centre sits to rest on the ground.
PrimitiveShape shapeFor(int i, float& restHeight) {
  PrimitiveShape s;
  switch (i % 6) {
    case 0: s.type = PrimitiveType::Box, s.size[0] = 1.5f, s.size[1] = 1.0f, s.size[2] = 2.5f, restHeight = 0.5f; break;
    case 1: s.type = PrimitiveType::Cylinder, s.radius = 0.4f, s.height = 2.0f, restHeight = 1.0f; break;
    case 2: s.type = PrimitiveType::Sphere, s.radius = 0.7f, restHeight = 0.7f; break;
    case 3: s.type = PrimitiveType::Ramp, s.size[0] = 3, s.size[1] = 1, s.size[2] = 4, restHeight = 0.5f; break;
    case 4: s.type = PrimitiveType::Torus, s.radius = 0.6f, s.tube = 0.12f, restHeight = 0.12f; break;
    default: s.type = PrimitiveType::Cone, s.radius = 0.8f, s.height = 2.0f, restHeight = 1.0f; break;
  }
  return s;
}

void buildScene(Bench& b) {
  Renderer& r = *b.renderer;
  b.scene.sun.enabled = true;
  PrimitiveShape ground;
  ground.type = PrimitiveType::Plane, ground.size[0] = 400, ground.size[2] = 400;
  DrawItem floor;
  floor.mesh = &r.mesh(ground);
  floor.castShadows = false;  // nothing lies below it
  floor.color = Color{0.56f, 0.80f, 0.45f};
  b.scene.items.push_back(floor);
  const Color palette[] = {{0.95f, 0.58f, 0.30f}, {0.36f, 0.62f, 0.90f}, {0.97f, 0.84f, 0.38f},
                           {0.90f, 0.42f, 0.45f}, {0.60f, 0.50f, 0.85f}, {0.93f, 0.93f, 0.95f}};
  // A 20 x 15 field of props along the track ahead of the camera, every one lit and shadowed.
  for (int i = 0; i < 300; ++i) {
    const int col = i % 20, row = i / 20;
    DrawItem d;
    float rest = 0;
    d.mesh = &r.mesh(shapeFor(i, rest));
    const Vector3 at{(static_cast<float>(col) - 9.5f) * 4.0f, rest, static_cast<float>(row) * 5.0f + 4.0f};
    d.model = Matrix4x4::TRS(at, Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0), Vector3::one);
    d.color = palette[i % 6];
    b.scene.items.push_back(d);
  }
  b.view.position = {0, 4, -6};
  b.view.rotation = Quaternion::Euler(15, 0, 0);
}

void drawOne(Bench& b) {
  b.renderer->beginFrame();
  b.renderer->drawView(b.scene, b.view);
  b.renderer->beginOverlay();
  b.renderer->endFrame();
  glFinish();
}

void BM_RenderFrame(benchmark::State& state) {  // one frame per iteration
  Bench& b = *gBench;
  std::vector<double> times;
  timespec cpu0{}, cpu1{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    drawOne(b);
    const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(dt);
    times.push_back(dt);
  }
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
  const double cpu = static_cast<double>(cpu1.tv_sec - cpu0.tv_sec) + static_cast<double>(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9;
  std::sort(times.begin(), times.end());
  // CPU time of every thread (the rasteriser's workers included) per frame: what a frame costs
  // the machine, steadier than wall time on a busy host.
  state.counters["cpu_ms"] = cpu / static_cast<double>(times.size()) * 1e3;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["median_ms"] = times[times.size() / 2] * 1e3;
  state.counters["fps"] = 1.0 / times[times.size() / 2];
  state.counters["draws"] = b.renderer->stats().draws;
  state.counters["shadow_draws"] = b.renderer->stats().shadowDraws;
  state.counters["first_frame_s"] = b.firstFrameSeconds;
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // Of the resident memory, what is this process's own (heap, GL buffers, JIT code) rather than
  // pages of shared libraries (Mesa's LLVM alone maps some 70 MB of them).
  state.counters["anon_mb"] = statusKb("RssAnon") / 1024.0;
}

}  // namespace
}  // namespace sl

int main(int argc, char** argv) {
  using namespace sl;
  if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  Bench bench;
  bench.window = std::make_unique<Window>(WindowConfig{.title = "bench"});
  if (!bench.window->ok()) {
    std::fprintf(stderr, "%s\n", bench.window->error().c_str());
    return 1;
  }
  RendererConfig config = RendererConfig::fromSettings(*bench.window);
  config.maxFps = 0;
  if (const char* v = std::getenv("SL_MSAA")) config.msaaSamples = std::atoi(v);
  if (const char* v = std::getenv("SL_SHADOW")) config.shadowMapSize = std::atoi(v);
  if (const char* v = std::getenv("SL_TAPS")) config.softShadowTaps = std::atoi(v);
  bench.renderer = std::make_unique<Renderer>(*bench.window, config);
  if (!bench.renderer->ok()) {
    std::fprintf(stderr, "%s\n", bench.renderer->error().c_str());
    return 1;
  }
  buildScene(bench);
  drawOne(bench);
  bench.firstFrameSeconds = secondsSinceProcessStart();
  if (const char* png = std::getenv("BENCH_PNG")) bench.renderer->lastFrame().savePNG(png);
  gBench = &bench;

  // SL_FRAMES=N draws exactly N frames (for counting instructions with perf stat); otherwise
  // as many as fit in three seconds.
  auto* frame = benchmark::RegisterBenchmark("BM_RenderFrame", BM_RenderFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
  if (const char* n = std::getenv("SL_FRAMES")) frame->Iterations(std::atoi(n));
  else frame->MinTime(3.0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

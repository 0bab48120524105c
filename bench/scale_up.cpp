// The cost of scaling the 3D views' buffer up into a 1280x720 frame, alone: what the render
// scale adds to a frame at full resolution. The views' 640x360 picture (the software default
// of 50 %) goes into
//   0  a window without a depth buffer, as the game's is below render scale 1,
//   1  a window with one (what the game's was, and is at render scale 1),
//   2  a window with one, by a scaling blit with bilinear filtering (the way it used to be done).
// Each iteration waits for the rasteriser to finish (glFinish), so the time is its work.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_scale_up
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/engine/render/Framebuffers.h"
#include "platform/engine/render/SceneTarget.h"
#include "platform/engine/render/Window.h"

namespace sl {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

void BM_ScaleUp(benchmark::State& state) {
  const int way = static_cast<int>(state.range(0));
  if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowConfig config;
  config.title = "scale-up bench";
  config.width = kWidth;
  config.height = kHeight;
  config.hidden = true;
  config.depthBuffer = way != 0;
  Window window(config);
  if (!window.ok()) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  SceneTarget scene(0.5f, 0);
  scene.resize(kWidth, kHeight);
  scene.bindForDrawing();
  glClearColor(0.3f, 0.5f, 0.7f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The blit's source: a renderbuffer of the views' size, as the buffer used to be.
  const unsigned blitColor = makeRenderbuffer(GL_RGBA8, 0, scene.width(), scene.height());
  const unsigned blitSource = makeFramebuffer(blitColor, 0);
  clearToBlack();
  state.SetLabel(way == 0 ? "window without depth" : way == 1 ? "window with depth" : "blit, window with depth");
  for (auto _ : state) {
    if (way == 2) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, blitSource);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, scene.width(), scene.height(), 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    } else {
      scene.scaleInto(0, kWidth, kHeight);
    }
    glFinish();
  }
  glDeleteFramebuffers(1, &blitSource);
  glDeleteRenderbuffers(1, &blitColor);
}
BENCHMARK(BM_ScaleUp)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sl

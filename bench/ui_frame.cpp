// The UI's own share of a frame of "GamePlay" (the HUD, the riding controls and the hidden
// panels of Level4), with the ride going on around it:
//   BM_UiEvents/0  one event-system pass with no pointer down (every headless frame, and most
//                  windowed ones)
//   BM_UiEvents/1  the same right after the steering knob moved (a held stick: a relayout)
//   BM_UiDraw/0    drawing every canvas at 1280x720, nothing changed since the last draw: the CPU
//                  side (prepare_us: the walk and the quads; gl_us: their upload and the draw
//                  calls), without the rasteriser's work (needs a display or SDL's offscreen
//                  driver, as the render tests)
//   BM_UiDraw/1    the same with the HUD's timer text changed before each draw (between two
//                  texts, so no text is rasterised again)
//   BM_UiDraw/2    one ridden frame before each draw, so the HUD changes as in the game (the
//                  speed and timer texts, rasterised when new: texts_per_frame)
//
//   taskset -c 5 build/default/bench/bench_ui_frame
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "common/GamePlayRun.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/ui/UI.h"
#include "platform/engine/ui/UiRenderer.h"
#include "platform/services/log/Log.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A headless ride of "GamePlay" on Level4, past the start fade.
std::unique_ptr<sl::GameSession> ride() {
  auto session = std::make_unique<sl::GameSession>(sl::bench::gamePlayRun(4));
  if (!session->start()) return nullptr;
  session->runSeconds(4);
  return session;
}

sl::RectTransform* findRect(sl::World& world, const char* name) {
  sl::GameObject* go = world.Find(name);
  return go ? go->getComponent<sl::RectTransform>() : nullptr;
}

void BM_UiEvents(benchmark::State& state) {
  sl::Log::setConsole(false);
  std::unique_ptr<sl::GameSession> session = ride();
  sl::EventSystem* events = session ? session->world().system<sl::EventSystem>() : nullptr;
  sl::RectTransform* knob = session ? findRect(session->world(), "JoystickRight/Stick/Knob") : nullptr;
  if (!events || !knob) {
    state.SkipWithError("no GamePlay session with an event system and a steering knob");
    sl::Log::setConsole(true);
    return;
  }
  const bool moveKnob = state.range(0) == 1;
  sl::InputState input;  // nothing pressed
  float x = 0;
  for (auto _ : state) {
    if (moveKnob) {
      x = x > 0 ? -10.0f : 10.0f;
      knob->setAnchoredPosition({x, 0});
    }
    events->process(session->world(), input);
  }
  sl::Log::setConsole(true);
}
BENCHMARK(BM_UiEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UiDraw(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  sl::Log::setConsole(false);
  sl::WindowConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.hidden = true;
  sl::Window window(config);
  std::unique_ptr<sl::Renderer> renderer = window.ok() ? std::make_unique<sl::Renderer>(window, sl::RendererConfig{.maxFps = 0}) : nullptr;
  std::unique_ptr<sl::GameSession> session = ride();
  sl::GameObject* timer = session ? session->world().Find("TimerTxt") : nullptr;
  sl::Text* text = timer ? timer->getComponent<sl::Text>() : nullptr;
  if (!renderer || !renderer->ok() || !text) {
    state.SkipWithError("no GL context or no GamePlay HUD");
    sl::Log::setConsole(true);
    return;
  }
  sl::UiRenderer ui;
  const bool changeText = state.range(0) == 1;
  long made = 0;
  const std::string texts[2] = {"2:51", "2:50"};
  double prepare = 0, gl = 0;
  const bool ride = state.range(0) == 2;
  auto frame = [&](int i) {
    if (changeText) text->text = texts[i & 1];
    if (ride) session->runFrames(1);
    renderer->beginFrame();
    renderer->beginOverlay();
    const auto t0 = std::chrono::steady_clock::now();
    ui.prepare(session->world(), kWidth, kHeight);
    const auto t1 = std::chrono::steady_clock::now();
    ui.drawPrepared();
    const auto t2 = std::chrono::steady_clock::now();
    glFinish();  // the rasteriser's work stays out of the figure
    prepare += std::chrono::duration<double>(t1 - t0).count();
    gl += std::chrono::duration<double>(t2 - t1).count();
    return std::chrono::duration<double>(t2 - t0).count();
  };
  for (int i = 0; i < 10; ++i) frame(i);  // shader, text textures
  prepare = gl = 0;
  made = ui.textCache().made();
  int i = 0;
  for (auto _ : state) state.SetIterationTime(frame(++i));
  state.counters["prepare_us"] = benchmark::Counter(prepare * 1e6 / static_cast<double>(i));
  state.counters["gl_us"] = benchmark::Counter(gl * 1e6 / static_cast<double>(i));
  state.counters["draw_calls"] = ui.drawCalls();
  state.counters["quads_reused"] = ui.geometry().reusedLastFrame();
  state.counters["quads_made"] = ui.geometry().madeLastFrame();
  state.counters["texts_per_frame"] = static_cast<double>(ui.textCache().made() - made) / static_cast<double>(i);
  sl::Log::setConsole(true);
}
BENCHMARK(BM_UiDraw)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

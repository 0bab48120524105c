#include "app/EngineSystems.h"

#include <SDL.h>

#include <sched.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/anim/AnimationSystem.h"
#include "platform/engine/audio/AudioServer.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/SdlInputSource.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Screen.h"
#include "platform/engine/ui/UiRenderer.h"
#include "platform/services/adsdk/AdSandboxSystem.h"
#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/worker/MainThreadQueue.h"

namespace sl {

namespace {
// Cores this process may run on (a taskset or a container limits them below the machine's).
int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
  return SDL_GetCPUCount();
}
bool isFocusChange(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  const auto id = event.window.event;
  return id == SDL_WINDOWEVENT_FOCUS_LOST || id == SDL_WINDOWEVENT_FOCUS_GAINED || id == SDL_WINDOWEVENT_MINIMIZED ||
         id == SDL_WINDOWEVENT_RESTORED;
}
// Runs what the services' workers left for the main thread, after the frame's updates.
struct ServiceCompletions : EngineSystem {
  void afterUpdate(World&) override { MainThreadQueue::drain(); }
};
}  // namespace

// The window and everything that needs its GL context, created together and destroyed in
// reverse order (the renderer and UI programs before the context, the context before SDL).
struct WindowedSystems {
  Window window;
  Renderer renderer;
  RenderSystem render;
  UiRenderer ui;
  SdlInputSource input;

  explicit WindowedSystems(const WindowConfig& config)
      : window(config), renderer(window, rendererConfigFor(window)), render(renderer), input(Input::state(), window.sdlWindow()) {}

  // The settings' renderer, with lighter defaults where the window draws on the CPU.
  static RendererConfig rendererConfigFor(const Window& window) {
    if (window.ok() && window.software())
      Log::info("software renderer: no multisampling and a smaller shadow map unless render.* settings say otherwise");
    return RendererConfig::fromSettings(window);
  }
};

struct EngineSystems::Impl {
  World& world;
  bool headless = true;
  bool fixedSteps = true;       // a fixed-step run: the desktop's focus changes are not its input
  PhysicsWorld physics{world};  // rigid bodies, colliders, wheels, joints; registers itself
  AnimationSystem animation;    // animators, clip players and the IK pass
  EventSystem events;           // pointers to UI press, drag and release
  ServiceCompletions services;  // consent and analytics completions on the main thread
  std::unique_ptr<AdSandboxSystem> ads;  // the sandbox ad network: its events, dispatcher and drawn ads
  std::unique_ptr<WindowedSystems> windowed;  // null when headless
};

EngineSystems::EngineSystems(World& world, const RunOptions& options) : impl_(new Impl{world, options.headless, options.fixedSteps()}) {
  Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);  // headless screens are 1920x1080
  world.addSystem(&impl_->animation);
  world.addSystem(&impl_->events);
  world.addSystem(&impl_->services);
  impl_->ads = std::make_unique<AdSandboxSystem>(world);
  if (!impl_->ads->ok()) {
    error_ = impl_->ads->error();
    return;
  }

  AudioServer& audio = AudioServer::instance();
  audio.reset();
  if (options.headless) {
    audio.useSilent();
    return;
  }
  // A software rasteriser spreads each frame over every core it sees; past six threads the
  // frame hardly gets shorter while the CPU grows (llvmpipe, Level4: 4 threads 15.3 ms and 45 ms
  // of CPU per frame, 6 threads 12.8 ms and 47 ms, 15 threads 11.7 ms and 51 ms). A GPU driver
  // ignores the variable; an explicit setting is left alone.
  const std::string threads = std::to_string(std::min(usableCores(), 6));
  setenv("LP_NUM_THREADS", threads.c_str(), 0);
  WindowConfig config;
  config.fullscreen = Settings::getString("window.fullscreen", "0") == "1";
  // The context a phone gives: OpenGL ES 3.0, same shaders (render.gles=1).
  if (Settings::getString("render.gles", "0") == "1") config.api = GlApi::Gles30;
  // Below render scale 1 (a software rasteriser's default) the views draw into their own buffer
  // and the window needs no depth buffer; a GPU's views never use the window's (they draw into
  // a multisampled or an offscreen buffer), and one asked for costs it nothing.
  config.depthBuffer = Settings::getInt("render.scale", RendererConfig::kSoftwareRenderScale) >= 100;
  impl_->windowed = std::make_unique<WindowedSystems>(config);
  WindowedSystems& w = *impl_->windowed;
  if (!w.window.ok()) {
    error_ = "cannot open the game window: " + w.window.error();
    impl_->windowed.reset();
    return;
  }
  if (!w.renderer.ok()) {
    error_ = "cannot draw in the game window: " + w.renderer.error();
    impl_->windowed.reset();
    return;
  }
  if (!w.ui.ok()) Log::error("the UI cannot be drawn: " + w.ui.error());
  // The UI is prepared before the frame (its quads and texts join the frame's signature, so an
  // unchanged screen is not drawn again) and drawn over the 3D views.
  w.render.addOverlay([this](int, int) { impl_->windowed->ui.drawPrepared(); }, 0,
                      [this](int width, int height, FrameSignature& signature) {
                        impl_->windowed->ui.prepare(impl_->world, width, height, &signature);
                      },
                      [this] { return impl_->windowed->ui.coversScreen(); });
  world.addSystem(&w.render);
  w.input.gamepads().open();
  Size drawable = w.window.drawableSize();
  Screen::setSize(drawable.width, drawable.height);
  Device::setKeepScreenOnHandler([](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); });
  // Off the start-up path: the first frame does not wait for the sound card (silent meanwhile).
  audio.openDeviceInBackground();
}

EngineSystems::~EngineSystems() {
  if (impl_->windowed) impl_->world.removeSystem(&impl_->windowed->render);
  impl_->world.removeSystem(&impl_->events);
  impl_->world.removeSystem(&impl_->services);
  impl_->world.removeSystem(&impl_->animation);
  impl_->ads.reset();  // stops the network's worker: requests still in flight are dropped
  AudioServer::instance().useSilent();
  Device::setKeepScreenOnHandler({});
  impl_->windowed.reset();
}

bool EngineSystems::windowed() const { return impl_->windowed != nullptr; }

bool EngineSystems::pumpEvents() {
  if (!impl_->windowed) return true;
  WindowedSystems& w = *impl_->windowed;
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    // A fixed-step run takes its keys and pauses from its script or test. The desktop's focus
    // moves when another window opens (another run on the same display, say) at a moment that
    // depends on how busy the machine is: releasing the held keys or pausing then would make
    // the ride differ from run to run.
    if (impl_->fixedSteps && isFocusChange(event)) continue;
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        // The app leaves the foreground when the window is minimised or loses focus and
        // comes back when it is restored or regains it; the World ignores the repeats.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: impl_->world.setApplicationPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: impl_->world.setApplicationPaused(false); break;
        case SDL_WINDOWEVENT_EXPOSED: w.render.invalidate(); break;  // the screen lost the picture
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          Size drawable = w.window.drawableSize();
          Screen::setSize(drawable.width, drawable.height);
          break;
        }
        default: break;
      }
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) w.window.setFullscreen(!w.window.fullscreen());
    w.input.handle(event);
  }
  return open;
}

void EngineSystems::beginFrame(double unscaledDt) { AudioServer::instance().update(unscaledDt); }

void EngineSystems::endFrame() {}

void EngineSystems::sceneLoaded() {
  if (impl_->windowed) impl_->windowed->ui.textCache().clear();
}

bool EngineSystems::saveScreenshot(const std::string& path) {
  if (!impl_->windowed) {
    Log::error("--screenshot " + path + ": a headless run draws no frames (run with a display, e.g. under xvfb-run)");
    return false;
  }
  return Screenshot::savePNG(path);
}

}  // namespace sl

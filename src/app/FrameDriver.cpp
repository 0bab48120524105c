#include "app/FrameDriver.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/EngineSystems.h"
#include "app/HeapTuning.h"
#include "app/ProcessClock.h"
#include "app/ScriptPlayer.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/services/log/Log.h"
#include "platform/services/worker/ServiceWorker.h"

namespace sl {

FrameDriver::FrameDriver(World& world, EngineSystems& systems, const RunOptions& options)
    : world_(world),
      systems_(systems),
      fps_(options.fps),
      fixedSteps_(options.fixedSteps()) {}

long FrameDriver::run(std::optional<long> frameLimit, ScriptPlayer& script) {
  const double fixedDt = 1.0 / fps_;
  long ran = 0;
  while (!frameLimit || ran < *frameLimit) {
    // A player's frames take the real time since the last one (at most a quarter second, so a
    // stall does not become a jump); headless and scripted frames are exactly 1/fps.
    double dt = fixedDt;
    auto now = Clock::now();
    if (!fixedSteps_ && frames_ > 0) dt = std::clamp(std::chrono::duration<double>(now - last_).count(), 1e-4, 0.25);
    last_ = now;
    if (!script.applyDue(world_, elapsed_)) return ran;
    if (!systems_.pumpEvents()) return ran;
    // The services' workers catch up with the game clock: what falls due by this frame's start
    // completes before it (lockstep; free-running workers ignore this).
    ServiceWorker::advanceAll(elapsed_);
    Input::beginFrame(dt);
    systems_.beginFrame(dt);
    world_.tick(dt);
    systems_.endFrame();
    // A scene was built at the end of this frame: what its data took while building (parsed
    // files, the old scene's objects) goes back before the new one first draws.
    if (world_.sceneManager().loadsDone() != loadsSeen_) {
      loadsSeen_ = world_.sceneManager().loadsDone();
      systems_.sceneLoaded();
      trimHeap();
    }
    ++ran;
    ++frames_;
    // Start-up as the player feels it: the first frame on screen (the level built, the UI drawn).
    if (frames_ == 1 && systems_.windowed())
      Log::info(fmt::format("first frame shown {:.3f} s after the program started", secondsSinceProcessStart()));
    // Fixed-step time is counted in whole frames, so it never drifts by repeated addition.
    elapsed_ = fixedSteps_ ? frames_ * fixedDt : elapsed_ + dt;
    if (Application::quitRequested()) return ran;
  }
  return ran;
}

}  // namespace sl

#pragma once
// The frame loop: input script, input snapshot, engine servers and World::tick, in that order,
// once per frame until a frame limit, a scripted quit, a closed window or Application::Quit.
#include <chrono>
#include <optional>

#include "app/RunOptions.h"

namespace sl {

class EngineSystems;
class ScriptPlayer;
class World;

class FrameDriver {
 public:
  FrameDriver(World& world, EngineSystems& systems, const RunOptions& options);

  int fps() const { return fps_; }
  // Runs frames; `frameLimit` empty means until something ends the run. Returns the frames run
  // by this call; time carries on from call to call.
  long run(std::optional<long> frameLimit, ScriptPlayer& script);

 private:
  using Clock = std::chrono::steady_clock;

  World& world_;
  EngineSystems& systems_;
  int fps_;                 // headless frame rate
  bool fixedSteps_;         // exactly 1/fps per frame: headless or scripted runs (else real time)
  long frames_ = 0;         // frames run so far
  long loadsSeen_ = 0;      // scene loads already followed by a heap trim
  double elapsed_ = 0.0;    // unscaled time at the start of the next frame
  Clock::time_point last_;  // when the last frame started (windowed)
};

}  // namespace sl

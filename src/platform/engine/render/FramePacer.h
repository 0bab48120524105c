#pragma once
// Caps the frame rate by sleeping out the rest of each frame's time slot. Vsync cannot be
// relied on for this: some drivers (Xvfb's among them) swap immediately whatever interval is
// asked for, and a game loop that runs free burns a core for frames nobody sees.
#include <chrono>

namespace sl {

class FramePacer {
 public:
  explicit FramePacer(double maxFps = 60.0);  // 0 or less: no cap
  void setMaxFps(double maxFps);
  double maxFps() const { return maxFps_; }
  // Sleeps until the next frame's slot opens. A frame that ran late starts a new schedule
  // instead of being followed by a burst of catch-up frames.
  void wait();

 private:
  using Clock = std::chrono::steady_clock;
  double maxFps_ = 60.0;
  Clock::time_point next_{};  // start of the next frame's slot; unset before the first wait
};

}  // namespace sl

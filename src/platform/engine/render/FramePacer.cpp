/*
 * Spaces frames by stepping a deadline, next_, one slot per wait().
 */
#include "platform/engine/render/FramePacer.h"

#include <thread>

namespace sl {

FramePacer::FramePacer(double maxFps) : maxFps_(maxFps) {}

void FramePacer::setMaxFps(double maxFps) {
  maxFps_ = maxFps;
  next_ = {};
}

void FramePacer::wait() {
  if (maxFps_ <= 0) return;
  const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / maxFps_));
  const auto now = Clock::now();
  // At 50 fps the slot is 20 ms: 25 ms late restarts, 5 ms late returns without sleeping.
  if (next_ == Clock::time_point{} || now > next_ + slot) {
    next_ = now + slot;
    return;
  }
  std::this_thread::sleep_until(next_);
  next_ += slot;
}

}  // namespace sl

// The 60 fps cap: frames never come faster than their slot, and a late frame starts a new
// schedule instead of a burst of catch-up frames. Only lower bounds are checked (a busy machine
// may always be slower).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/render/FramePacer.h"

namespace sl {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(FramePacer, HoldsFramesToTheirSlot) {
  FramePacer pacer(60);
  pacer.wait();  // the first frame only starts the schedule
  const auto start = Clock::now();
  for (int i = 0; i < 6; ++i) pacer.wait();
  EXPECT_GE(secondsSince(start), 6.0 / 60 - 0.002);
}

TEST(FramePacer, ALateFrameIsNotFollowedByABurst) {
  FramePacer pacer(60);
  pacer.wait();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // six slots late
  pacer.wait();                                                // starts over from now
  const auto start = Clock::now();
  pacer.wait();
  pacer.wait();
  EXPECT_GE(secondsSince(start), 2.0 / 60 - 0.002);
}

TEST(FramePacer, NoCapNeverSleeps) {
  FramePacer pacer(0);
  const auto start = Clock::now();
  for (int i = 0; i < 1000; ++i) pacer.wait();
  EXPECT_LT(secondsSince(start), 0.05);
}

}  // namespace
}  // namespace sl

/*
 * Checks when and on which thread posted jobs run in the worker's two modes. In lockstep they wait
 * for the test to move the clock; free running, they follow real time, and what they post to
 * MainThreadQueue waits for a drain.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/worker/MainThreadQueue.h"
#include "platform/services/worker/ServiceWorker.h"

namespace sl {
namespace {

struct Trace {
  std::mutex mutex;
  std::vector<std::string> steps;
  // Locked because jobs call this from the worker's thread.
  void add(std::string s) {
    std::lock_guard lock(mutex);
    steps.push_back(std::move(s));
  }
};

TEST(ServiceWorkerTest, LockstepJobsRunOnTheWorkerOnlyOnceTheClockPassesTheirDueTime) {
  ServiceWorker::setMode(ServiceWorker::Mode::Lockstep);
  ServiceWorker worker("test");
  Trace trace;
  std::thread::id ranOn;
  worker.post(0.5, [&] { trace.add("late"); });
  worker.post(0.1, [&] {
    ranOn = std::this_thread::get_id();
    trace.add("early");
    // Posted from a job with no delay: same pass, after the job that posted it.
    worker.post(0.0, [&] { trace.add("chained"); });
  });
  EXPECT_TRUE(trace.steps.empty()) << "nothing runs inside the request";
  worker.advanceTo(0.05);
  EXPECT_TRUE(trace.steps.empty());
  // A job due exactly at the new time runs. The chained one becomes due at 0.1 + 0.0, so the same
  // call runs it as well.
  worker.advanceTo(0.1);
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"early", "chained"}));
  EXPECT_NE(ranOn, std::this_thread::get_id());
  ServiceWorker::advanceAll(0.5);
  EXPECT_EQ(trace.steps.back(), "late");
  EXPECT_EQ(worker.pending(), 0u);
}

TEST(ServiceWorkerTest, FreeRunningJobsRunOnRealTimeAndTheirMainThreadPartsWaitForTheDrain) {
  ServiceWorker::setMode(ServiceWorker::Mode::FreeRunning);
  MainThreadQueue::clear();
  std::atomic<int> posted{0};
  {
    ServiceWorker worker("free");
    for (int i = 0; i < 50; ++i)
      worker.post(0.001 * (i % 5), [&posted] {
        // Posted before the counter goes up, so once posted reads 50 all fifty entries are in the
        // queue.
        MainThreadQueue::post([] {});
        ++posted;
      });
    while (posted < 50) std::this_thread::yield();
  }
  ServiceWorker::setMode(ServiceWorker::Mode::Lockstep);
  EXPECT_EQ(MainThreadQueue::drain(), 50u);
  EXPECT_EQ(MainThreadQueue::drain(), 0u);
}

}  // namespace
}  // namespace sl

/*
 * Runs delayed jobs on one thread per worker, taking the earliest due first and measuring time by
 * either a game-driven clock or real time. Posting adds a job under the worker's mutex and wakes
 * its thread; the loop runs whatever is due with the mutex released, then signals idle and sleeps.
 * In lockstep the caller moves the clock and blocks until that idle state is reached.
 */
#include "platform/services/worker/ServiceWorker.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/services/log/Log.h"

namespace sl {
namespace {

std::atomic<ServiceWorker::Mode> gMode{ServiceWorker::Mode::Lockstep};

// Every live worker, so the frame loop can move them all without knowing the services.
std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
std::vector<ServiceWorker*>& registry() {
  static std::vector<ServiceWorker*> workers;
  return workers;
}

}  // namespace

ServiceWorker::ServiceWorker(std::string name) : name_(std::move(name)) {
  {
    std::lock_guard lock(registryMutex());
    registry().push_back(this);
  }
  thread_ = std::thread([this] { loop(); });
}

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(registryMutex());
    // Leaving the registry comes first: it waits for an advanceAll in progress and keeps later
    // ones from reaching a worker that is stopping.
    std::erase(registry(), this);
  }
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ServiceWorker::setMode(Mode mode) { gMode = mode; }
ServiceWorker::Mode ServiceWorker::mode() { return gMode; }

void ServiceWorker::advanceAll(double time) {
  // Holding the registry lock keeps every worker alive while it is advanced.
  std::lock_guard lock(registryMutex());
  // The lock stays held until the due jobs have run, so a lockstep job must not create or destroy
  // a worker: it would wait for this lock.
  for (ServiceWorker* w : registry()) w->advanceTo(time);
}

double ServiceWorker::clockLocked() const {
  if (gMode == Mode::FreeRunning) return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  return lockstepClock_;
}

double ServiceWorker::now() const {
  std::lock_guard lock(mutex_);
  return clockLocked();
}

std::size_t ServiceWorker::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void ServiceWorker::post(double delaySeconds, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({clockLocked() + std::max(0.0, delaySeconds), nextOrder_++, std::move(job)});
  }
  wake_.notify_all();
}

void ServiceWorker::advanceTo(double time) {
  if (gMode != Mode::Lockstep) return;
  std::unique_lock lock(mutex_);
  lockstepClock_ = std::max(lockstepClock_, time);
  wake_.notify_all();
  // Done when nothing is running and nothing left is due by the new time.
  idle_.wait(lock, [this] {
    // A running job keeps the caller waiting, since it may still post more work; stopping ends the
    // wait at once.
    if (running_ || stop_) return stop_;
    // The 1e-9 slack must match popDue, or this could wait for a job the worker does not yet
    // regard as due.
    return std::none_of(jobs_.begin(), jobs_.end(), [this](const Job& j) { return j.due <= lockstepClock_ + 1e-9; });
  });
}

bool ServiceWorker::popDue(Job& out) {
  const double now = clockLocked() + 1e-9;
  auto best = jobs_.end();
  for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
    if (it->due > now) continue;
    if (best == jobs_.end() || it->due < best->due || (it->due == best->due && it->order < best->order)) best = it;
  }
  if (best == jobs_.end()) return false;
  out = std::move(*best);
  jobs_.erase(best);
  return true;
}

void ServiceWorker::loop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    Job job;
    if (popDue(job)) {
      running_ = true;
      // Jobs run unlocked so that they can call post() or now() on this same worker, whose mutex
      // is not recursive.
      lock.unlock();
      try {
        job.run();
      } catch (const std::exception& e) {
        Log::error("service " + name_ + ": a completion failed: " + e.what());
      } catch (...) {
        Log::error("service " + name_ + ": a completion failed");
      }
      lock.lock();
      running_ = false;
      // Looking again before signalling idle lets a job posted without delay by the last one run
      // in the same pass.
      continue;
    }
    idle_.notify_all();
    if (gMode == Mode::FreeRunning && !jobs_.empty()) {
      double soonest = jobs_.front().due;
      for (const Job& j : jobs_) soonest = std::min(soonest, j.due);
      // A job due at 2.0 seen at 1.5 gives a wait of 0.5 s, and a new post cuts it short. Lockstep
      // needs no timeout, as its clock moves only through advanceTo, which notifies.
      wake_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, soonest - clockLocked())));
    } else {
      wake_.wait(lock);
    }
  }
  idle_.notify_all();
}

}  // namespace sl

#pragma once
// ServiceWorker: the thread an SDK-like service (analytics, consent) completes its requests on,
// as a real SDK does on threads of its own. Requests post jobs with a latency; the worker runs
// each job once the service clock has passed its due time.
//
//   ServiceWorker worker("consent");
//   worker.post(0.1, [] { /* on the worker, 0.1 s later */ });
//   ServiceWorker::advanceAll(1.0);   // lockstep: the game reached 1.0 s; due jobs run, then return
//
// Two clocks:
//   Lockstep (default; headless runs and tests): the service clock is the game's unscaled time,
//     moved by advanceAll() from the frame loop before each frame. advanceAll returns only when
//     every job due by then has run, so a run repeats exactly, and a job never runs inside the
//     request that posted it.
//   FreeRunning (windowed play, the ThreadSanitizer tests): the clock is real time since the
//     worker started and the thread runs jobs as they fall due.
// A job posted from a job with no delay runs in the same pass. Jobs still queued when the worker
// is destroyed are dropped.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sl {

class ServiceWorker {
 public:
  enum class Mode { Lockstep, FreeRunning };

  explicit ServiceWorker(std::string name);
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // Runs `job` on the worker once `delaySeconds` of service time have passed (negative: 0).
  void post(double delaySeconds, std::function<void()> job);
  // Lockstep: the clock moves to `time` (never back); returns when every job due by then ran.
  void advanceTo(double time);
  double now() const;          // the service clock, seconds
  std::size_t pending() const;  // jobs waiting
  const std::string& name() const { return name_; }

  // Every live worker's clock mode; the program picks it once at start-up (lockstep default).
  static void setMode(Mode mode);
  static Mode mode();
  // Moves every live lockstep worker to `time` (the frame loop, before each frame).
  static void advanceAll(double time);

 private:
  struct Job {
    double due = 0.0;         // service time at which it may run
    std::uint64_t order = 0;  // post order: jobs due together run first-posted first
    std::function<void()> run;
  };
  void loop();
  bool popDue(Job& out);  // under lock: the first job due by now, if any
  double clockLocked() const;

  const std::string name_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job was posted, the clock moved, or stop
  std::condition_variable idle_;  // the worker finished everything due
  std::vector<Job> jobs_;
  std::uint64_t nextOrder_ = 0;
  double lockstepClock_ = 0.0;    // lockstep service time
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();  // free-running zero
  bool running_ = false;          // the worker is inside a job
  bool stop_ = false;
  std::thread thread_;            // started last, joined first
};

}  // namespace sl

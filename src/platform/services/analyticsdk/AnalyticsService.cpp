/*
 * Turns named events into JSON lines and holds them in memory until a dependency check has
 * succeeded and collection is on, then appends them to a file. logEvent queues a line in pending;
 * flushLocked moves pending lines to written and posts the file write to the worker. The check's
 * completion, the collection switch and logEvent all lead to flushLocked, so whichever condition
 * is met last releases the queue. One mutex guards the state, and configure starts a session by
 * ending the previous one.
 */
#include "platform/services/analyticsdk/AnalyticsService.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/worker/ServiceWorker.h"

namespace sl {

namespace {
// NeverSet differs from Off: events logged before the first choice wait, while events logged when
// Off are discarded.
enum class Collection { NeverSet, On, Off };
constexpr double kDefaultLatency = 0.2;
}  // namespace

struct AnalyticsService::State {
  mutable std::mutex mutex;
  std::unique_ptr<ServiceWorker> worker;  // the service's own completion thread
  std::string file;                       // events.jsonl; empty: memory only
  bool ready = false;                     // an Available check has completed
  Collection collection = Collection::NeverSet;
  std::vector<std::string> pending;       // lines waiting for ready + on
  std::vector<std::string> written;       // lines handed to the file this session
  bool fileFailed = false;                // one error line per session

  // Call with the mutex held. The worker is made on first use, so posting after shutdown() starts
  // a new one.
  ServiceWorker& workerLocked() {
    if (!worker) worker = std::make_unique<ServiceWorker>("analytics");
    return *worker;
  }
};

AnalyticsService::AnalyticsService() : state_(std::make_unique<State>()) {}
AnalyticsService::~AnalyticsService() = default;

AnalyticsService& AnalyticsService::instance() {
  static AnalyticsService service;
  return service;
}

void AnalyticsService::configure(const std::string& dataDir) {
  // Runs before the lock is taken, since shutdown() locks the same non-recursive mutex; it also
  // retires the old worker before the state is reset.
  shutdown();
  std::lock_guard lock(state_->mutex);
  state_->file = dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / "analytics" / "events.jsonl").string();
  state_->ready = false;
  state_->collection = Collection::NeverSet;
  state_->pending.clear();
  state_->written.clear();
  state_->fileFailed = false;
}

void AnalyticsService::shutdown() {
  std::unique_ptr<ServiceWorker> worker;
  {
    std::lock_guard lock(state_->mutex);
    // Taken out under the lock but drained and destroyed outside it, because the posted tasks lock
    // this mutex themselves.
    worker = std::move(state_->worker);
  }
  if (!worker) return;
  // Queued completions are dropped with the worker, but the event writes are flushed first:
  // a written line must reach the file even when the run ends in the same frame.
  if (ServiceWorker::mode() == ServiceWorker::Mode::Lockstep) worker->advanceTo(worker->now());
  worker.reset();
}

void AnalyticsService::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // The setting is in milliseconds and post takes seconds: the default 0.2 becomes 200 for the
  // lookup and 0.2 again after the division.
  const double latency = static_cast<double>(Settings::getInt("analytics.latency_ms", static_cast<long long>(kDefaultLatency * 1000))) / 1000.0;
  DependencyStatus status = DependencyStatus::Available;
  const std::string setting = Settings::getString("analytics.dependencies", "available");
  if (auto parsed = dependencyStatusFromSetting(setting)) {
    status = *parsed;
  } else {
    Log::warning("analytics.dependencies=" + setting + ": not one of available, disabled, missing, update_required, other; using available");
  }
  std::lock_guard lock(state_->mutex);
  state_->workerLocked().post(latency, [this, status, done = std::move(done)] {
    {
      std::lock_guard inner(state_->mutex);
      if (status == DependencyStatus::Available) {
        state_->ready = true;
        flushLocked();
      }
    }
    // Called after the lock is released, so the callback may call logEvent or the collection
    // switch without deadlock.
    if (done) done(status);
  });
}

void AnalyticsService::setAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(state_->mutex);
  state_->collection = enabled ? Collection::On : Collection::Off;
  if (!enabled) state_->pending.clear();
  flushLocked();
}

bool AnalyticsService::collectionEnabled() const {
  std::lock_guard lock(state_->mutex);
  return state_->collection == Collection::On;
}

bool AnalyticsService::ready() const {
  std::lock_guard lock(state_->mutex);
  return state_->ready;
}

bool AnalyticsService::validName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  // The cast matters: the character functions are undefined for negative char values. "level_2"
  // passes, while "2nd" and "_x" fail here.
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

void AnalyticsService::logEvent(std::string_view name, const AnalyticsParams& params) {
  if (!validName(name))
    throw std::invalid_argument("event name \"" + std::string(name) + "\": use 1 to 40 letters, digits or underscores, starting with a letter");
  // The line is built and checked before the lock, so a bad parameter name throws with the queue
  // untouched. A repeated key overwrites the earlier value.
  nlohmann::ordered_json line;
  line["utc"] = UtcClock::format(Device::utcNow());
  line["name"] = std::string(name);
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& param : params) {
    const auto& key = param.first;  // named, not bound: clang 14 cannot capture a structured binding
    if (!validName(key))
      throw std::invalid_argument("event \"" + std::string(name) + "\": parameter name \"" + key + "\" is not valid");
    std::visit([&values, &key](const auto& v) { values[key] = v; }, param.second);
  }
  line["params"] = std::move(values);
  std::lock_guard lock(state_->mutex);
  if (state_->collection == Collection::Off) return;
  // With 500 lines waiting, the new one pushes out the oldest, so the queue stays at 500.
  if (state_->pending.size() >= kMaxPendingEvents) state_->pending.erase(state_->pending.begin());
  state_->pending.push_back(line.dump());
  flushLocked();
}

// Call with the mutex held. The written list grows here, before the file write, so it also
// contains lines whose write later fails.
void AnalyticsService::flushLocked() {
  if (!state_->ready || state_->collection != Collection::On || state_->pending.empty()) return;
  std::vector<std::string> lines = std::move(state_->pending);
  state_->pending.clear();
  state_->written.insert(state_->written.end(), lines.begin(), lines.end());
  if (state_->file.empty()) return;
  state_->workerLocked().post(0.0, [this, file = state_->file, lines = std::move(lines)] {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::app);
    for (const std::string& l : lines) out << l << '\n';
    // Flushing pushes buffered output out, so a failed directory creation, open or write shows in
    // the stream test below.
    out.flush();
    if (!out) {
      std::lock_guard lock(state_->mutex);
      if (!state_->fileFailed) Log::error("analytics: cannot write " + file + "; events stay in memory");
      state_->fileFailed = true;
    }
  });
}

std::vector<std::string> AnalyticsService::writtenLines() const {
  std::lock_guard lock(state_->mutex);
  return state_->written;
}

std::size_t AnalyticsService::pendingEvents() const {
  std::lock_guard lock(state_->mutex);
  return state_->pending.size();
}

std::string AnalyticsService::eventsFile() const {
  std::lock_guard lock(state_->mutex);
  return state_->file;
}

}  // namespace sl

#pragma once
// The local analytics service: a dependency check, a data-collection switch and named events
// with parameters, appended as JSON Lines to <data dir>/analytics/events.jsonl.
//
//   AnalyticsService& a = AnalyticsService::instance();
//   a.checkAndFixDependencies([](DependencyStatus s) { ... });   // completes on its worker
//   a.setAnalyticsCollectionEnabled(true);
//   a.logEvent("level_complete", {{"level", 3}, {"time", 41.5}});
//
// Behaviour:
// - The check completes on the service's own worker thread after "analytics.latency_ms"
//   (default 200) of service time, with the status the "analytics.dependencies" setting names (default
//   "available"). Only an Available check makes the service ready.
// - Collection starts off; nothing is written until the game turns it on. Events logged while
//   the service is not ready, or before collection was ever switched, wait in memory (at most
//   kMaxPendingEvents, oldest dropped) and are written once it is ready and on. Switching
//   collection off drops what waits and everything logged until it is on again.
// - An event name is 1 to 40 letters, digits and underscores, starting with a letter; so is
//   each parameter name. A bad one throws std::invalid_argument and nothing is kept.
// - Each line: {"utc":"2026-01-01T00:00:05.000Z","name":"...","params":{...}}, the time the
//   event was logged. Files are written on the worker; a file that cannot be written logs one
//   error line and the events stay in memory (writtenLines()).
// Safe from any thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/analyticsdk/DependencyStatus.h"

namespace sl {

using AnalyticsValue = std::variant<long long, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  static constexpr std::size_t kMaxPendingEvents = 500;
  static constexpr std::size_t kMaxNameLength = 40;

  static AnalyticsService& instance();

  // A new session: forgets every state and writes under `dataDir` (empty: memory only).
  void configure(const std::string& dataDir);
  // Ends the session: waits for queued writes and stops the worker.
  void shutdown();

  void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
  void setAnalyticsCollectionEnabled(bool enabled);
  bool collectionEnabled() const;
  bool ready() const;  // a dependency check reported Available

  void logEvent(std::string_view name, const AnalyticsParams& params = {});

  std::vector<std::string> writtenLines() const;  // every line written this session, in order
  std::size_t pendingEvents() const;               // waiting for ready + collection
  std::string eventsFile() const;                  // empty when memory only

  // True for a valid event or parameter name (see above).
  static bool validName(std::string_view name);

 private:
  AnalyticsService();
  ~AnalyticsService();
  struct State;
  void flushLocked();
  std::unique_ptr<State> state_;
};

}  // namespace sl

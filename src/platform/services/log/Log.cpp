/*
 * Stamps each message with level, time and frame, then hands it to the console, the JSON Lines
 * file and the sinks, in that order. One process-wide state sits behind one mutex, which write()
 * holds from the clock call to the last sink, so lines from different threads do not mix. The
 * clock and the sinks must therefore not call back into Log: the mutex is not recursive.
 * LogCapture is a sink that copies records into its own store, with a second mutex for its
 * readers.
 */
#include "platform/services/log/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

namespace sl {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextSinkId = 1;
  Log::Clock clock;
  bool console = true;
  std::ofstream jsonLines;
  std::string jsonLinesPath;  // as opened, for the message when a write fails
  bool jsonLinesFailed = false;  // a line did not reach the file (full disk, lost device)
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  LogRecord record;
  record.level = level;
  record.message = std::string(message);
  if (s.clock) s.clock(record.time, record.frame);
  if (s.console) {
    const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    std::fprintf(stderr, "%s%s\n", prefix, record.message.c_str());
  }
  if (s.jsonLines.is_open()) {
    nlohmann::json line = {{"t", record.time}, {"frame", record.frame}, {"level", toString(level)},
                           {"msg", record.message}};
    // Invalid UTF-8 is replaced, as dump() would otherwise throw; a line break inside the message
    // is escaped, so one record stays one line.
    s.jsonLines << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing per line makes a write error show up at the check below, and keeps earlier lines if
    // the process dies.
    s.jsonLines.flush();
    if (!s.jsonLines && !s.jsonLinesFailed) {
      // Said once on the console (the file is what failed); the run's exit status says it again.
      s.jsonLinesFailed = true;
      std::fprintf(stderr, "error: cannot write the log file %s; later lines are lost\n", s.jsonLinesPath.c_str());
    }
  }
  for (auto& [id, sink] : s.sinks) sink(record);
}

int Log::addSink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Ids count up from 1 and are not reused, so removing an old id twice cannot drop a newer sink.
  int id = s.nextSinkId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void Log::setClock(Clock clock) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.clock = std::move(clock);
}

void Log::setConsole(bool enabled) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.console = enabled;
}

bool Log::openJsonLines(const std::string& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.jsonLines.is_open()) s.jsonLines.close();
  s.jsonLines.open(path, std::ios::out | std::ios::trunc);
  s.jsonLinesPath = path;
  s.jsonLinesFailed = false;
  return s.jsonLines.is_open();
}

bool Log::closeJsonLines() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.jsonLines.is_open()) {
    s.jsonLines.close();
    // Closing writes out what is still buffered, so it can fail too.
    if (!s.jsonLines) s.jsonLinesFailed = true;
  }
  return !s.jsonLinesFailed;
}

bool Log::jsonLinesLost() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.jsonLinesFailed;
}

struct LogCapture::Store {
  mutable std::mutex mutex;
  std::vector<LogRecord> records;
};

LogCapture::LogCapture() : store_(new Store) {
  Store* store = store_;
  sinkId_ = Log::addSink([store](const LogRecord& r) {
    std::lock_guard lock(store->mutex);
    store->records.push_back(r);
  });
}

LogCapture::~LogCapture() {
  // Removal comes first: it waits for any write() in progress, so no sink call can still be using
  // the store when it is deleted.
  Log::removeSink(sinkId_);
  delete store_;
}

std::vector<LogRecord> LogCapture::records() const {
  std::lock_guard lock(store_->mutex);
  return store_->records;
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int LogCapture::count(std::string_view fragment) const {
  std::lock_guard lock(store_->mutex);
  int n = 0;
  // A message counts once however often it holds the fragment; an empty fragment matches every
  // message.
  for (const auto& r : store_->records)
    if (r.message.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace sl

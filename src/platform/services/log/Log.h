#pragma once
// The game's one debug log: every message is one line with a level. Safe from any thread.
//
//   Log::info("Cycle Selected 2");              // plain text to the console (stderr)
//   Log::openJsonLines("run/log.jsonl");         // plus {"t":s,"frame":n,"level":..,"msg":..}
//   int id = Log::addSink([](const LogRecord& r){ ... });   // tests capture lines
//
// The time and frame stamped on each record come from a clock the engine installs
// (game time in headless runs), so two identical runs write identical logs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

enum class LogLevel { Info, Warning, Error };

const char* toString(LogLevel level);  // "info", "warning", "error"

struct LogRecord {
  LogLevel level = LogLevel::Info;  // severity
  std::string message;              // one line, the game's own text unchanged
  double time = 0.0;                // seconds since start (unscaled game time)
  long frame = 0;                   // engine frame counter when written
};

class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;
  using Clock = std::function<void(double& time, long& frame)>;

  static void info(std::string_view message);     // writes a LogLevel::Info line
  static void warning(std::string_view message);  // writes a LogLevel::Warning line
  static void error(std::string_view message);    // writes a LogLevel::Error line
  static void write(LogLevel level, std::string_view message);

  static int addSink(Sink sink);     // returns an id for removeSink
  static void removeSink(int id);
  static void setClock(Clock clock);  // empty clock: time 0, frame 0
  static void setConsole(bool enabled);  // console echo (default on)
  // Appends JSON Lines to `path` (truncating it first); false when the file cannot be opened.
  static bool openJsonLines(const std::string& path);
  // Closes the JSON Lines file; false when any line since the opening failed to reach it.
  static bool closeJsonLines();
  // True when a line failed to reach the JSON Lines file opened last (until the next opening).
  static bool jsonLinesLost();
};

// Captures every line written while it lives; handy in tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<LogRecord> records() const;          // copy of what was captured so far
  bool contains(std::string_view fragment) const;  // any message containing `fragment`
  int count(std::string_view fragment) const;      // how many messages contain it

 private:
  int sinkId_ = -1;
  struct Store;
  Store* store_;
};

}  // namespace sl

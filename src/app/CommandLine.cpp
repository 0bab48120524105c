/*
 * Turns the command line into RunOptions. CLI11 writes the plain options straight into the
 * caller's struct, while run limits and KEY=VALUE pairs are first gathered as text and then
 * checked here by stricter parsers. The first error ends the parse with a message and an exit
 * code.
 */
#include <charconv>
#include <cmath>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/RunOptions.h"

namespace sl {
namespace {

// "KEY=VALUE" split at the first '='; false when there is no '=' or the key is empty.
bool splitAssignment(const std::string& text, std::string& key, std::string& value) {
  // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c". "a=" is accepted with an
  // empty value, "=b" is refused.
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

// The run limits are refused beyond these, so a slip of the finger is an error rather than a
// run that never ends: a billion frames is over six months at 60 fps.
constexpr long kMaxFrames = 1'000'000'000;
// About 115 days.
constexpr double kMaxSeconds = 1e7;

// A whole number of frames, 0 to kMaxFrames.
bool parseFrames(const std::string& text, long& out) {
  // from_chars skips no blanks and takes no leading '+', and ptr == end refuses trailing text. For
  // "12abc" it stores 12 in out and stops at 'a', so out means nothing when the result is false.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty() && out >= 0 && out <= kMaxFrames;
}

// A finite number of seconds, 0 to kMaxSeconds ("nan" and "inf" are refused).
bool parseSeconds(const std::string& text, double& out) {
  // Exponents are accepted, so "1e3" is 1000 seconds. from_chars also reads "nan" and "inf" as
  // valid numbers, hence the isfinite test.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out) && out >= 0 && out <= kMaxSeconds;
}

// A number beyond the range of int makes from_chars report an error, so it is refused, not wrapped
// or clamped.
bool parseInt32(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// Returns nothing when the run should go on, otherwise the exit code: 0 for help, 2 for a bad
// command line, with the text to print in message. On an error, options may already be partly
// filled.
std::optional<int> parseCommandLine(int argc, char** argv, RunOptions& options, std::string& message) {
  CLI::App cli{"Spokeline: a bicycle riding game", "spokeline"};
  std::vector<std::string> prefs, sets;
  cli.add_flag("--headless", options.headless, "no window, GPU or audio device");
  cli.add_option("--fps", options.fps, "headless frame rate (default 60)")->check(CLI::Range(1, 1000));
  cli.add_option("--scene", options.scene, "first scene, by name or build index");
  // Taken as text so that the parsers above decide what is valid and the error can quote what was
  // typed. CLI11 keeps references to these strings, so they have to outlive parse().
  std::string secondsText, framesText;
  auto* seconds = cli.add_option("--seconds", secondsText, "stop after S seconds of unscaled time");
  auto* frames = cli.add_option("--frames", framesText, "stop after N frames");
  // Giving both limits is a parse error, reported as exit code 2.
  seconds->excludes(frames);
  cli.add_option("--input", options.inputFile, "scripted input, JSON Lines")->check(CLI::ExistingFile);
  cli.add_option("--pref", prefs, "KEY=INT written to the store before the first scene (repeatable)");
  cli.add_option("--set", sets, "KEY=VALUE setting override (repeatable)");
  cli.add_option("--data-dir", options.dataDir, "preference store, logs and service files");
  cli.add_option("--log", options.logFile, "every debug-log line as JSON Lines");
  cli.add_option("--summary", options.summaryFile, "state at exit as JSON ('-' for standard output)");
  cli.add_option("--screenshot", options.screenshotFile, "PNG of the last frame (needs a display)");
  cli.add_flag("--bot", options.bot, "the rider bot rides the cycle");
  cli.add_option("--assets", options.assetsDir, "asset folder (default: the game's own)");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it has to be caught first or --help would end as an
    // error with code 2.
    message = cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    message = std::string("spokeline: ") + e.what();
    return 2;
  }
  // True only when the option was given; otherwise options.seconds keeps the value it came with.
  if (*seconds) {
    double value = 0;
    if (!parseSeconds(secondsText, value)) {
      message = fmt::format("spokeline: --seconds {}: expected a number of seconds from 0 to {:.0f}", secondsText, kMaxSeconds);
      return 2;
    }
    options.seconds = value;
  }
  if (*frames) {
    long value = 0;
    if (!parseFrames(framesText, value)) {
      message = fmt::format("spokeline: --frames {}: expected a whole number of frames from 0 to {}", framesText, kMaxFrames);
      return 2;
    }
    options.frames = value;
  }

  // Pairs are appended in command-line order and repeated keys are all kept. A bad pair stops the
  // loop, but those before it are already in options.prefs.
  for (const std::string& p : prefs) {
    std::string key, value;
    int number = 0;
    // The || order matters: value is parsed only after a successful split. "KEY=" splits but then
    // fails as a number, as an empty text is no integer.
    if (!splitAssignment(p, key, value) || !parseInt32(value, number)) {
      message = "spokeline: --pref " + p + ": expected KEY=INT with a 32-bit integer";
      return 2;
    }
    options.prefs.emplace_back(key, number);
  }
  for (const std::string& s : sets) {
    std::string key, value;
    // The value stays text and may be empty; neither key nor value is checked against known
    // settings here.
    if (!splitAssignment(s, key, value)) {
      message = "spokeline: --set " + s + ": expected KEY=VALUE";
      return 2;
    }
    options.sets.emplace_back(key, value);
  }
  return std::nullopt;
}

}  // namespace sl

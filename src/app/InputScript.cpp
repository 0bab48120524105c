/*
 * Turns the text of an input script into a list of ScriptEvents in time order. load() reads the
 * file and passes its text to parse(), which has parseEvent() check and fill one event per
 * non-blank line. Faults travel back as plain strings; parse() puts the file name and line number
 * in front and stops at the first one. Values are checked here so that code playing the events can
 * rely on their ranges.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/input/KeyCode.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/input/Touch.h"

namespace sl {
namespace {

using nlohmann::json;

// Script numbers are refused where they enter rather than clamped, so a typo such as "x":-1e39
// is a message naming its line instead of a ride that turns to NaN.
constexpr double kMaxPixel = 1e6;  // far beyond any screen, far inside float range

// The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would be negative
// there and pass for control characters.
bool hasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// An integer that fits a 32-bit int and is at least `min`.
std::optional<int> int32(const json& j, int min) {
  // Tested first because the JSON library also reports unsigned values as integers, and a huge one
  // read as int64 could turn negative. So 2147483648 is refused here, a negative number goes to
  // the next branch, and a fraction such as 1.5 falls through to the last.
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
  } else if (j.is_number_integer()) {
    const std::int64_t v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  const int v = j.get<int>();
  return v >= min ? std::optional<int>(v) : std::nullopt;
}

// A finite number within [-limit, limit], as a float.
std::optional<float> boundedFloat(const json& j, double limit) {
  // Compared as a double, before narrowing, because a value such as 1e39 does not fit a float. The
  // limit itself is allowed.
  if (!j.is_number() || std::fabs(j.get<double>()) > limit) return std::nullopt;
  return static_cast<float>(j.get<double>());
}

// Reads one line into `e`; returns an empty string on success, else what was wrong.
std::string parseEvent(const json& j, ScriptEvent& e) {
  if (!j.is_object()) return "expected a JSON object";
  // Presence is checked before access here and below: operator[] on a const JSON object must not
  // be given a missing key.
  if (!j.contains("t")) return "missing \"t\" (seconds)";
  if (!j["t"].is_number() || j["t"].get<double>() < 0) return "\"t\" must be a number of seconds >= 0";
  e.t = j["t"].get<double>();

  static const char* kinds[] = {"key", "axis", "pointer", "click", "pause", "quit"};
  int found = 0;
  // Exactly one of these keys must be present, so a line with both "key" and "click" is refused.
  // Other unexpected members are not counted and pass unnoticed.
  for (const char* k : kinds) found += j.contains(k) ? 1 : 0;
  if (found == 0) return "no event: expected one of key, axis, pointer, click, pause, quit";
  if (found > 1) return "more than one event on the line";

  if (j.contains("key")) {
    e.kind = ScriptEvent::Kind::Key;
    const json& k = j["key"];
    if (k.is_number()) {
      auto code = int32(k, 0);
      // The range check alone is not enough: the number must also be a known key code.
      if (!code || !isKeyCode(*code)) return fmt::format("unknown key code {}", k.dump());
      e.code = *code;
    } else if (k.is_string()) {
      auto code = keyCodeFromName(k.get<std::string>());
      if (!code) return fmt::format("unknown key name {}", k.dump());
      e.code = *code;
    } else {
      return "\"key\" must be a key name or code number";
    }
    // There is no default for "down", so a forgotten one is reported instead of being played as a
    // release.
    if (!j.contains("down") || !j["down"].is_boolean()) return "a key event needs \"down\": true or false";
    e.flag = j["down"].get<bool>();
  } else if (j.contains("axis")) {
    e.kind = ScriptEvent::Kind::Axis;
    if (!j["axis"].is_string() || j["axis"].get<std::string>().empty() || hasControlCharacter(j["axis"].get<std::string>()))
      return "\"axis\" must be an axis name";
    e.name = j["axis"].get<std::string>();
    if (!j.contains("value") || !j["value"].is_number()) return "an axis event needs a number \"value\"";
    auto value = boundedFloat(j["value"], 1.0);
    if (!value) return fmt::format("axis \"value\" {} is outside -1 to 1", j["value"].dump());
    e.value = *value;
  } else if (j.contains("pointer")) {
    e.kind = ScriptEvent::Kind::Pointer;
    auto id = int32(j["pointer"], 0);
    if (!id) return "\"pointer\" must be an id from 0 to 2147483647";
    e.code = *id;
    if (!j.contains("phase") || !j["phase"].is_string()) return "a pointer event needs \"phase\"";
    auto phase = pointerPhaseFromName(j["phase"].get<std::string>());
    if (!phase) return fmt::format("unknown pointer phase {} (down, move, up, cancel)", j["phase"].dump());
    e.phase = static_cast<int>(*phase);
    if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number())
      return "a pointer event needs numbers \"x\" and \"y\"";
    auto x = boundedFloat(j["x"], kMaxPixel), y = boundedFloat(j["y"], kMaxPixel);
    // One bad coordinate refuses the whole event, and the message quotes both as they were
    // written.
    if (!x || !y)
      return fmt::format("pointer position ({}, {}) is beyond {:.0f} pixels", j["x"].dump(), j["y"].dump(), kMaxPixel);
    e.x = *x;
    e.y = *y;
  } else if (j.contains("click")) {
    e.kind = ScriptEvent::Kind::Click;
    if (!j["click"].is_string() || j["click"].get<std::string>().empty())
      return "\"click\" must be \"@path\" or \"Class.Method\"";
    e.name = j["click"].get<std::string>();
    if (hasControlCharacter(e.name)) return fmt::format("\"click\" target {} holds a control character", j["click"].dump());
    // The empty string was refused above, so name[0] is a real character. "Play" fails here, while
    // "MenuManager.OnTapPlay" passes for its dot and "@Play" for its prefix.
    if (e.name[0] != '@' && e.name.find('.') == std::string::npos)
      return fmt::format("\"click\" target \"{}\" is neither \"@path\" nor \"Class.Method\"", e.name);
  } else if (j.contains("pause")) {
    e.kind = ScriptEvent::Kind::Pause;
    if (!j["pause"].is_boolean()) return "\"pause\" must be true or false";
    e.flag = j["pause"].get<bool>();
  } else {
    e.kind = ScriptEvent::Kind::Quit;
    if (!j["quit"].is_boolean()) return "\"quit\" must be true";
    // The event stores no flag for quit, so "quit": false would otherwise end the run just the
    // same.
    if (!j["quit"].get<bool>()) return "\"quit\" must be true";
  }
  return {};
}

}  // namespace

// Clears `out` first. On failure it still holds the events read before the bad line, unsorted, so
// use it only after a true result.
bool InputScript::parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error) {
  out.events_.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so the number matches what an editor shows. The "\r"
    // in the test lets empty lines of a CRLF file count as blank.
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    json j;
    if (auto failure = parseJson(line, j)) {
      error = fmt::format("{}:{}: not valid JSON at column {}: {}", fileName, number, failure->column, failure->what);
      return false;
    }
    ScriptEvent event;
    event.line = number;
    std::string what = parseEvent(j, event);
    if (!what.empty()) {
      error = fmt::format("{}:{}: {}", fileName, number, what);
      return false;
    }
    out.events_.push_back(std::move(event));
  }
  // Lines may come in any time order. The stable sort keeps file order for equal times, so a
  // "down" written before an "up" at t = 1 stays before it.
  std::stable_sort(out.events_.begin(), out.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
  return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot read the input script";
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return parse(text.str(), path, out, error);
}

}  // namespace sl

#pragma once
// The one way every reader of our JSON files (scenes, prefabs, animation, build.json, input
// scripts, the ad network's config) turns text into a document.
//
//   nlohmann::json doc;
//   if (auto failure = parseJson(text, doc)) Log::error(failure->text("assets/scenes/Splash.json"));
//   // "assets/scenes/Splash.json:3:17: number overflow parsing '1e400'"
//
// Every kind of failure comes back as a value with its line and column, never as an exception:
// a syntax error, invalid UTF-8, a number beyond double range (which the library would throw
// past our handlers) and nesting deeper than `kMaxJsonDepth` (which would exhaust the stack of
// the recursive code that walks a document afterwards).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sl {

// Objects and arrays nested deeper than this are refused. Our deepest shipped file (a rider
// prefab's bone chain) nests a few dozen levels.
constexpr int kMaxJsonDepth = 256;

struct JsonFailure {
  std::size_t line = 1;    // 1-based line of the offending character
  std::size_t column = 1;  // 1-based column (bytes) within that line
  std::string what;        // what was wrong, without the library's exception prefix

  std::string text(std::string_view file) const;  // "FILE:LINE:COLUMN: what"
};

// Parses one whole document into `out`; empty on success.
std::optional<JsonFailure> parseJson(std::string_view text, nlohmann::json& out, int maxDepth = kMaxJsonDepth);

// A JSON number as a float, or empty when it is not a number or lies beyond float range (where
// the conversion would silently give infinity).
std::optional<float> jsonFloat(const nlohmann::json& value);

// 1-based line and column of the byte at `offset` in `text`.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t offset);

}  // namespace sl

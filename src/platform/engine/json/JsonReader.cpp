#include "platform/engine/json/JsonReader.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include <fmt/format.h>

namespace sl {
namespace {

using nlohmann::json;

// The library's DOM builder behind a depth gate, with its error kept instead of thrown.
class GuardedDomBuilder {
 public:
  GuardedDomBuilder(json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
  bool key(json::string_t& k) { return dom_.key(k); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    // A syntax error points at the character that broke it; a number too large for a double
    // is only known once read whole, so point at where it starts.
    const bool wholeToken = std::is_same_v<Exception, nlohmann::detail::out_of_range> && token.size() < position;
    errorAt_ = wholeToken ? position - token.size() + 1 : position;
    what_ = ex.what();
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  std::size_t errorAt() const { return errorAt_; }
  const std::string& what() const { return what_; }

 private:
  bool enter() {
    if (++depth_ <= maxDepth_) return true;
    tooDeep_ = true;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int maxDepth_;
  int depth_ = 0;
  bool tooDeep_ = false;
  std::size_t errorAt_ = 0;  // characters read when the error was seen (1-based offset)
  std::string what_;
};

// Offset of the bracket that opens level `maxDepth + 1`, skipping strings. Only called once
// the parser has seen that level, so the text up to there is valid JSON.
std::size_t tooDeepOffset(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.empty() ? 0 : text.size() - 1;
}

// "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error ..." ->
// "syntax error ..."; we print our own position.
std::string withoutLibraryPrefix(std::string what) {
  if (what.rfind("[json.exception", 0) == 0) {
    if (const std::size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
  }
  if (what.rfind("parse error", 0) == 0) {
    if (const std::size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  }
  return what;
}

}  // namespace

std::string JsonFailure::text(std::string_view file) const { return fmt::format("{}:{}:{}: {}", file, line, column, what); }

std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

std::optional<JsonFailure> parseJson(std::string_view text, json& out, int maxDepth) {
  json root;
  GuardedDomBuilder builder(root, maxDepth);
  if (json::sax_parse(text.begin(), text.end(), &builder)) {
    out = std::move(root);
    return std::nullopt;
  }
  JsonFailure failure;
  std::size_t offset = 0;
  if (builder.tooDeep()) {
    offset = tooDeepOffset(text, maxDepth);
    failure.what = fmt::format("nested deeper than {} arrays and objects", maxDepth);
  } else {
    // The parser counts characters read, so the offending one is the last of them.
    offset = builder.errorAt() > 0 ? builder.errorAt() - 1 : 0;
    failure.what = withoutLibraryPrefix(builder.what());
  }
  std::tie(failure.line, failure.column) = lineAndColumn(text, offset);
  return failure;
}

std::optional<float> jsonFloat(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace sl

/*
 * Turns the JSON text of an ads config into an AdsConfig and finds the rule that answers a
 * request. loadAdsConfig reads a file and hands its text to parseAdsConfig, which walks the
 * top-level fields and passes rules and adapters to readRule and readAdapters. Those helpers
 * return an error text, empty on success, and the caller adds the file name and rule number. The
 * first error ends the parse, and a config is handed out only when the whole text is good. Later,
 * AdsConfig::match runs globMatch over the rules in file order.
 */
#include "platform/services/adsdk/AdsConfig.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/json/JsonReader.h"

namespace sl {
namespace {

using json = nlohmann::json;

// A new rule field needs its name here as well as a read in readRule; otherwise the key is refused
// as unknown.
const std::set<std::string> kRuleKeys = {"unit", "banner", "fill", "latency", "failure", "show", "showFailure",
                                         "duration", "closeAfter", "reward", "paid", "impression"};
// These must stay the strings AdSize::kind() returns, since match() compares the two directly.
const std::set<std::string> kBannerKinds = {"standard", "adaptive", "medium"};

// Reads one rule; returns an error text (without the file and rule prefix) or empty.
std::string readRule(const json& j, AdRule& rule) {
  if (!j.is_object()) return "must be an object";
  for (const auto& [key, value] : j.items())
    if (!kRuleKeys.count(key)) return fmt::format("unknown field \"{}\"", key);
  // The three readers share one pattern: an absent key leaves the default in out, and a wrong type
  // returns an error. The contains() test has to come first, because operator[] on a const json
  // must not be given a missing key.
  auto text = [&](const char* key, std::string& out) -> std::string {
    if (!j.contains(key)) return {};
    if (!j[key].is_string()) return fmt::format("\"{}\" must be a string", key);
    out = j[key].get<std::string>();
    return {};
  };
  auto flag = [&](const char* key, bool& out) -> std::string {
    if (!j.contains(key)) return {};
    if (!j[key].is_boolean()) return fmt::format("\"{}\" must be true or false", key);
    out = j[key].get<bool>();
    return {};
  };
  auto seconds = [&](const char* key, double& out) -> std::string {
    if (!j.contains(key)) return {};
    // Negative values are refused here, so closeAfter keeps its -1 default, meaning watched to the
    // end, only when the field is absent.
    if (!j[key].is_number() || j[key].get<double>() < 0 || !std::isfinite(j[key].get<double>()))
      return fmt::format("\"{}\" must be a number of seconds, 0 or more", key);
    out = j[key].get<double>();
    return {};
  };
  std::string error;
  if (!(error = text("unit", rule.unit)).empty()) return error;
  if (rule.unit.empty()) return "\"unit\" must not be empty";
  if (!(error = text("banner", rule.banner)).empty()) return error;
  if (!rule.banner.empty() && !kBannerKinds.count(rule.banner))
    return fmt::format("\"banner\" must be \"standard\", \"adaptive\" or \"medium\", not \"{}\"", rule.banner);
  // The JSON type picks the mode: true gives Always, 0.25 gives Probability with a 0.25 chance,
  // and [false, true] gives Sequence. A plain 1 is a number, so it becomes Probability 1.0 and not
  // Always.
  if (j.contains("fill")) {
    const json& fill = j["fill"];
    if (fill.is_boolean()) {
      rule.fill = fill.get<bool>() ? AdFill::Always : AdFill::Never;
    } else if (fill.is_number()) {
      const double p = fill.get<double>();
      // Written as a negated range so that a NaN would be refused too.
      if (!(p >= 0 && p <= 1)) return "\"fill\" as a probability must lie between 0 and 1";
      rule.fill = AdFill::Probability;
      rule.fillProbability = p;
    } else if (fill.is_array() && !fill.empty()) {
      rule.fill = AdFill::Sequence;
      for (const json& step : fill) {
        if (!step.is_boolean()) return "\"fill\" as a sequence must list only true and false";
        rule.fillSequence.push_back(step.get<bool>());
      }
    } else {
      return "\"fill\" must be true, false, a probability or a non-empty list of true and false";
    }
  }
  if (!(error = seconds("latency", rule.latency)).empty()) return error;
  if (!(error = text("failure", rule.failure)).empty()) return error;
  if (!(error = flag("show", rule.show)).empty()) return error;
  if (!(error = text("showFailure", rule.showFailure)).empty()) return error;
  if (!(error = seconds("duration", rule.duration)).empty()) return error;
  if (!(error = seconds("closeAfter", rule.closeAfter)).empty()) return error;
  if (!(error = flag("reward", rule.reward)).empty()) return error;
  if (!(error = flag("paid", rule.paid)).empty()) return error;
  if (!(error = flag("impression", rule.impression)).empty()) return error;
  return {};
}

std::string readAdapters(const json& list, std::vector<AdapterInfo>& out) {
  if (!list.is_array()) return "\"adapters\" must be a list";
  // A list in the file replaces the built-in adapter instead of adding to it; an empty list leaves
  // no adapters at all.
  out.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& a = list[i];
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
      return fmt::format("adapter {}: needs a \"name\" string", i + 1);
    // ready defaults to true and the description to empty when the file gives only a name.
    AdapterInfo info{a["name"].get<std::string>(), true, ""};
    if (a.contains("ready")) {
      if (!a["ready"].is_boolean()) return fmt::format("adapter {}: \"ready\" must be true or false", i + 1);
      info.ready = a["ready"].get<bool>();
    }
    if (a.contains("description")) {
      if (!a["description"].is_string()) return fmt::format("adapter {}: \"description\" must be a string", i + 1);
      info.description = a["description"].get<std::string>();
    }
    out.push_back(std::move(info));
  }
  return {};
}

}  // namespace

// Example: "a*bc" against "abbc". After 'a', the star is noted with mark 1 and first takes
// nothing. 'b' matches, then 'c' meets the second 'b' and fails, so mark moves to 2 and matching
// restarts behind the star. "bc" now fits and both ends are reached.
bool globMatch(std::string_view pattern, std::string_view text) {
  // Iterative match with one backtrack point: linear for the patterns configs use.
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      // Let the last star take one more character and retry the pattern after it. Earlier stars
      // need no retry, so one backtrack point is enough.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Text is used up here, so leftover pattern means no match: "a*" fits "a", but "a?" does not.
  return p == pattern.size();
}

// The pointer aims into rules, so it holds only while that vector is neither changed nor
// destroyed.
const AdRule* AdsConfig::match(std::string_view unit, std::string_view bannerKind) const {
  for (const AdRule& rule : rules) {
    // A rule with a banner kind is also skipped for full-screen requests, whose kind is empty.
    if (!rule.banner.empty() && rule.banner != bannerKind) continue;
    if (globMatch(rule.unit, unit)) return &rule;
  }
  return nullptr;
}

AdsConfigResult parseAdsConfig(std::string_view text, std::string_view fileName) {
  AdsConfigResult result;
  json root;
  if (auto failure = parseJson(text, root)) {
    result.error = "ads config " + failure->text(fileName);
    return result;
  }
  if (!root.is_object()) {
    result.error = fmt::format("ads config {}: must be a JSON object with a \"rules\" list", fileName);
    return result;
  }
  AdsConfig config;
  // nlohmann::json iterates object keys in sorted order, not file order. Each key fills its own
  // field, so the order only decides which of several errors is reported.
  for (const auto& [key, value] : root.items()) {
    if (key == "seed") {
      // Only a non-negative integer literal counts as unsigned: -1 and 7.0 are both refused. The
      // limit check keeps the narrowing to unsigned below from wrapping.
      if (!value.is_number_unsigned() || value.get<std::uint64_t>() > std::numeric_limits<unsigned>::max()) {
        result.error = fmt::format("ads config {}: \"seed\" must be a whole number, 0 or more", fileName);
        return result;
      }
      config.seed = value.get<unsigned>();
    } else if (key == "initLatency") {
      if (!value.is_number() || value.get<double>() < 0 || !std::isfinite(value.get<double>())) {
        result.error = fmt::format("ads config {}: \"initLatency\" must be a number of seconds, 0 or more", fileName);
        return result;
      }
      config.initLatency = value.get<double>();
    } else if (key == "adapters") {
      if (std::string error = readAdapters(value, config.adapters); !error.empty()) {
        result.error = fmt::format("ads config {}: {}", fileName, error);
        return result;
      }
    } else if (key == "rules") {
      if (!value.is_array()) {
        result.error = fmt::format("ads config {}: \"rules\" must be a list", fileName);
        return result;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        AdRule rule;
        // index counts from 0, while the error messages count from 1.
        rule.index = static_cast<int>(i);
        if (std::string error = readRule(value[i], rule); !error.empty()) {
          // The unit comes from the raw JSON because readRule may fail before it reads "unit",
          // when rule.unit is still "*". The type tests matter, as get<std::string>() throws on
          // any other type.
          const std::string unit = value[i].is_object() && value[i].contains("unit") && value[i]["unit"].is_string()
                                       ? fmt::format(" (\"{}\")", value[i]["unit"].get<std::string>())
                                       : std::string();
          result.error = fmt::format("ads config {}: rule {}{}: {}", fileName, i + 1, unit, error);
          return result;
        }
        config.rules.push_back(std::move(rule));
      }
    } else if (!key.starts_with("//")) {
      result.error = fmt::format("ads config {}: unknown field \"{}\"", fileName, key);
      return result;
    }
  }
  // Reached only when every field passed, so a caller sees either a config or an error.
  result.config = std::move(config);
  return result;
}

// A file that cannot be opened is an error here; it does not fall back to a default config.
AdsConfigResult loadAdsConfig(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    AdsConfigResult result;
    result.error = fmt::format("ads config {}: cannot be read", path);
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseAdsConfig(text.str(), path);
}

}  // namespace sl

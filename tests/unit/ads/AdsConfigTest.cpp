// The sandbox's config reader: what each field means, how rules match, and a clear message
// naming the file and the rule for every kind of bad config.
#include <gtest/gtest.h>

#include "platform/services/adsdk/AdsConfig.h"

namespace sl::test {
namespace {

// Feeds small JSON texts to parseAdsConfig and checks the result, which holds either a config or
// an error message. Good configs are read field by field, then queried through match(), which
// picks a rule for an ad unit and banner kind by way of glob patterns. Bad ones must leave the
// config empty and give an exact message, whether the fault lies in the syntax, a field or the
// file itself.
TEST(AdsConfig, ReadsEveryFieldOfARule) {
  const AdsConfigResult r = parseAdsConfig(R"({"seed": 9, "initLatency": 0.25,
      "adapters": [{"name": "X.MobileAds", "ready": false, "description": "later"}],
      "rules": [{"unit": "sandbox/rewarded/*", "fill": [true, false], "latency": 1.5, "failure": "Busy",
                 "show": false, "showFailure": "Gone", "duration": 8, "closeAfter": 2, "reward": false,
                 "paid": false, "impression": false}]})",
                                           "ads.json");
  // Stops here with the parser's message if there is no config, since the next line dereferences
  // it.
  ASSERT_TRUE(r.config) << r.error;
  const AdsConfig& c = *r.config;
  EXPECT_EQ(c.seed, 9u);
  EXPECT_DOUBLE_EQ(c.initLatency, 0.25);
  ASSERT_EQ(c.adapters.size(), 1u);
  EXPECT_FALSE(c.adapters[0].ready);
  ASSERT_EQ(c.rules.size(), 1u);
  const AdRule& rule = c.rules[0];
  // The JSON type of "fill" selects the mode: a list gives Sequence, while the next test gets
  // Never from false and Probability from 0.5.
  EXPECT_EQ(rule.fill, AdFill::Sequence);
  EXPECT_EQ(rule.fillSequence, (std::vector<bool>{true, false}));
  EXPECT_DOUBLE_EQ(rule.latency, 1.5);
  EXPECT_EQ(rule.failure, "Busy");
  EXPECT_FALSE(rule.show);
  EXPECT_EQ(rule.showFailure, "Gone");
  EXPECT_FALSE(rule.watchedToEnd());  // closed after 2 s of 8
  EXPECT_FALSE(rule.reward || rule.paid || rule.impression);
}

TEST(AdsConfig, TheFirstMatchingRuleWinsByGlobAndBannerKind) {
  const AdsConfigResult r = parseAdsConfig(R"({"rules": [
      {"unit": "sandbox/banner/high", "banner": "adaptive", "fill": false},
      {"unit": "sandbox/*/high", "fill": 0.5},
      {"unit": "sandbox/interstitial/?ow"}]})",
                                           "ads.json");
  ASSERT_TRUE(r.config) << r.error;
  const AdsConfig& c = *r.config;
  EXPECT_EQ(c.match("sandbox/banner/high", "adaptive")->fill, AdFill::Never);
  EXPECT_EQ(c.match("sandbox/banner/high", "standard")->fill, AdFill::Probability);  // the kind decides
  // index counts from 0, so 1 is the second rule; the error messages below count from 1.
  EXPECT_EQ(c.match("sandbox/interstitial/high", "")->index, 1);
  EXPECT_EQ(c.match("sandbox/interstitial/low", "")->index, 2);
  // "?ow" takes exactly three characters, so "medium" fits no rule and the result is null, which a
  // caller has to check for.
  EXPECT_EQ(c.match("sandbox/interstitial/medium", ""), nullptr);
}

// A star may stand for nothing at all, a question mark needs exactly one character, and two stars
// in a row act like one. "abc" against "abcd" fails because a matching prefix is not enough.
TEST(AdsConfig, GlobsMatchWholeIds) {
  const struct {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {{"*", "", true},          {"*", "anything", true},     {"a*c", "abbbc", true},
               {"a*c", "abbbd", false},  {"a?c", "abc", true},        {"a?c", "ac", false},
               {"sandbox/*/low", "sandbox/video/low", true},         {"sandbox/*", "other/x", false},
               {"**x", "yyx", true},     {"abc", "abcd", false}};
  for (const auto& c : cases) EXPECT_EQ(globMatch(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
}

// Syntax errors and 1e400 carry a line and column, while field checks name the rule or adapter,
// quoting the unit once it is known. 4294967296 is 2^32, one more than 32 unsigned bits hold, and
// is refused with the same message as -1. Misspelt fields are errors too, at the top level and
// inside a rule.
TEST(AdsConfig, ABadConfigNamesTheFileAndTheRule) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{", "ads config cfg.json:1:2: syntax error while parsing object key - unexpected end of input; expected string literal"},
      {R"({"seed": 1e400})", "ads config cfg.json:1:10: number overflow parsing '1e400'"},
      {R"({"seed": 4294967296})", "ads config cfg.json: \"seed\" must be a whole number, 0 or more"},
      {"[]", "ads config cfg.json: must be a JSON object with a \"rules\" list"},
      {R"({"rules": {}})", "ads config cfg.json: \"rules\" must be a list"},
      {R"({"rule": []})", "ads config cfg.json: unknown field \"rule\""},
      {R"({"seed": -1})", "ads config cfg.json: \"seed\" must be a whole number, 0 or more"},
      {R"({"rules": [{"unit": "a"}, 3]})", "ads config cfg.json: rule 2: must be an object"},
      {R"({"rules": [{"unit": "sandbox/x", "fill": 2}]})",
       "ads config cfg.json: rule 1 (\"sandbox/x\"): \"fill\" as a probability must lie between 0 and 1"},
      {R"({"rules": [{"unit": "u", "fill": [true, 1]}]})",
       "ads config cfg.json: rule 1 (\"u\"): \"fill\" as a sequence must list only true and false"},
      {R"({"rules": [{"unit": "u", "fill": []}]})",
       "ads config cfg.json: rule 1 (\"u\"): \"fill\" must be true, false, a probability or a non-empty list of true and false"},
      {R"({"rules": [{"unit": "u", "latency": -1}]})",
       "ads config cfg.json: rule 1 (\"u\"): \"latency\" must be a number of seconds, 0 or more"},
      {R"({"rules": [{"unit": "u", "banner": "huge"}]})",
       "ads config cfg.json: rule 1 (\"u\"): \"banner\" must be \"standard\", \"adaptive\" or \"medium\", not \"huge\""},
      {R"({"rules": [{"unit": "u", "colour": 1}]})", "ads config cfg.json: rule 1 (\"u\"): unknown field \"colour\""},
      {R"({"rules": [{"unit": ""}]})", "ads config cfg.json: rule 1 (\"\"): \"unit\" must not be empty"},
      {R"({"adapters": [{"ready": true}]})", "ads config cfg.json: adapter 1: needs a \"name\" string"},
  };
  for (const auto& c : cases) {
    const AdsConfigResult r = parseAdsConfig(c.text, "cfg.json");
    EXPECT_FALSE(r.config) << c.text;
    // Compares the whole text, so any change of wording must be made in the table as well.
    EXPECT_EQ(r.error, c.message) << c.text;
  }
}

// A file that can't be read is reported like a bad config, through the error field and with the
// full path as given.
TEST(AdsConfig, AMissingFileIsAnError) {
  const AdsConfigResult r = loadAdsConfig("/nonexistent/ads.json");
  EXPECT_FALSE(r.config);
  EXPECT_EQ(r.error, "ads config /nonexistent/ads.json: cannot be read");
}

}  // namespace
}  // namespace sl::test

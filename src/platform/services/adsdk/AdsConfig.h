#pragma once
// What the sandbox ad network answers, read from a JSON file (`--set ads.config=FILE`):
//
//   {"seed": 7,
//    "initLatency": 0.1,
//    "adapters": [{"name": "SandboxNetwork.MobileAds", "ready": true, "description": "Ready"}],
//    "rules": [
//      {"unit": "sandbox/interstitial/high", "fill": false, "failure": "No fill"},
//      {"unit": "sandbox/banner/*", "banner": "adaptive", "fill": [false, true], "latency": 1},
//      {"unit": "sandbox/rewarded/*", "closeAfter": 2, "reward": true},
//      {"unit": "*", "fill": 0.5}]}
//
// Rules are tried in order and the first that matches a request answers it; with no match (or
// no file) every request fills. A rule matches by unit id or glob (`*` any text, `?` one
// character) and, for banner views, optionally by kind ("standard" 320x50, "adaptive" full
// width, "medium" 300x250). Fields, all optional:
//   fill        true / false / a probability 0..1 (drawn from the seeded generator) / a list
//               of true and false taken one per request, from the start again after the last
//   latency     seconds from a request to its answer (default 0.5)
//   failure     the failure text of an unfilled request (default "No fill")
//   show        true: a show presents the ad; false: it fails with showFailure
//   showFailure the failure text of a failed show (default "The ad could not be shown")
//   duration    seconds a full-screen ad stays up when the user watches it (default 5)
//   closeAfter  seconds after which the user closes the ad early (default: never early)
//   reward      a rewarded ad watched to the end earns its reward (default true)
//   paid, impression  whether those events are reported (default true)
//
// The parser is a pure function of the text, so it is easy to test and to fuzz.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

enum class AdFill { Always, Never, Probability, Sequence };

struct AdRule {
  std::string unit = "*";            // unit id or glob the rule answers
  std::string banner;                // banner kind it is limited to; empty: any request
  AdFill fill = AdFill::Always;      // how the rule decides whether a request fills
  double fillProbability = 1.0;      // AdFill::Probability: chance of a fill, 0..1
  std::vector<bool> fillSequence;    // AdFill::Sequence: one entry per request, cycling
  double latency = 0.5;              // seconds from request to answer, >= 0
  std::string failure = "No fill";   // failure text of an unfilled request
  bool show = true;                  // a show presents the ad (false: it fails to show)
  std::string showFailure = "The ad could not be shown";
  double duration = 5.0;             // seconds on screen when watched to the end, >= 0
  double closeAfter = -1.0;          // the user closes it after this long; < 0: watches it all
  bool reward = true;                // watched to the end, a rewarded ad earns its reward
  bool paid = true;                  // a paid event follows the presentation
  bool impression = true;            // an impression event follows the presentation
  int index = 0;                     // position in the file's list (for messages and counters)

  // True when the user watches to the end (no early close before the duration is up).
  bool watchedToEnd() const { return closeAfter < 0 || closeAfter >= duration; }
};

struct AdapterInfo {
  std::string name;         // adapter class name; the network's own contains "MobileAds"
  bool ready = true;        // initialisation state
  std::string description;  // status text
};

struct AdsConfig {
  unsigned seed = 1;                // seeds the fill draws of probability rules
  double initLatency = 0.1;         // seconds from initialise to its completion
  std::vector<AdapterInfo> adapters{{"SandboxNetwork.MobileAds", true, "Ready"}};
  std::vector<AdRule> rules;        // first match wins

  // The first rule that answers a request for `unit` (`bannerKind` empty for full-screen
  // formats), or null when none does (the request fills with the defaults).
  const AdRule* match(std::string_view unit, std::string_view bannerKind) const;
};

struct AdsConfigResult {
  std::optional<AdsConfig> config;  // set when the text is good
  std::string error;                // otherwise one line naming the file and the rule
};

// Parses a config text; `fileName` only goes into error messages.
AdsConfigResult parseAdsConfig(std::string_view text, std::string_view fileName);
// Reads and parses a file.
AdsConfigResult loadAdsConfig(const std::string& path);
// Glob match: `*` any run of characters, `?` any one character.
bool globMatch(std::string_view pattern, std::string_view text);

}  // namespace sl

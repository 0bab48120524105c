#pragma once
// A run of the game in-process with the ad manager, the way a player's run has it: the first
// scene carries the manager (kept across scene loads), the sandbox network answers from the
// config given, and its events arrive in lockstep with game time. The scenes are test
// stand-ins around the real "GamePlay": "AdsFirst" (the manager only) and a "MainMenu" with
// Ads_MainMenu and a panel carrying MediumBannerHandler ("Canvas/SettingsPanel").
//
//   AdsRun run({.config = R"({"rules": [{"unit": "sandbox/interstitial/high", "fill": false}]})"});
//   run.seconds(1);                                  // initialised, first loads answered
//   EXPECT_EQ(run.lines("Admob:iad:"), (Lines{...}));  // the "GG >> " lines in order
//   run.ads().ShowInterstitial();
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "platform/services/log/Log.h"

namespace sl {
class AdmobAdsManager;
class GameObject;
class World;
}  // namespace sl

namespace sl::test {

using Lines = std::vector<std::string>;

struct AdsRunOptions {
  std::string config;  // the sandbox's JSON config; empty: everything fills
  std::vector<std::pair<std::string, std::string>> sets;  // further --set values
  std::vector<std::pair<std::string, int>> prefs;
  std::string scene;   // first scene; empty: "AdsFirst" (the manager's scene)
};

class AdsRun {
 public:
  explicit AdsRun(AdsRunOptions options = {});
  ~AdsRun();

  void frames(long n);
  void seconds(double s);
  void load(const std::string& scene);  // loads a scene and runs its first frame
  World& world();
  AdmobAdsManager& ads();               // AdmobAdsManager::Instance (fails when missing)
  GameSession& session() { return *session_; }

  // The log lines containing `fragment` (e.g. "Admob:iad:"), in order; from `since` on.
  Lines lines(const std::string& fragment, std::size_t since = 0) const;
  std::size_t mark() const;             // the number of lines logged so far (for `since`)
  int count(const std::string& fragment) const;
  nlohmann::json statics() const;       // the run summary's "statics"
  GameObject* find(const std::string& path) const;
  bool active(const std::string& path) const;
  bool press(const std::string& path);  // presses the button at `path`

 private:
  LogCapture log_;
  std::string configDir_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace sl::test

// The first scene headless: the privacy notice, the splash chain and its delays, the later-launch
// skip, and the consent and analytics start-up beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenarios/ScenarioRun.h"

namespace sl::test {
namespace {

// The newline closes the event and lets further ones be appended to it. It stands outside the raw
// string, where it would be a backslash and an n.
const std::string kAccept = R"({"t":0.5,"click":"@Canvas/PrivacyPanel/Window/AcceptBtn"})" "\n";

// Reads the state at the end of a finished run, and an object absent from the summary counts as
// inactive.
bool active(const ScenarioRun& run, const std::string& path) {
  const nlohmann::json* o = run.object(path);
  return o && (*o)["active"].get<bool>();
}

// Which of the three panels shows at `seconds` after an accept tap at 0.5 s.
std::string noAppOpenFill();
// A run can only be inspected once it has ended, so each call plays the scene from its start up to
// the given time. Names are joined without their root: two visible panels would give
// "PrivacyPanelSplashPanel", which equals no expected name, and none gives an empty string.
std::string panelAt(double seconds) {
  ScenarioRun run({"--seconds", std::to_string(seconds), "--set", noAppOpenFill()}, {.input = kAccept});
  std::string shown;
  for (const char* panel : {"Canvas/PrivacyPanel", "Canvas/SplashPanel", "ImageCanvas/GameImgePanel"})
    if (active(run, panel)) shown += std::string(panel).substr(std::string(panel).find('/') + 1);
  return shown;
}

// The sandbox's config with no app-open fill: the chain runs on its delays alone.
std::string noAppOpenFill() {
  // Written on the first call and reused by later ones; the wildcard denies fill to each app-open
  // tier.
  static const std::string path = [] {
    const std::string file = makeTempDir("spokeline-first-scene") + "/ads.json";
    std::ofstream(file) << R"({"rules": [{"unit": "sandbox/appopen/*", "fill": false}]})" << "\n";
    return file;
  }();
  return "ads.config=" + path;
}

// With the tap at 0.5 s, the splash lasts 3 s until 3.5 and the game image 3 s until 6.5. The
// sampled times lie just on either side of those changes: 3.45 and 3.55, then 6.45 and 6.6. No ad
// may fill here, since one would hold the chain up.
TEST(FirstSceneTest, AcceptShowsTheSplashThenTheGameImageAndTheMenuLoadsSixSecondsAfterTheTap) {
  EXPECT_EQ(panelAt(0.4), "PrivacyPanel");
  EXPECT_EQ(panelAt(3.45), "SplashPanel");
  EXPECT_EQ(panelAt(3.55), "GameImgePanel");
  ScenarioRun before({"--seconds", "6.45", "--set", noAppOpenFill()}, {.input = kAccept});
  EXPECT_EQ(before.summary["buildIndex"], 0);
  EXPECT_EQ(before.summary["prefs"]["privacyAccepted"], 1);
  EXPECT_FALSE(before.logContains("\"MainMenu\""));
  ScenarioRun after({"--seconds", "6.6", "--set", noAppOpenFill()}, {.input = kAccept});
  EXPECT_EQ(after.summary["scene"], "MainMenu");
  EXPECT_EQ(after.summary["buildIndex"], 1);
}

TEST(FirstSceneTest, TheGameImageAsksForAnAppOpenAdAndTheMenuFollowsItsClose) {
  // Game time stands still while the ad covers the app: 3 s of image time remain after it.
  ScenarioRun during({"--seconds", "8"}, {.input = kAccept});
  // The run ends at 8 s, after the moment the menu would have loaded without an ad (6.5 s) but
  // before the ad closes at 8.5.
  EXPECT_EQ(during.logCount("GG >> Admob:aoad:ShowCall_H_Ecpm"), 1);
  const nlohmann::json* shown = during.logLine("Displayed app open ad");
  ASSERT_NE(shown, nullptr);
  // The tap at 0.5 s plus the 3 s of splash.
  EXPECT_NEAR((*shown)["t"].get<double>(), 3.5, 0.02) << "shown as the game image appears";
  EXPECT_EQ(during.summary["buildIndex"], 0);
  // The ad covers 3.5 to 8.5 s and the image's 3 s follow, so the menu loads at about 11.5 s and
  // 11.7 is just past it.
  ScenarioRun after({"--seconds", "11.7"}, {.input = kAccept});
  EXPECT_EQ(after.summary["scene"], "MainMenu");
  // The text stops before the tier, so a second show call at medium or low would be counted as
  // well.
  EXPECT_EQ(after.logCount("GG >> Admob:aoad:ShowCall"), 1) << "the ad's close in the menu shows no second one";
}

TEST(FirstSceneTest, ThePolicyLinkOpensThePageAndTheNoticeStays) {
  ScenarioRun run({"--seconds", "2"}, {.input = R"({"t":0.5,"click":"@Canvas/PrivacyPanel/Window/PolicyLink"})" "\n"
                                                 R"({"t":1.0,"click":"@Canvas/PrivacyPanel/Window/PolicyLink"})" "\n"});
  // One log entry for each of the two taps shows that the link still works after its first use.
  EXPECT_EQ(run.logCount("https://localhost/spokeline/privacy"), 2);
  EXPECT_TRUE(active(run, "Canvas/PrivacyPanel"));
  EXPECT_FALSE(active(run, "Canvas/SplashPanel"));
  // Reading the policy must not count as accepting it, or the next launch would skip the notice.
  EXPECT_FALSE(run.summary["prefs"].contains("privacyAccepted"));
}

TEST(FirstSceneTest, APlayerWhoAcceptedOnceStartsAtTheSplashOnTheNextLaunch) {
  // Keeping the data folder is what carries the saved answer over; the launches below are given
  // the same folder and no tap.
  ScenarioRun first({"--seconds", "1"}, {.input = kAccept, .keepDataDir = true});
  ScenarioRun second({"--seconds", "0.1"}, {.dataDir = first.dataDir});
  EXPECT_FALSE(active(second, "Canvas/PrivacyPanel"));
  EXPECT_TRUE(active(second, "Canvas/SplashPanel"));
  // With no tap to wait for, the splash's 3 s count from the scene's start, so 3.1 s is already in
  // the game image.
  ScenarioRun later({"--seconds", "3.1"}, {.dataDir = first.dataDir});
  EXPECT_TRUE(active(later, "ImageCanvas/GameImgePanel")) << "the chain runs from the start of the scene";
}

TEST(FirstSceneTest, AnalyticsStartUpWithDependenciesAvailableAndMissing) {
  ScenarioRun ok({"--seconds", "1"});
  EXPECT_EQ(ok.logCount("Firebase initialized successfully."), 1);
  ScenarioRun missing({"--seconds", "1", "--set", "analytics.dependencies=missing"});
  // The line is looked up by its fixed beginning and then compared in full, because the status at
  // its end is what tells a missing dependency from other failures.
  const nlohmann::json* line = missing.logLine("Could not resolve all Firebase dependencies: ");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ((*line)["msg"], "Could not resolve all Firebase dependencies: UnavailableMissing");
  EXPECT_EQ((*line)["level"], "error");
  EXPECT_FALSE(missing.logContains("Firebase initialized successfully."));
}

TEST(FirstSceneTest, ConsentNotRequiredLoadsOneFormAndShowsNone) {
  ScenarioRun run({"--seconds", "2", "--set", "consent.geography=not_eea"});
  EXPECT_EQ(run.logCount("consent: information update requested"), 1);
  // The form is loaded even though nobody has to be asked, but it must never reach the screen.
  EXPECT_EQ(run.logCount("consent: form load requested"), 1);
  EXPECT_EQ(run.logCount("consent: form 1 shown"), 0);
  EXPECT_EQ(run.object("ConsentForm"), nullptr);
}

TEST(FirstSceneTest, ConsentRequiredShowsTheFormReloadsAfterTheAnswerAndKeepsItAcrossLaunches) {
  const std::string tap = R"({"t":1.0,"click":"@ConsentForm/Dialog/DoNotConsent"})" "\n";
  ScenarioRun first({"--seconds", "2", "--set", "consent.geography=eea"}, {.input = tap, .keepDataDir = true});
  EXPECT_EQ(first.logCount("consent: form 1 shown"), 1);
  EXPECT_EQ(first.logCount("consent: form load requested"), 2) << "a fresh form after the dismissal";
  // Searches for the bare word rather than "form 1 shown", so the reloaded form would be counted
  // too if it appeared.
  EXPECT_EQ(first.logCount("shown"), 1) << "not shown again: the status is no longer required";
  EXPECT_EQ(first.object("ConsentForm"), nullptr);
  // The answer is read from the kept data folder, which is why the first run does not delete it.
  std::ifstream kept(std::filesystem::path(first.dataDir) / "consent" / "consent.json");
  EXPECT_EQ(nlohmann::json::parse(kept)["answer"], "no_consent");

  // Same geography and folder but no tap: the form is still loaded once, and the stored answer
  // alone keeps it from being shown.
  ScenarioRun second({"--seconds", "2", "--set", "consent.geography=eea"}, {.dataDir = first.dataDir});
  EXPECT_EQ(second.logCount("consent: form load requested"), 1);
  EXPECT_FALSE(second.logContains("shown"));
}

TEST(FirstSceneTest, PrivacyOptionsInTheSettingsPanelShowTheFormAgainSoThePlayerCanChangeTheAnswer) {
  // The settings panel is opened at 0.2 s and its button clicked at 0.3 s; the order matters,
  // since the button sits inside that panel. The tap on the form comes later, at 1.0 s, and
  // differs between the two runs.
  const std::string open = R"({"t":0.2,"click":"MenuManager.OnTapSetting"})" "\n"
                           R"({"t":0.3,"click":"@Canvas/SettingPanel/Window/Rows/PrivacyOptionsBtn"})" "\n";
  ScenarioRun first({"--scene", "MainMenu", "--seconds", "1.5"},
                    {.input = open + R"({"t":1.0,"click":"@ConsentForm/Dialog/Consent"})" "\n", .keepDataDir = true});
  EXPECT_EQ(first.logCount("consent: form 1 shown"), 1) << "shown although consent is not required here";
  std::ifstream kept(std::filesystem::path(first.dataDir) / "consent" / "consent.json");
  EXPECT_EQ(nlohmann::json::parse(kept)["answer"], "consent");

  // Starts from the first run's folder, so the stored "consent" is already there and the later
  // answer has to replace it.
  ScenarioRun second({"--scene", "MainMenu", "--seconds", "1.5"},
                     {.input = open + R"({"t":1.0,"click":"@ConsentForm/Dialog/DoNotConsent"})" "\n", .dataDir = first.dataDir});
  std::ifstream changed(std::filesystem::path(first.dataDir) / "consent" / "consent.json");
  EXPECT_EQ(nlohmann::json::parse(changed)["answer"], "no_consent");
}

TEST(FirstSceneTest, EachAdRequestCarriesTheConsentStateOfItsMoment) {
  ScenarioRun run({"--seconds", "9", "--set", "consent.geography=eea"},
                  {.input = kAccept + R"({"t":1.0,"click":"@ConsentForm/Dialog/Consent"})" "\n"});
  EXPECT_TRUE(run.logContains("appopen request for sandbox/appopen/high (consent: unknown)")) << "before the answer";
  EXPECT_TRUE(run.logContains("appopen request for sandbox/appopen/high (consent: granted)")) << "after the ad's close";
}

TEST(FirstSceneTest, AFailingConsentUpdateWritesOneErrorLineAndShowsNothing) {
  ScenarioRun run({"--seconds", "2", "--set", "consent.geography=eea", "--set", "consent.fail=update"});
  // Counts error lines from the whole log, so a second error from any other part of the start-up
  // fails the test as well.
  int errors = 0;
  for (const auto& r : run.log)
    if (r["level"] == "error") ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(run.logContains("FormError 1: "));
  // The chain has to stop at the failed update: without a form request there is nothing that could
  // be shown.
  EXPECT_FALSE(run.logContains("consent: form load requested"));
  EXPECT_EQ(run.object("ConsentForm"), nullptr);
}

}  // namespace
}  // namespace sl::test

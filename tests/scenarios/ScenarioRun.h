#pragma once
// Runs the built `spokeline` program headless in a fresh data folder and collects what it left:
//
//   ScenarioRun run({"--scene", "GamePlay", "--seconds", "5"}, {.input = "{\"t\":1,\"quit\":true}\n"});
//   EXPECT_EQ(run.exitCode, 0);
//   EXPECT_EQ(run.summary["prefs"]["totalcash"], 500);
//   EXPECT_TRUE(run.logContains("GG >> Admob:"));
//   const nlohmann::json* timer = run.component("Canvas/HUD/TimerTxt", "Text");
//
// "--headless" and "--data-dir" are added, and (unless the arguments name their own) "--log",
// "--summary" into the data folder and "--assets" of the source tree.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sl::test {

struct ScenarioOptions {
  std::string input;        // input script text (JSON Lines); empty: none
  std::string dataDir;      // reuse a data folder (a second run of the same player); empty: new
  bool keepDataDir = false; // leave the folder for a later run
};

class ScenarioRun {
 public:
  explicit ScenarioRun(std::vector<std::string> args, ScenarioOptions options = {});
  ~ScenarioRun();

  int exitCode = -1;
  std::string out;               // standard output
  std::string err;               // standard error (the console log)
  nlohmann::json summary;        // null when no summary was written
  std::vector<nlohmann::json> log;  // every JSON Lines record
  std::string dataDir;           // the data folder used

  bool logContains(const std::string& fragment) const;
  int logCount(const std::string& fragment) const;
  // The first record containing `fragment`, or null.
  const nlohmann::json* logLine(const std::string& fragment) const;
  const nlohmann::json* object(const std::string& path) const;  // summary object by path
  const nlohmann::json* component(const std::string& path, const std::string& type) const;
  // Reflected field of a component: field("GameManager", "GameManager", "LevelTimervalue").
  const nlohmann::json* field(const std::string& path, const std::string& type, const std::string& name) const;

 private:
  bool removeDir_ = true;
};

// The path of a new empty folder under the system's temporary folder.
std::string makeTempDir(const std::string& prefix);

}  // namespace sl::test

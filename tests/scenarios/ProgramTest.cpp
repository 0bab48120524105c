// The program's own contract: options, summary shape, scripted input errors, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <filesystem>
#include <fstream>

#include "scenarios/ScenarioRun.h"

namespace sl::test {
namespace {

// The values given as --pref text come back in the summary as JSON numbers: nlohmann never treats
// the string "500" as equal to 500, so these checks pin the type as well as the value.
TEST(Program, HeadlessSummaryHasTheDocumentedShape) {
  ScenarioRun run({"--frames", "10", "--pref", "totalcash=500", "--pref", "level_unlocked=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto& s = run.summary;
  // A run that wrote no summary leaves it null, and indexing a null const json by key throws, so
  // this assertion has to come before the lookups below.
  ASSERT_TRUE(s.is_object()) << run.err;
  EXPECT_TRUE(s["scene"].is_string());
  EXPECT_EQ(s["buildIndex"], 0);
  EXPECT_EQ(s["frames"], 10);
  // Game time is expected to follow the frame count and not the wall clock: 10 frames of 1/60 s
  // give about 0.1667 s.
  EXPECT_NEAR(s["time"].get<double>(), 10.0 / 60.0, 1e-6);
  EXPECT_EQ(s["timeScale"], 1);
  EXPECT_EQ(s["prefs"]["totalcash"], 500);
  EXPECT_EQ(s["prefs"]["level_unlocked"], 1);
  ASSERT_TRUE(s["objects"].is_array());
  for (const auto& o : s["objects"]) {
    EXPECT_TRUE(o["path"].is_string());
    EXPECT_TRUE(o["active"].is_boolean());
    EXPECT_TRUE(o["tag"].is_string());
    for (const char* pose : {"position", "rotation", "scale"})
      EXPECT_TRUE(o[pose].is_array() && o[pose].size() == 3 && o[pose][0].is_number()) << o["path"] << " " << pose;
    EXPECT_TRUE(o["components"].is_array());
  }
  ASSERT_TRUE(s["statics"].is_object());
  // The type matters here too: this static is the string "1", while the one below is a real
  // boolean.
  EXPECT_EQ(s["statics"]["Constantss.adsRemoteConfigStatus"], "1");
  EXPECT_EQ(s["statics"]["Constantss.isAdPlaying"], false);
}

// Each object's pose: world position, world rotation as Euler degrees in [0, 360), local scale.
TEST(Program, TheSummaryGivesEachObjectsPose) {
  ScenarioRun run({"--scene", "MainMenu", "--frames", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json* cycle = run.object("CyclesObjects/Cycle0");
  ASSERT_NE(cycle, nullptr);
  // The conversion to a vector of floats throws if a pose is not an array of numbers, so a wrong
  // shape fails the test here.
  const std::vector<float> position = (*cycle)["position"], rotation = (*cycle)["rotation"], scale = (*cycle)["scale"];
  EXPECT_NEAR(position[1], 0.12f, 1e-5f);
  EXPECT_NEAR(rotation[1], 120, 1e-3f);
  EXPECT_EQ(scale, (std::vector<float>{1, 1, 1}));
  const nlohmann::json* wheel = run.object("CyclesObjects/Cycle0/coll_front_wheel");
  ASSERT_NE(wheel, nullptr);
  // 0.58 m ahead of the cycle's origin, turned with it by 120 degrees about Y.
  EXPECT_NEAR((*wheel)["position"][0].get<float>(), 0.58f * std::sin(120 * 3.14159265f / 180), 1e-3f);
  // With cos 120° = -0.5 the wheel's z should be about -0.29, and its x above about 0.502. Neither
  // sum adds the cycle's own position, so both rely on Cycle0 standing at x = 0 and z = 0.
  EXPECT_NEAR((*wheel)["position"][2].get<float>(), 0.58f * std::cos(120 * 3.14159265f / 180), 1e-3f);
}

TEST(Program, SummaryToStandardOutput) {
  // Because the arguments name their own --summary, ScenarioRun adds none; run.summary stays null
  // and the JSON has to be taken from run.out.
  ScenarioRun run({"--frames", "3", "--summary", "-"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Parsing without exceptions gives a discarded value on bad text, which is not an object. Any
  // log line mixed into standard output would therefore fail the next assertion.
  auto s = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(s.is_object()) << run.out;
  EXPECT_EQ(s["frames"], 3);
}

TEST(Program, BadArgumentsAndInputExitWithOneMessage) {
  // One run that must be refused: its arguments, its input script (empty for none) and a fragment
  // that standard error must contain.
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string expected;
  };
  // The numbers are picked to overflow: 1e400 is beyond a double, -1e39 fits a double but not a
  // float, and the long digit strings exceed 64 bits. In the second row the second script line
  // lacks its closing brace, hence "input.jsonl:2". Column 6 is where 1e400 begins, after the five
  // characters {"t": of its line. The last two rows set no --frames or --seconds, so the bad
  // script alone has to end the run.
  const std::vector<Case> cases = {
      {{"--no-such-option"}, "", "--no-such-option"},
      {{"--frames", "5"}, "{\"t\":0,\"axis\":\"Vertical\",\"value\":1}\n{\"t\":1,\"key\":\"Space\"\n", "input.jsonl:2: "},
      {{"--scene", "NoSuchScene", "--frames", "1"}, "", "NoSuchScene"},
      {{"--scene", "99999999999999999999999"}, "", "--scene 99999999999999999999999: no scene at that build index"},
      {{"--seconds", "nan"}, "", "--seconds nan"},
      {{"--frames", "99999999999999999999"}, "", "--frames 99999999999999999999"},
      {{}, "{\"t\":1e400,\"quit\":true}\n", "input.jsonl:1: not valid JSON at column 6: number overflow"},
      {{}, "{\"t\":5,\"pointer\":0,\"phase\":\"move\",\"x\":-1e39,\"y\":307}\n", "input.jsonl:1: pointer position"},
  };
  for (const Case& c : cases) {
    ScenarioRun run(c.args, {.input = c.input});
    // Refused arguments and input exit with 2, which keeps them apart from the 1 expected below
    // when an output file cannot be written.
    EXPECT_EQ(run.exitCode, 2) << c.expected;
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
  }
}

// A full disk must not pass for success: the summary and the log say they failed, and so does
// the exit status.
TEST(Program, SummaryOrLogThatCannotBeWrittenFailsTheRun) {
  // On Linux /dev/full opens normally but fails each write with "No space left on device", so the
  // error appears while writing and not while opening.
  ScenarioRun summary({"--frames", "2", "--summary", "/dev/full"});
  EXPECT_EQ(summary.exitCode, 1);
  EXPECT_NE(summary.err.find("cannot write the summary to /dev/full: No space left on device"), std::string::npos)
      << summary.err;
  ScenarioRun log({"--scene", "GamePlay", "--frames", "30", "--log", "/dev/full"});
  EXPECT_EQ(log.exitCode, 1);
  EXPECT_NE(log.err.find("--log /dev/full: the log file is incomplete"), std::string::npos) << log.err;
}

// A broken level file ends the run with the file's own message instead of riding an empty world.
TEST(Program, ABrokenLevelStopsTheRunNamingTheFile) {
  const std::string assets = makeTempDir("spokeline_assets");
  // The whole asset tree is copied so that Level0.json is the one difference from a working set,
  // and the source tree is never touched.
  std::filesystem::copy(std::string(SL_SOURCE_DIR) + "/assets", assets, std::filesystem::copy_options::recursive);
  // Opening the stream truncates the copied file, and the temporary stream closes at the end of
  // this statement, so the text is on disk before the program starts.
  std::ofstream(assets + "/prefabs/Level0.json") << "{\"name\": \"Level0\",\n \"children\": [1e400]}";
  ScenarioRun run({"--assets", assets, "--scene", "GamePlay", "--frames", "600", "--pref", "selectedlevel=0"});
  // The constructor returns after the program has ended, so the copy can go now, before the
  // checks, which read what the run already collected.
  std::filesystem::remove_all(assets);
  EXPECT_EQ(run.exitCode, 2);
  // In 2:15 the 2 is the line after the \n and the 15 is the column where 1e400 begins, behind the
  // 14 characters of the leading space, "children", the colon, a space and the bracket.
  EXPECT_NE(run.err.find("prefabs/Level0.json:2:15: number overflow parsing '1e400'"), std::string::npos) << run.err;
  // Both outcomes are accepted, no summary at all (counted as 0 frames) or one written early; what
  // may not happen is a full ride of 600 frames.
  EXPECT_LT(run.summary.is_null() ? 0 : run.summary["frames"].get<int>(), 600);
}

// A finger dragged far off the screen lands on its edge: the ride stays finite.
TEST(Program, APointerFarOffScreenKeepsTheRideFinite) {
  // The finger goes down at 5 s and jumps away at 5.5 s, which leaves 2.5 s of riding for a bad
  // steering value to reach the physics.
  ScenarioRun run({"--scene", "GamePlay", "--seconds", "8"},
                  {.input = "{\"t\":5,\"pointer\":0,\"phase\":\"down\",\"x\":1530,\"y\":307}\n"
                            "{\"t\":5.5,\"pointer\":0,\"phase\":\"move\",\"x\":-999999,\"y\":307}\n"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json* velocity = run.field("rigid_bike", "Rigidbody", "velocity");
  if (!velocity) {  // the cycle sits below the level's root; find it by name
    for (const auto& o : run.summary["objects"])
      if (o["path"].get<std::string>().ends_with("/rigid_bike"))
        for (const auto& c : o["components"])
          if (c["type"] == "Rigidbody") velocity = &c["fields"]["velocity"];
  }
  ASSERT_NE(velocity, nullptr);
  // JSON has no form for NaN or infinity, so a component that parsed as a number is finite.
  for (const auto& v : *velocity) EXPECT_TRUE(v.is_number()) << *velocity;
}

TEST(Program, ScriptedClickOnMissingButtonLogsAnError) {
  ScenarioRun run({"--frames", "5"}, {.input = "{\"t\":0,\"click\":\"@Canvas/NoSuchButton\"}\n"});
  // Unlike a malformed script, which exits with 2, a well-formed click on a button that does not
  // exist is logged as an error and the run goes on to a normal end.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto* line = run.logLine("click @Canvas/NoSuchButton");
  ASSERT_NE(line, nullptr) << run.err;
  EXPECT_EQ((*line)["level"], "error");
  EXPECT_NE((*line)["msg"].get<std::string>().find("input line 1"), std::string::npos);
}

TEST(Program, ScriptedQuitEndsTheRun) {
  ScenarioRun run({"--seconds", "10"}, {.input = "{\"t\":0.5,\"quit\":true}\n"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The quit at 0.5 s falls after 30 frames of 1/60 s, well short of the 600 frames that 10 s
  // would take.
  EXPECT_EQ(run.summary["frames"], 30);
}

TEST(Program, TwoIdenticalRunsAgree) {
  const std::vector<std::string> args = {"--seconds", "1", "--pref", "totalcash=7"};
  const std::string input = "{\"t\":0.25,\"axis\":\"Vertical\",\"value\":1}\n{\"t\":0.5,\"key\":\"Space\",\"down\":true}\n";
  ScenarioRun a(args, {.input = input});
  ScenarioRun b(args, {.input = input});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.summary, b.summary);
  // Equal sizes must be certain before the loop, which indexes both logs with the same i.
  ASSERT_EQ(a.log.size(), b.log.size());
  for (std::size_t i = 0; i < a.log.size(); ++i) {
    // The data folder differs from run to run and may appear in lines; compare the rest.
    auto strip = [](nlohmann::json r, const std::string& dir) {
      // The record is taken by value, so the replacement changes a copy and leaves the run's own
      // log alone.
      std::string msg = r["msg"];
      // The search restarts from the beginning after each replacement; it ends because "<data>"
      // does not contain the folder's path.
      for (auto p = msg.find(dir); p != std::string::npos; p = msg.find(dir)) msg.replace(p, dir.size(), "<data>");
      r["msg"] = msg;
      return r;
    };
    // Whole records are compared, so apart from the folder any field that varied between runs
    // would fail here.
    EXPECT_EQ(strip(a.log[i], a.dataDir), strip(b.log[i], b.dataDir));
  }
}

}  // namespace
}  // namespace sl::test

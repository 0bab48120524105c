// The real program on a data folder it does not have to itself: two copies winning side by side,
// and a copy killed at random moments while it pays out. Coins are counted in the store after.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/services/prefs/PreferenceStore.h"
#include "scenarios/ScenarioRun.h"

extern char** environ;

namespace sl::test {
namespace {

namespace fs = std::filesystem;

// One bot ride of Level0 in `dataDir`, long enough to win it once (+500 coins).
pid_t startWinningRun(const std::string& dataDir, const std::string& name) {
  std::vector<std::string> args = {SPOKELINE_BIN, "--headless", "--data-dir", dataDir, "--assets",
                                   std::string(SL_SOURCE_DIR) + "/assets", "--scene", "GamePlay", "--bot",
                                   "--seconds", "70", "--pref", "selectedlevel=0",
                                   "--log", dataDir + "/" + name + ".jsonl"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::map<std::string, int> storedValues(const std::string& dataDir) {
  return PreferenceStore(fs::path(dataDir) / "prefs.db").all();
}

bool anyDamagedFile(const std::string& dataDir) {
  for (const auto& entry : fs::directory_iterator(dataDir))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

TEST(SharedDataFolder, TwoCopiesWinningSideBySideKeepEveryReward) {
  constexpr int kWinsEach = 30;
  const std::string dir = makeTempDir("spokeline-two-copies");  // fresh: both create the store
  // Both copies of a round start together, so that they pay out at about the same moment.
  int failures = 0;
  for (int i = 0; i < kWinsEach; ++i) {
    const pid_t a = startWinningRun(dir, fmt::format("copy0-{}", i));
    const pid_t b = startWinningRun(dir, fmt::format("copy1-{}", i));
    failures += (waitFor(a) != 0) + (waitFor(b) != 0);
  }
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(storedValues(dir)["totalcash"], 2 * kWinsEach * 500);
  EXPECT_FALSE(anyDamagedFile(dir));
  // Neither copy ever fell back to a store in memory ("database is locked").
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".jsonl") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("prefs: "), std::string::npos) << entry.path() << "\n" << text;
  }
  fs::remove_all(dir);
}

// SIGKILL at a random moment of a winning run, 50 times, restarting each time: the reward is
// either in the store whole or not at all, the store never turns up damaged, and the values
// written before (committed long ago) never change.
TEST(SharedDataFolder, KillingTheProgramWhileItPaysOutNeverLosesACommittedValue) {
  constexpr int kKills = 50;
  const std::string dir = makeTempDir("spokeline-kill-loop");
  {
    PreferenceStore seed(fs::path(dir) / "prefs.db");
    seed.SetInt("cycleunlock1", 1);
    seed.SetInt("privacyAccepted", 1);
  }
  // How long a whole run takes here, so that the kills spread over all of it.
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(waitFor(startWinningRun(dir, "whole")), 0);
  const auto whole = std::chrono::steady_clock::now() - start;
  int cash = storedValues(dir)["totalcash"];
  ASSERT_EQ(cash, 500);

  std::mt19937 random(20261225);  // fixed: a failure repeats
  std::uniform_int_distribution<long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
  int paidWhileKilled = 0;
  for (int i = 0; i < kKills; ++i) {
    const pid_t pid = startWinningRun(dir, "killed");
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(pid, SIGKILL);
    waitFor(pid);
    const std::map<std::string, int> values = storedValues(dir);
    ASSERT_FALSE(anyDamagedFile(dir)) << "kill " << i;
    ASSERT_EQ(values.at("cycleunlock1"), 1) << "kill " << i;
    ASSERT_EQ(values.at("privacyAccepted"), 1) << "kill " << i;
    const int now = values.at("totalcash");
    ASSERT_TRUE(now == cash || now == cash + 500) << "kill " << i << ": " << cash << " -> " << now;
    paidWhileKilled += now != cash;
    cash = now;
  }
  // The last run after the kills still adds its reward to everything kept so far.
  ASSERT_EQ(waitFor(startWinningRun(dir, "after")), 0);
  EXPECT_EQ(storedValues(dir)["totalcash"], cash + 500);
  RecordProperty("paidWhileKilled", paidWhileKilled);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sl::test

#include "platform/services/prefs/PreferenceStore.h"

#include <climits>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/log/Log.h"
#include "unit/prefs/TempDir.h"

namespace sl {
namespace {

using test::TempDir;

TEST(PreferenceStore, AbsentKeysReadZeroOrTheGivenDefault) {
  TempDir dir;
  PreferenceStore store(dir / "prefs.db");
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.GetInt("totalcash"), 0);
  EXPECT_EQ(store.GetInt("totalcash", 7), 7);
  EXPECT_FALSE(store.HasKey("totalcash"));
  EXPECT_TRUE(store.all().empty());
}

TEST(PreferenceStore, EveryInt32AndAwkwardKeySurvivesReopening) {
  // Keys go to SQLite as bound parameters: quotes and SQL in a key are just text.
  const std::map<std::string, int> values = {
      {"totalcash", 500},       {"cycleunlock2", 2},          {"min", INT_MIN},
      {"max", INT_MAX},         {"negative", -1},             {"zero", 0},
      {"it's", 42},             {"'); DROP TABLE prefs; --", 13}, {"ключ", -123456789},
  };
  TempDir dir;
  {
    PreferenceStore store(dir / "prefs.db");
    store.SetInt("totalcash", 1);  // overwritten below
    for (const auto& [key, value] : values) store.SetInt(key, value);
  }
  PreferenceStore store(dir / "prefs.db");
  EXPECT_EQ(store.all(), values);
  for (const auto& [key, value] : values) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt(key, 99), value) << key;
  }

  // The file stays in WAL mode for every later connection.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST(PreferenceStore, DeleteKeyForgetsTheKeyAndIgnoresAbsentOnes) {
  TempDir dir;
  PreferenceStore store(dir / "prefs.db");
  store.SetInt("coins", 5);
  store.SetInt("level_unlocked", 3);
  store.DeleteKey("coins");
  store.DeleteKey("never-written");
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_EQ(store.GetInt("coins"), 0);
  EXPECT_EQ(store.all(), (std::map<std::string, int>{{"level_unlocked", 3}}));
}

// A child writes keys as fast as it can and reports each one through a pipe as soon as SetInt
// has returned; the parent kills it mid-stream. Every reported key must then be readable.
TEST(PreferenceStore, KilledWriterLeavesEveryCommittedKeyReadable) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  std::vector<std::pair<std::string, int>> committed;
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PreferenceStore store(file);
      for (int i = 0;; ++i) {
        store.SetInt("r" + std::to_string(round) + "k" + std::to_string(i), i * 7 - 3);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(fds[1]);
    const int killAfter = 40 + round * 37;  // a different point in the stream each round
    int reported = 0, i = 0;
    auto take = [&] {
      committed.emplace_back("r" + std::to_string(round) + "k" + std::to_string(i), i * 7 - 3);
      ++reported;
    };
    while (reported < killAfter && read(fds[0], &i, sizeof i) == sizeof i) take();
    kill(child, SIGKILL);
    while (read(fds[0], &i, sizeof i) == sizeof i) take();  // reports written before the kill
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own in round " << round;
    ASSERT_GE(reported, killAfter);
  }
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_TRUE(store.persistent());
  EXPECT_FALSE(log.contains("damaged"));
  for (const auto& [key, value] : committed) ASSERT_EQ(store.GetInt(key, INT_MIN), value) << key;
}

}  // namespace
}  // namespace sl

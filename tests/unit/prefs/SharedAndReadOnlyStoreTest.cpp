// The store when it is not ours alone: a second game process on the same file, a file or folder
// we may only read, and a file with one bad row among good ones.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "platform/services/log/Log.h"
#include "platform/services/prefs/PreferenceStore.h"
#include "unit/prefs/TempDir.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(SharedStore, AdditionsFromTwoConnectionsAtOnceAreAllKept) {
  TempDir dir;
  PreferenceStore first(dir / "prefs.db"), second(dir / "prefs.db");
  ASSERT_TRUE(first.persistent() && second.persistent());
  constexpr int kEach = 200;
  auto addMany = [](PreferenceStore& store) {
    for (int i = 0; i < kEach; ++i) store.AddInt("totalcash", 500);
  };
  std::thread a(addMany, std::ref(first)), b(addMany, std::ref(second));
  a.join();
  b.join();
  EXPECT_EQ(first.GetInt("totalcash"), 2 * kEach * 500);
}

TEST(SharedStore, AdditionIsClampedTo32Bits) {
  PreferenceStore store{fs::path()};
  EXPECT_EQ(store.AddInt("absent", 7), 7);
  store.SetInt("totalcash", 2147483000);
  EXPECT_EQ(store.AddInt("totalcash", 500), 2147483500);
  EXPECT_EQ(store.AddInt("totalcash", 500), 2147483647);
  store.SetInt("debt", -2147483000);
  EXPECT_EQ(store.AddInt("debt", -1000), -2147483648);
}

TEST(SharedStore, AFreshFolderOpenedByTwoAtOnceGivesTwoWorkingStores) {
  for (int round = 0; round < 40; ++round) {
    TempDir dir;
    LogCapture log;
    bool persistent[2] = {false, false};
    auto open = [&](int i) {
      PreferenceStore store(dir / "prefs.db");
      persistent[i] = store.persistent();
      store.AddInt("opened", 1);
    };
    std::thread a(open, 0), b(open, 1);
    a.join();
    b.join();
    ASSERT_TRUE(persistent[0] && persistent[1]) << "round " << round << ": " << log.records().back().message;
    EXPECT_EQ(PreferenceStore(dir / "prefs.db").GetInt("opened"), 2) << "round " << round;
  }
}

TEST(DamagedStore, OneBadRowCostsOnlyThatRow) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    PreferenceStore store(file);
    store.SetInt("totalcash", 777);
    store.SetInt("level_unlocked", 3);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA ignore_check_constraints=1; INSERT INTO prefs VALUES('huge', 99999999999)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  PreferenceStore store(file);
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.all(), (std::map<std::string, int>{{"level_unlocked", 3}, {"totalcash", 777}}));
  EXPECT_TRUE(fs::exists(dir / "prefs.db.damaged-1"));  // the damaged file is still kept aside
  EXPECT_TRUE(log.contains("with the 2 good values it still held (1 dropped)")) << log.records().back().message;
}

// Run in a child so that, as root, it can give up the right to write everywhere.
TEST(ReadOnlyStore, ShowsTheProgressItHoldsAndSaysSavingIsOff) {
  for (const bool folderToo : {false, true}) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    {
      PreferenceStore store(file);
      store.SetInt("totalcash", 777);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Others may enter the folder (the child may run as nobody); only the owner may write it.
    const fs::perms enter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.path(), folderToo ? enter : enter | fs::perms::owner_write);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
      LogCapture log;
      PreferenceStore store(file);
      if (store.GetInt("totalcash") != 777) _exit(1);
      if (store.persistent() || !store.readOnly()) _exit(2);
      if (!log.contains("saving is off for this run")) _exit(3);
      store.SetInt("totalcash", 1000);  // kept for the run, never written
      _exit(store.GetInt("totalcash") == 1000 ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << (folderToo ? "read-only folder" : "read-only file");
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_EQ(PreferenceStore(file).GetInt("totalcash"), 777);
  }
}

}  // namespace
}  // namespace sl

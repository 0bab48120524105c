/*
 * Gives PreferenceStore database files broken in different ways and checks that it moves each
 * aside under a numbered name, logs the move and goes on with a fresh store that saves. The kinds
 * of damage are functions in a table, and a parameterised test runs each on a path in its own
 * temporary folder. Later tests cover how backups are numbered, then the static PlayerPrefs calls,
 * which share one store between open and close.
 */
#include <sqlite3.h>

#include <functional>

#include <gtest/gtest.h>

#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "platform/services/prefs/PreferenceStore.h"
#include "unit/prefs/TempDir.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

void runSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // ASSERT_* returns from the function it stands in, which must therefore be void; the caller
  // carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;  // turns a missing file into a damaged one
};

const Damage kDamages[] = {
    {"garbage bytes", [](const fs::path& f) { writeBytes(f, std::string(3000, '\x5a') + "not a database"); }},
    {"another program's database",
     [](const fs::path& f) { runSql(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"our table with other columns",
     [](const fs::path& f) { runSql(f, "CREATE TABLE prefs(k TEXT); PRAGMA application_id = 1397771084"); }},
    {"overwritten page",
     [](const fs::path& f) {
       {
         // The inner scope closes the store before the file is read, so the rows are in the main
         // file and not still in its write-ahead log.
         PreferenceStore store(f);
         for (int i = 0; i < 400; ++i) store.SetInt("key" + std::to_string(i), i);
       }
       std::string bytes = readBytes(f);
       ASSERT_GT(bytes.size(), 8192u);
       // Bytes 0 to 4103 stay intact, SQLite's file header among them, so the file still passes
       // for a database until the later bytes are read.
       for (size_t i = 4096 + 8; i < 8192; ++i) bytes[i] = static_cast<char>(i * 31);
       writeBytes(f, bytes);
     }},
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsMovedAsideNamedInTheLogAndReplacedByAWorkingStore) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  GetParam().make(file);
  const std::string damagedBytes = readBytes(file);
  const fs::path backup = dir / "prefs.db.damaged-1";

  // Starts after the damage is made, since one kind opens a store of its own.
  LogCapture log;
  {
    PreferenceStore store(file);
    EXPECT_TRUE(store.persistent());
    // The overwritten page case had stored 1 under this key, so 0 shows it was not carried over.
    EXPECT_EQ(store.GetInt("key1"), 0);
    store.SetInt("totalcash", 500);
  }
  EXPECT_EQ(log.count("prefs: " + file.string() + " is damaged"), 1);
  EXPECT_TRUE(log.contains("moved it to " + backup.string()));
  EXPECT_TRUE(readBytes(backup) == damagedBytes) << "the backup differs from the damaged file";

  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("totalcash"), 500);
  EXPECT_EQ(log.count("damaged"), 1);  // the fresh file is sound
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore, ::testing::ValuesIn(kDamages), [](const auto& info) {
  std::string name;
  // GoogleTest allows only letters, digits and underscores here: "another program's database"
  // becomes another_program_s_database.
  for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(DamagedStore, LaterDamageNeverOverwritesAnEarlierBackup) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  writeBytes(file, std::string(2000, 'A'));
  writeBytes(dir / "prefs.db-wal", std::string(100, 'W'));  // a leftover journal goes along
  { PreferenceStore store(file); }
  writeBytes(file, std::string(2000, 'B'));
  // Only a companion file holds number 2, yet that rules the number out: SQLite would pair a
  // database named damaged-2 with this foreign -shm file. The next backup therefore gets 3.
  writeBytes(dir / "prefs.db.damaged-2-shm", "someone else's");  // number 2 is taken

  LogCapture log;
  { PreferenceStore store(file); }
  EXPECT_TRUE(readBytes(dir / "prefs.db.damaged-1") == std::string(2000, 'A')) << dir / "prefs.db.damaged-1";
  EXPECT_TRUE(readBytes(dir / "prefs.db.damaged-1-wal") == std::string(100, 'W')) << dir / "prefs.db.damaged-1-wal";
  EXPECT_EQ(readBytes(dir / "prefs.db.damaged-2-shm"), "someone else's");
  EXPECT_FALSE(fs::exists(dir / "prefs.db.damaged-2"));
  EXPECT_TRUE(readBytes(dir / "prefs.db.damaged-3") == std::string(2000, 'B')) << dir / "prefs.db.damaged-3";
  EXPECT_TRUE(log.contains("moved it to " + (dir / "prefs.db.damaged-3").string()));
}

TEST(PlayerPrefs, UnusableDataDirKeepsProgressInMemoryAndSaysSo) {
  TempDir dir;
  writeBytes(dir / "file", "x");
  LogCapture log;
  PlayerPrefs::open(dir / "file" / "data");  // a folder cannot live inside a file
  EXPECT_TRUE(log.contains("data dir: cannot create " + (dir / "file" / "data").string()));
  EXPECT_TRUE(log.contains("in memory only"));
  PlayerPrefs::SetInt("totalcash", 500);
  EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), 500);
  EXPECT_FALSE(PlayerPrefs::store().persistent());
  PlayerPrefs::close();
}

TEST(PlayerPrefs, OpenCreatesTheDataDirAndKeepsValuesAcrossOpenings) {
  TempDir dir;
  PlayerPrefs::open(dir / "a" / "b");
  PlayerPrefs::SetInt("level_unlocked", 4);
  // Closed first, so that the second opening has to read the value from disk.
  PlayerPrefs::close();
  EXPECT_TRUE(fs::exists(dir / "a" / "b" / "prefs.db"));
  PlayerPrefs::open(dir / "a" / "b");
  EXPECT_EQ(PlayerPrefs::all(), (std::map<std::string, int>{{"level_unlocked", 4}}));
  PlayerPrefs::close();
}

}  // namespace
}  // namespace sl

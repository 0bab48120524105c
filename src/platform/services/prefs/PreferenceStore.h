#pragma once
// The player's saved progress: 32-bit signed integers under text keys, in one SQLite file.
//
//   PreferenceStore store("~/.local/share/spokeline/prefs.db");
//   store.SetInt("totalcash", 500);      // committed (durable across a crash) when it returns
//   int cash = store.GetInt("totalcash");  // an absent key reads 0 (or the default given)
//
// Every write is its own committed transaction in WAL mode with synchronous=NORMAL: a crash or
// kill keeps every write that returned; only a power cut may lose the last few. A database that
// is damaged, unreadable or not ours is moved aside ("prefs.db.damaged-1", never replacing a
// file) with an error line naming both files, and a fresh store takes its place holding every
// good row that could still be read from it. A file we may only read is read, and the values
// live in memory for this run (saving is off, and the log says so). When no file can be used at
// all the store keeps the values in memory for this run and says so.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/services/prefs/SqliteStatement.h"

struct sqlite3;

namespace sl {

class PreferenceStore {
 public:
  // Opens or creates the store at `file` (its folder must exist). An empty path opens a store
  // that lives in memory only (tests, and the fallback when no file can be used).
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0);  // `defaultValue` when absent
  void SetInt(std::string_view key, int value);             // one committed transaction
  // Adds `delta` to the value (0 when absent) inside one statement, clamped to 32 bits, so two
  // game processes adding at once never lose either addition. Returns the new value.
  int AddInt(std::string_view key, int delta);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);                     // nothing happens when absent
  std::map<std::string, int> all();                         // every key, sorted (summaries)

  const std::filesystem::path& file() const { return file_; }  // as given; empty in memory
  bool persistent() const { return persistent_; }  // false when values live in memory only
  bool readOnly() const { return readOnly_; }  // the file's values were read, but saving is off

  static constexpr std::int32_t kApplicationId = 0x53504b4c;  // "SPKL": marks our files

 private:
  enum class OpenResult { Ok, Damaged, ReadOnly, Failed };
  void openOrRecover();
  OpenResult openFile(const std::string& path, std::string& why);
  OpenResult openFileWhenFree(const std::string& path, std::string& why);
  void openMemory();
  bool openReadOnlyCopy(const std::string& why);
  void restoreRows(const std::map<std::string, int>& rows);
  bool prepareStatements(std::string& why);
  void closeDb();
  // A write or read hit damage (SQLITE_CORRUPT, SQLITE_NOTADB) while running: move the file
  // aside and carry on with a fresh store. True when the caller may retry.
  bool recoverFromDamage(int rc, std::string_view during);
  void reportFailure(int rc, std::string_view during);

  std::filesystem::path file_;  // database path as given; empty for a memory-only store
  bool persistent_ = false;     // true while values go to `file_`
  bool readOnly_ = false;       // values read from a file we may not write, kept in memory
  int openRc_ = 0;              // SQLite result of the last failed step in openFile()
  sqlite3* db_ = nullptr;       // owned connection; never null after construction
  std::mutex mutex_;            // one connection and its statements shared by every caller
  SqliteStatement get_;         // SELECT value WHERE key = ?1
  SqliteStatement set_;         // upsert (?1 key, ?2 value)
  SqliteStatement add_;         // upsert adding (?1 key, ?2 delta), RETURNING the new value
  SqliteStatement delete_;      // DELETE WHERE key = ?1
  SqliteStatement all_;         // every row, ordered by key
};

}  // namespace sl

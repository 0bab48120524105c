#include "platform/services/prefs/PreferenceStore.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include <unistd.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/services/log/Log.h"
#include "platform/services/prefs/DamagedFile.h"
#include "platform/services/prefs/StoredRows.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

// WITHOUT ROWID: the key is the only index we ever search, so store rows in it directly.
// The CHECK keeps a hand-edited or foreign value from being read back truncated.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1397771084;"  // PreferenceStore::kApplicationId
    "COMMIT;";
static_assert(PreferenceStore::kApplicationId == 1397771084);

constexpr const char* kMemoryOnly = "progress is kept in memory only for this run";
constexpr const char* kNotOurs = "wrong schema: not a preference store";

// The file and its folder (where the journal goes) may both be written.
bool writable(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return ::access(path.c_str(), W_OK) == 0 && ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string errorText(sqlite3* db, int rc) {
  if (db && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

// SQLite's integrity report spans lines; a log record is one.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// Runs a statement that yields one row of one column (a PRAGMA or a count).
int queryText(sqlite3* db, const char* sql, std::string& out) {
  SqliteStatement s(db, sql);
  if (!s.ok()) return sqlite3_errcode(db);
  int rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s.get(), 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
  if (file_.empty()) {
    openMemory();
    return;
  }
  openOrRecover();
}

PreferenceStore::~PreferenceStore() { closeDb(); }

void PreferenceStore::openOrRecover() {
  std::string why;
  OpenResult result = openFileWhenFree(file_.string(), why);
  if (result == OpenResult::Ok) return;
  closeDb();
  if (result == OpenResult::ReadOnly) {
    if (openReadOnlyCopy(why)) return;
    result = OpenResult::Failed;
  }
  if (result == OpenResult::Failed) {
    Log::error(fmt::format("prefs: cannot open {} ({}); {}", file_.string(), why, kMemoryOnly));
    openMemory();
    return;
  }
  // Keep what can still be read: one bad row or page must not cost the player every good one.
  // A file that is not ours at all is left as it is.
  StoredRows rows;
  if (why.rfind(kNotOurs, 0) != 0) rows = StoredRows::read(file_.string(), StoredRows::Access::ReadOnly);
  MoveAsideResult moved = DamagedFile::moveAside(file_);
  if (!moved.moved) {
    Log::error(fmt::format("prefs: {} is damaged ({}) and cannot be moved aside ({}); {}", file_.string(), why,
                           moved.error, kMemoryOnly));
    openMemory();
    restoreRows(rows.values);
    return;
  }
  std::string kept = "started a fresh store";
  if (!rows.values.empty() || rows.dropped > 0)
    kept = fmt::format("started a fresh store with the {} good values it still held ({} dropped)", rows.values.size(),
                       rows.dropped);
  Log::error(fmt::format("prefs: {} is damaged ({}); moved it to {} and {}", file_.string(), why, moved.backup.string(),
                         kept));
  std::string freshWhy;
  if (openFile(file_.string(), freshWhy) == OpenResult::Ok) {
    restoreRows(rows.values);
    return;
  }
  closeDb();
  Log::error(fmt::format("prefs: cannot start a fresh store at {} ({}); {}", file_.string(), freshWhy, kMemoryOnly));
  openMemory();
  restoreRows(rows.values);
}

PreferenceStore::OpenResult PreferenceStore::openFileWhenFree(const std::string& path, std::string& why) {
  // Another copy of the game may be creating or converting the same file this very moment; some
  // of those steps answer "locked" without waiting for the busy timeout, so wait here instead.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    const OpenResult result = openFile(path, why);
    const int primary = openRc_ & 0xff;
    if (result != OpenResult::Failed || (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) ||
        std::chrono::steady_clock::now() > deadline)
      return result;
    closeDb();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool PreferenceStore::openReadOnlyCopy(const std::string& why) {
  // A folder we may not write cannot hold the journal's shared-memory file, so read the main
  // file as it stands when an ordinary read-only connection fails.
  StoredRows rows = StoredRows::read(file_.string(), StoredRows::Access::ReadOnly);
  if (!rows.opened) rows = StoredRows::read(file_.string(), StoredRows::Access::Immutable);
  if (!rows.opened) return false;
  openMemory();
  restoreRows(rows.values);
  readOnly_ = true;
  Log::error(fmt::format("prefs: {} cannot be written ({}); read its {} values, saving is off for this run",
                         file_.string(), why, rows.values.size()));
  return true;
}

void PreferenceStore::restoreRows(const std::map<std::string, int>& rows) {
  if (rows.empty()) return;
  sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const auto& [key, value] : rows) {
    SqliteStatement::Use use(set_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(use.get(), 2, value);
    if (const int rc = sqlite3_step(use.get()); rc != SQLITE_DONE) reportFailure(rc, fmt::format("restoring \"{}\"", key));
  }
  if (const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    reportFailure(rc, "restoring the good values");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

PreferenceStore::OpenResult PreferenceStore::openFile(const std::string& path, std::string& why) {
  persistent_ = false;
  readOnly_ = false;
  openRc_ = SQLITE_OK;
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  auto fail = [&](int code) {
    why = errorText(db_, code);
    openRc_ = code;
    // A file we may read but not write (or in a folder we may not write, where the journal
    // cannot live) still holds the player's progress. An existing path SQLite cannot open at
    // all (a folder, a file we may not read) is as lost to us as a corrupt one; a missing
    // folder or a locked database is not damage.
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && !writable(path)) return OpenResult::ReadOnly;
    const bool unreadable = (code & 0xff) == SQLITE_CANTOPEN && fs::exists(path, ec);
    return isDamage(code) || unreadable ? OpenResult::Damaged : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 5000);  // a second game process may hold the write lock briefly
  // Until the file has passed the checks below, closing must not checkpoint: SQLite would
  // fold a leftover journal into a file that is not ours, or delete that journal.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    return OpenResult::ReadOnly;
  }
  // Look before changing anything: a file that turns out not to be ours must reach its backup
  // name exactly as we found it, so the journal mode is only switched once it passed.
  std::string objects, appId;
  if ((rc = queryText(db_, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return fail(rc);
  if ((rc = queryText(db_, "PRAGMA application_id", appId)) != SQLITE_OK) return fail(rc);
  const bool empty = objects == "0";
  if (!empty && appId != std::to_string(kApplicationId)) {
    why = std::string(kNotOurs) + " (application id " + appId + ")";
    return OpenResult::Damaged;
  }
  if (!empty) {
    // A page-level check finds damage now rather than in the middle of a ride; the store is a
    // few pages, so this costs well under a millisecond.
    std::string check;
    if ((rc = queryText(db_, "PRAGMA quick_check(1)", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
      why = "corrupt: " + oneLine(check);
      return OpenResult::Damaged;
    }
    if (!prepareStatements(why)) {
      why = "wrong schema: " + why;
      return OpenResult::Damaged;
    }
  }
  std::string mode;
  if ((rc = queryText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
  if (mode != "wal") Log::warning(fmt::format("prefs: {} runs in journal mode '{}' instead of WAL", path, mode));
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  if (empty && (rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    why = errorText(db_, rc);
    openRc_ = rc;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  if (empty && !prepareStatements(why)) return OpenResult::Failed;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  persistent_ = true;
  return OpenResult::Ok;
}

void PreferenceStore::openMemory() {
  persistent_ = false;
  std::string why;
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) ==
          SQLITE_OK &&
      sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) == SQLITE_OK && prepareStatements(why))
    return;
  why = db_ ? sqlite3_errmsg(db_) : "out of memory";
  closeDb();
  throw std::runtime_error("prefs: cannot create an in-memory store: " + why);
}

bool PreferenceStore::prepareStatements(std::string& why) {
  get_ = SqliteStatement(db_, "SELECT value FROM prefs WHERE key = ?1");
  set_ = SqliteStatement(db_,
                         "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  add_ = SqliteStatement(db_,
                         "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = max(-2147483648, min(2147483647, value + excluded.value)) "
                         "RETURNING value");
  delete_ = SqliteStatement(db_, "DELETE FROM prefs WHERE key = ?1");
  all_ = SqliteStatement(db_, "SELECT key, value FROM prefs ORDER BY key");
  if (get_.ok() && set_.ok() && add_.ok() && delete_.ok() && all_.ok()) return true;
  why = sqlite3_errmsg(db_);
  return false;
}

void PreferenceStore::closeDb() {
  get_.finalize();
  set_.finalize();
  add_.finalize();
  delete_.finalize();
  all_.finalize();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool PreferenceStore::recoverFromDamage(int rc, std::string_view during) {
  if (!isDamage(rc) || !persistent_) return false;
  Log::error(fmt::format("prefs: {} found {} damaged ({})", during, file_.string(), errorText(db_, rc)));
  closeDb();
  openOrRecover();
  return true;
}

void PreferenceStore::reportFailure(int rc, std::string_view during) {
  Log::error(fmt::format("prefs: {} in {} failed: {}", during, persistent_ ? file_.string() : "memory",
                         errorText(db_, rc)));
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  std::lock_guard lock(mutex_);
  for (int attempt = 0;; ++attempt) {
    int rc, value = defaultValue;
    {
      SqliteStatement::Use use(get_);
      sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      rc = sqlite3_step(use.get());
      if (rc == SQLITE_ROW) value = sqlite3_column_int(use.get(), 0);
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return value;
    const std::string during = fmt::format("reading \"{}\"", key);
    if (attempt == 0 && recoverFromDamage(rc, during)) continue;
    reportFailure(rc, during);
    return defaultValue;
  }
}

bool PreferenceStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  for (int attempt = 0;; ++attempt) {
    int rc;
    {
      SqliteStatement::Use use(get_);
      sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      rc = sqlite3_step(use.get());
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc == SQLITE_ROW;
    const std::string during = fmt::format("looking up \"{}\"", key);
    if (attempt == 0 && recoverFromDamage(rc, during)) continue;
    reportFailure(rc, during);
    return false;
  }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  for (int attempt = 0;; ++attempt) {
    int rc;
    {
      SqliteStatement::Use use(set_);
      sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(use.get(), 2, value);
      rc = sqlite3_step(use.get());
    }
    if (rc == SQLITE_DONE) return;
    const std::string during = fmt::format("saving \"{}\" = {}", key, value);
    if (attempt == 0 && recoverFromDamage(rc, during)) continue;
    reportFailure(rc, during);
    return;
  }
}

int PreferenceStore::AddInt(std::string_view key, int delta) {
  std::lock_guard lock(mutex_);
  for (int attempt = 0;; ++attempt) {
    int rc, value = 0;
    {
      SqliteStatement::Use use(add_);
      sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(use.get(), 2, delta);
      rc = sqlite3_step(use.get());
      if (rc == SQLITE_ROW) {
        value = sqlite3_column_int(use.get(), 0);
        rc = sqlite3_step(use.get());  // runs the statement to its end, which commits it
      }
    }
    if (rc == SQLITE_DONE) return value;
    const std::string during = fmt::format("adding {} to \"{}\"", delta, key);
    if (attempt == 0 && recoverFromDamage(rc, during)) continue;
    reportFailure(rc, during);
    // Unchanged: answer what is stored.
    SqliteStatement::Use use(get_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return sqlite3_step(use.get()) == SQLITE_ROW ? sqlite3_column_int(use.get(), 0) : 0;
  }
}

void PreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  for (int attempt = 0;; ++attempt) {
    int rc;
    {
      SqliteStatement::Use use(delete_);
      sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      rc = sqlite3_step(use.get());
    }
    if (rc == SQLITE_DONE) return;
    const std::string during = fmt::format("deleting \"{}\"", key);
    if (attempt == 0 && recoverFromDamage(rc, during)) continue;
    reportFailure(rc, during);
    return;
  }
}

std::map<std::string, int> PreferenceStore::all() {
  std::lock_guard lock(mutex_);
  std::map<std::string, int> rows;
  int rc;
  {
    SqliteStatement::Use use(all_);
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
      const int size = sqlite3_column_bytes(use.get(), 0);
      rows[std::string(text ? text : "", static_cast<size_t>(size))] = sqlite3_column_int(use.get(), 1);
    }
  }
  if (rc != SQLITE_DONE) reportFailure(rc, "listing every key");
  return rows;
}

}  // namespace sl

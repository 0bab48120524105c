#pragma once
// A prepared SQLite statement, finalized with its owner. The preference store keeps one per
// operation for the life of the connection, so a write costs one bind and one step.
#include <sqlite3.h>

namespace sl {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Prepares `sql` on `db`; check ok() and, on failure, sqlite3_errmsg(db).
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void finalize();  // releases the statement (before the connection closes)

  // Resets the statement and clears its bindings when it leaves scope, so that an early
  // return never leaves a read open on the database (which would hold back checkpoints).
  class Use {
   public:
    explicit Use(const SqliteStatement& s) : stmt_(s.get()) {}
    ~Use() {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

   private:
    sqlite3_stmt* stmt_;  // borrowed from the owning SqliteStatement; never null
  };

 private:
  sqlite3_stmt* stmt_ = nullptr;  // owned; null when preparing failed or after finalize()
};

}  // namespace sl

/*
 * Opens a preference file read-only through a SQLite URI and copies each row with a text key and
 * an int-sized value into a map, counting the rest as dropped. SQLite failures come back as text
 * in `error`, beside the rows gathered before them, so a caller can have both values and an error.
 */
#include "platform/services/prefs/StoredRows.h"

#include <limits>

#include <sqlite3.h>

#include "platform/services/prefs/SqliteStatement.h"

namespace sl {

StoredRows StoredRows::read(const std::string& file, Access access) {
  StoredRows rows;
  // A URI, so that the file is opened exactly as asked and never created.
  std::string uri = "file:";
  for (const char c : file) {
    // Escape what a URI would read as its own syntax.
    if (c == '%' || c == '?' || c == '#') {
      // The byte is written as two hex digits, high half first: '#' is 0x23 and becomes "%23".
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 15];
      uri += hex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  uri += access == Access::Immutable ? "?immutable=1" : "?mode=ro";
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    rows.error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // SQLite can hand back a connection even when opening fails, so it is closed here too; closing
    // null does nothing.
    sqlite3_close(db);
    return rows;
  }
  // Reading must never change the file: no checkpoint of a leftover journal on close.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  {
    // This inner scope finalizes the statement before sqlite3_close, which would otherwise refuse
    // with SQLITE_BUSY and leave the connection open.
    SqliteStatement select(db, "SELECT key, value FROM prefs");
    if (!select.ok()) {
      rows.error = sqlite3_errmsg(db);
    } else {
      rows.opened = true;
      while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const bool keyOk = sqlite3_column_type(s, 0) == SQLITE_TEXT;
        // The range is tested on the 64-bit value, so 2147483648 is dropped instead of wrapping to
        // a negative int.
        const bool valueOk = sqlite3_column_type(s, 1) == SQLITE_INTEGER &&
                             sqlite3_column_int64(s, 1) >= std::numeric_limits<int>::min() &&
                             sqlite3_column_int64(s, 1) <= std::numeric_limits<int>::max();
        if (!keyOk || !valueOk) {
          ++rows.dropped;
          continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const int size = sqlite3_column_bytes(s, 0);
        rows.values[std::string(text ? text : "", static_cast<std::size_t>(size))] = sqlite3_column_int(s, 1);
      }
      if (rc != SQLITE_DONE) rows.error = sqlite3_errmsg(db);
      sqlite3_reset(select.get());
    }
  }
  sqlite3_close(db);
  return rows;
}

}  // namespace sl

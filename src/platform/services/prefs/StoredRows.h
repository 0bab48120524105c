#pragma once
// Reading what a preference file holds without trusting it: used when the file cannot be our
// working store (it is damaged, or we may only read it), so that the good values are not lost
// with the bad ones.
//
//   StoredRows rows = StoredRows::read("prefs.db", StoredRows::Access::ReadOnly);
//   // rows.values: every row with a text key and a 32-bit integer value; rows.dropped: the rest
#include <map>
#include <string>

namespace sl {

struct StoredRows {
  enum class Access {
    ReadOnly,   // an ordinary read-only connection (sees a leftover -wal)
    Immutable,  // reads the main file only and takes no locks (a folder we may not write)
  };

  bool opened = false;              // false when the file could not be read at all
  std::map<std::string, int> values;  // the good rows, by key
  int dropped = 0;                  // rows skipped: value not a 32-bit integer, key not text
  std::string error;                // why reading stopped early or failed; empty when it did not

  // Every good row of the `prefs` table in `file`; reading stops at the first damaged page and
  // keeps what came before it.
  static StoredRows read(const std::string& file, Access access);
};

}  // namespace sl

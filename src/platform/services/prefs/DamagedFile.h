#pragma once
// Moving a damaged database out of the way without losing it: the player's progress may still
// be recoverable by hand, so the file is renamed, never deleted or replaced.
#include <filesystem>
#include <string>

namespace sl {

struct MoveAsideResult {
  bool moved = false;             // true when the file (and its companions) now sit at `backup`
  std::filesystem::path backup;   // "<file>.damaged-N"; empty when nothing was moved
  std::string error;              // what went wrong when !moved
};

class DamagedFile {
 public:
  // Renames `file` to "<file>.damaged-N" and its SQLite companions "<file>-wal" and "<file>-shm"
  // to "<file>.damaged-N-wal" / "-shm" (the names SQLite pairs when the backup is opened), with
  // the smallest N for which none of those three names exists. An existing file is never replaced.
  static MoveAsideResult moveAside(const std::filesystem::path& file);
};

}  // namespace sl

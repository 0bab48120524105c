#include "platform/services/prefs/DamagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sl {
namespace {

namespace fs = std::filesystem;

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

fs::path withSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

// rename(2) silently replaces its target; RENAME_NOREPLACE makes "never overwrite" hold even
// if another process creates the backup name between our check and the rename.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing name too.
  if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0 ? 0 : errno;
  if (errno == EEXIST) return EEXIST;
  if (present(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

MoveAsideResult DamagedFile::moveAside(const fs::path& file) {
  MoveAsideResult result;
  constexpr int kMaxBackups = 10000;
  for (int n = 1; n <= kMaxBackups; ++n) {
    fs::path backup = fs::path(file.string() + ".damaged-" + std::to_string(n));
    if (present(backup) || present(withSuffix(backup, "-wal")) || present(withSuffix(backup, "-shm")))
      continue;
    int err = present(file) ? renameNoReplace(file, backup) : 0;
    if (err == EEXIST) continue;  // taken meanwhile: try the next number
    if (err != 0) {
      result.error = "cannot rename " + file.string() + " to " + backup.string() + ": " + std::strerror(err);
      return result;
    }
    for (const char* companion : {"-wal", "-shm"}) {
      fs::path from = withSuffix(file, companion);
      if (!present(from)) continue;
      fs::path to = withSuffix(backup, companion);
      if (int e = renameNoReplace(from, to); e != 0) {
        result.error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(e);
        result.backup = backup;
        return result;
      }
    }
    result.moved = true;
    result.backup = backup;
    return result;
  }
  result.error = "no free backup name for " + file.string() + " (" + std::to_string(kMaxBackups) + " in use)";
  return result;
}

}  // namespace sl

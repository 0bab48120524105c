/*
 * Chooses the default folder for the player's files from the environment, without creating it;
 * ensure() is the separate step that creates a folder and logs why it could not.
 */
#include "platform/services/prefs/DataDir.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "platform/services/log/Log.h"

namespace sl {

namespace fs = std::filesystem;

fs::path DataDir::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg) / "spokeline";
  const char* home = std::getenv("HOME");
  if (!home || home[0] == '\0') {
    // The entry belongs to the C library and a later lookup may overwrite it, so its folder is
    // copied into a path right away.
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "spokeline";
  return fs::path("spokeline-data");
}

bool DataDir::ensure(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Log::error("data dir: cannot create " + dir.string() + ": " + ec.message());
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    Log::error("data dir: " + dir.string() + " is not a folder");
    return false;
  }
  return true;
}

}  // namespace sl

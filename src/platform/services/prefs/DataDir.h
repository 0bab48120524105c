#pragma once
// Where the game keeps the player's files (preference store, logs, service files) when no
// --data-dir is given: $XDG_DATA_HOME/spokeline, or ~/.local/share/spokeline.
#include <filesystem>

namespace sl {

class DataDir {
 public:
  // $XDG_DATA_HOME/spokeline when XDG_DATA_HOME is an absolute path (relative ones are ignored,
  // as the XDG rules say), else $HOME/.local/share/spokeline (HOME from the password database
  // when unset), else ./spokeline-data.
  static std::filesystem::path defaultPath();
  // Creates `dir` and its parents when missing. False, with an error line naming the folder
  // and the reason, when it cannot be created or is not a folder.
  static bool ensure(const std::filesystem::path& dir);
};

}  // namespace sl

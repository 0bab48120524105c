#pragma once
// The consent service's file: the user's last answer, {"answer":"consent"|"no_consent",
// "utc":"..."}, in <data dir>/consent/consent.json. Written to a temporary file and renamed
// over the old one, so a crash leaves the old answer or the new one, never half of either. A
// file that cannot be read as ours is moved aside ("consent.json.damaged-N") with one error
// line and counts as no answer.
#include <filesystem>
#include <optional>
#include <string>

namespace sl {

class ConsentStore {
 public:
  static std::filesystem::path fileIn(const std::string& dataDir);
  static std::optional<bool> read(const std::filesystem::path& file);
  // False, with an error line naming the file, when it cannot be written.
  static bool write(const std::filesystem::path& file, bool consented, const std::string& utc);
};

}  // namespace sl

/*
 * Keeps the consent answer in one small JSON file under the data directory. Reading separates a
 * missing file, which simply means no answer, from one that exists but holds something else, which
 * is moved aside and logged; both give an empty result. Writing goes through a neighbouring
 * temporary file and reports failure by its return value.
 */
#include "platform/services/consentsdk/ConsentStore.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/services/log/Log.h"
#include "platform/services/prefs/DamagedFile.h"

namespace sl {

std::filesystem::path ConsentStore::fileIn(const std::string& dataDir) {
  return std::filesystem::path(dataDir) / "consent" / "consent.json";
}

std::optional<bool> ConsentStore::read(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The false turns exceptions off: broken or empty text gives a discarded value, which fails
  // is_object() and falls through to the move aside.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_object() && j.contains("answer") && j["answer"].is_string()) {
    const std::string answer = j["answer"].get<std::string>();
    if (answer == "consent") return true;
    if (answer == "no_consent") return false;
  }
  MoveAsideResult moved = DamagedFile::moveAside(file);
  Log::error("consent: " + file.string() + " is not a kept answer (" + "expected {\"answer\": \"consent\" or \"no_consent\"}); " +
             (moved.moved ? "moved to " + moved.backup.string() : "could not move it aside: " + moved.error) +
             "; the form will ask again");
  return std::nullopt;
}

bool ConsentStore::write(const std::filesystem::path& file, bool consented, const std::string& utc) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary file sits in the same directory because a rename cannot cross file systems.
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(temp, std::ios::trunc);
    out << nlohmann::json{{"answer", consented ? "consent" : "no_consent"}, {"utc", utc}}.dump() << '\n';
    out.flush();
    if (!out) {
      Log::error("consent: cannot write " + temp.string() + "; the answer holds for this run only");
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    Log::error("consent: cannot replace " + file.string() + ": " + ec.message() + "; the answer holds for this run only");
    return false;
  }
  return true;
}

}  // namespace sl

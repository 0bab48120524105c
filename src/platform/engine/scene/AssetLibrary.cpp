/*
 * Serves parsed JSON files from a cache keyed by path; a miss reads and parses the file, and only
 * a successful parse is stored. Each document lives on the heap, so a reference handed out stays
 * valid until its entry is erased.
 */
#include "platform/engine/scene/AssetLibrary.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/engine/json/JsonReader.h"
#include "platform/engine/scene/LoadError.h"

namespace sl {

bool AssetLibrary::exists(const std::string& path) const {
  // A cached file counts as present even if it has since gone from disk.
  if (cache_.count(path)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool AssetLibrary::hasScene(const std::string& name) const { return exists(scenePath(name)); }
bool AssetLibrary::hasPrefab(const std::string& name) const { return exists(prefabPath(name)); }

const nlohmann::json& AssetLibrary::document(const std::string& path, const char* kind, const std::string& name) {
  if (auto it = cache_.find(path); it != cache_.end()) return *it->second.doc;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(path + ": " + kind + " \"" + name + "\" not found");
  std::stringstream text;
  text << in.rdbuf();
  auto doc = std::make_unique<nlohmann::json>();
  if (auto failure = parseJson(text.str(), *doc)) throw LoadError(failure->text(path));
  const nlohmann::json& ref = *doc;
  cache_[path] = Entry{std::move(doc), text.str().size(), std::string_view(kind) == "scene"};
  return ref;
}

void AssetLibrary::dropLarge() {
  // The size test is strict: a prefab file of exactly 262144 bytes stays.
  std::erase_if(cache_, [](const auto& entry) { return entry.second.scene || entry.second.fileBytes > kKeepBytes; });
}

}  // namespace sl

#pragma once
// Reads scene and prefab files under an assets folder and keeps each parsed document, so a
// prefab placed a hundred times (or a scene reloaded on restart) is read and parsed once.
//
//   AssetLibrary lib("assets");
//   const nlohmann::json& coin = lib.prefab("Coin");   // assets/prefabs/Coin.json, or LoadError
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace sl {

class AssetLibrary {
 public:
  explicit AssetLibrary(std::string assetsDir) : dir_(std::move(assetsDir)) {}

  const std::string& assetsDir() const { return dir_; }
  std::string scenePath(const std::string& name) const { return dir_ + "/scenes/" + name + ".json"; }
  std::string prefabPath(const std::string& name) const { return dir_ + "/prefabs/" + name + ".json"; }

  bool hasScene(const std::string& name) const;
  bool hasPrefab(const std::string& name) const;
  // The parsed file; LoadError ("<file>:3:5: syntax error ...") when it cannot be read or
  // parsed. A file that failed is read again next time.
  const nlohmann::json& scene(const std::string& name) { return document(scenePath(name), "scene", name); }
  const nlohmann::json& prefab(const std::string& name) { return document(prefabPath(name), "prefab", name); }
  void clear() { cache_.clear(); }  // forget parsed files (after editing them)

 private:
  const nlohmann::json& document(const std::string& path, const char* kind, const std::string& name);
  bool exists(const std::string& path) const;

  std::string dir_;                                                    // assets folder
  std::map<std::string, std::unique_ptr<const nlohmann::json>> cache_;  // file path -> parsed
};

}  // namespace sl

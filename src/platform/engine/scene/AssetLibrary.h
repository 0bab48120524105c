#pragma once
// Reads scene and prefab files under an assets folder and keeps each parsed document, so a
// prefab placed a hundred times (or a scene reloaded on restart) is read and parsed once.
//
//   AssetLibrary lib("assets");
//   const nlohmann::json& coin = lib.prefab("Coin");   // assets/prefabs/Coin.json, or LoadError
#include <cstddef>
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
  // Forgets the documents of scenes and of files over kKeepBytes. A level's course is built once
  // per load and parsed is five times its file (3-6 MB), held for nothing the whole ride; a scene
  // is built once per load too (the first scene's 0.8 MB would sit under the menu for the whole
  // session); the small prefabs placed again and again stay. Call between builds: a build holds
  // references into the cache.
  void dropLarge();
  static constexpr std::size_t kKeepBytes = 256 * 1024;

 private:
  const nlohmann::json& document(const std::string& path, const char* kind, const std::string& name);
  bool exists(const std::string& path) const;

  std::string dir_;                                                    // assets folder
  struct Entry {
    std::unique_ptr<const nlohmann::json> doc;
    std::size_t fileBytes = 0;
    bool scene = false;  // a scene file, built once per load
  };
  std::map<std::string, Entry> cache_;  // file path -> parsed
};

}  // namespace sl

#pragma once
// What field codecs need besides the value itself.
//
// ReadContext: where "@path" references in the data point. The loader implements it for the
// file being read (paths are relative to the scene, or to the prefab root); tests can too.
// WriteContext: what the state dump needs (references print as world paths).
// ObjectRemap: originals -> copies, for cloning an object tree with its inner references.
#include <string_view>
#include <unordered_map>

namespace sl {

class Object;
class GameObject;
class TypeRegistry;

class ReadContext {
 public:
  explicit ReadContext(const TypeRegistry& registry) : registry_(&registry) {}
  virtual ~ReadContext() = default;
  const TypeRegistry& registry() const { return *registry_; }
  // The object at `path` relative to the data's root ("" or "." is the prefab root itself);
  // null when there is none.
  virtual GameObject* findObject(std::string_view path) const = 0;
  // How the root is named in messages: "the scene" or "prefab \"Coin\"".
  virtual std::string_view rootLabel() const { return "the scene"; }

 private:
  const TypeRegistry* registry_;  // types for "#Type" parts and enum names; never null
};

struct WriteContext {
  const TypeRegistry& registry;  // names of component types in "@path#Type"
};

class ObjectRemap {
 public:
  void add(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of `original`, or `original` itself when it lies outside the cloned tree.
  template <class T>
  T* remap(T* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace sl

/*
 * Path lookup and value storage for the loader's node tree. References are resolved by walking
 * child names from a prefab root or from a scene's top-level nodes, and overrides land through
 * set, which keeps one value per field.
 */
#include "platform/engine/scene/SceneNode.h"

namespace sl {

SceneNode* SceneNode::child(std::string_view childName) const {
  for (const auto& c : children) {
    if (c->name == childName) return c.get();
  }
  return nullptr;
}

SceneNode* DataScope::find(std::string_view path) const {
  // In a scene root is null, so an empty path finds nothing there.
  if (path.empty()) return root;
  SceneNode* node = nullptr;
  std::size_t start = 0;
  // For "Canvas/Panel" the first step is "Canvas" and start becomes 7, then "Panel" ends the loop.
  // The <= lets a trailing slash yield an empty last step, which must match a child's name like
  // any other.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view step = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!node && !root) {
      // A scene path starts with a top-level object.
      for (const auto& r : *sceneRoots) {
        if (r->name == step) {
          node = r.get();
          break;
        }
      }
    } else {
      node = (node ? node : root)->child(step);
    }
    if (!node) return nullptr;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return node;
}

std::string DataScope::where(const std::string& objectPath) const {
  return file + ": object \"" + objectPath + "\"";
}

void ComponentNode::set(FieldValue value) {
  for (FieldValue& f : fields) {
    if (f.field == value.field) {
      // The whole entry is replaced, scope included, so an override's references resolve in the
      // overriding file.
      f = std::move(value);
      return;
    }
  }
  fields.push_back(std::move(value));
}

}  // namespace sl

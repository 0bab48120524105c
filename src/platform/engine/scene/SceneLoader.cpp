/*
 * Turns a named scene or prefab into live objects in two passes over an expanded node tree.
 * NodeBuilder fills the tree, create makes the objects and components and records them in the
 * nodes, and applyFields then sets the field values. Because the second pass starts only after the
 * first has covered every root, a reference may point to an object that comes later in the data.
 * The tree lives only for the duration of the load.
 */
#include "platform/engine/scene/SceneLoader.h"

#include "platform/engine/core/ConstructionScope.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/LoadError.h"
#include "platform/engine/scene/NodeBuilder.h"

namespace sl {

namespace {

// References in a value resolve against the file the value was written in.
class ScopeContext : public ReadContext {
 public:
  ScopeContext(const TypeRegistry& registry, const DataScope& scope) : ReadContext(registry), scope_(scope) {}
  GameObject* findObject(std::string_view path) const override {
    const SceneNode* node = scope_.find(path);
    return node ? node->object : nullptr;
  }
  std::string_view rootLabel() const override { return scope_.label; }

 private:
  const DataScope& scope_;
};

}  // namespace

std::vector<GameObject*> SceneLoader::loadScene(const std::string& name) {
  SceneTree tree;
  NodeBuilder(assets_, registry_, tree).buildScene(name);
  return build(tree, nullptr);
}

GameObject* SceneLoader::instantiate(const std::string& prefab, Transform* parent) {
  SceneTree tree;
  NodeBuilder(assets_, registry_, tree).buildPrefab(prefab);
  // A prefab tree holds exactly one root, so the first created object is the prefab itself.
  return build(tree, parent).front();
}

std::vector<GameObject*> SceneLoader::build(SceneTree& tree, Transform* parent) {
  created_.clear();
  // Declared outside the try block so that it is still open while the catch block destroys the
  // objects.
  ConstructionScope scope(world_);
  try {
    for (auto& root : tree.roots) create(*root, parent, true);
    for (auto& root : tree.roots) applyFields(*root);
  } catch (...) {
    // Nothing of a failed load stays: the objects never woke, so they go without callbacks.
    for (GameObject* go : created_) world_.DestroyImmediate(go);
    created_.clear();
    throw;
  }
  return created_;
}

void SceneLoader::create(SceneNode& node, Transform* parent, bool top) {
  GameObject* go = world_.createObject(node.name, parent);
  // Children are left out: they go with their top-level object when a failed load is undone, and
  // callers expect only the roots.
  if (top) created_.push_back(go);
  node.object = go;
  go->setTag(node.tag);
  go->setLayer(node.layer);
  Transform& t = go->transform();
  t.setLocalPosition(node.position);
  t.setLocalRotation(Quaternion::Euler(node.euler));
  t.setLocalScale(node.scale);
  for (ComponentNode& comp : node.components) {
    comp.component = comp.type->create(*go);
    // An unset value keeps the component's default. Data may set enabled on behaviours only, so
    // asBehaviour() is relied on to be non-null here.
    if (comp.enabled.has_value() && !*comp.enabled) comp.component->asBehaviour()->setEnabled(false);
  }
  for (auto& child : node.children) create(*child, &t, false);
  if (!node.active) go->SetActive(false);
}

void SceneLoader::applyFields(SceneNode& node) {
  for (ComponentNode& comp : node.components) {
    // Declared order, not file order: a property setter may rely on an earlier field.
    for (const FieldInfo& field : comp.type->fields) {
      for (const FieldValue& v : comp.fields) {
        // Fields are matched by address, so v.field must point into this very type's list;
        // inherited fields are copies there, and the base type's own entry would not match.
        if (v.field != &field) continue;
        try {
          field.read(*comp.component, v.value, ScopeContext(registry_, *v.scope));
        } catch (const FieldError& e) {
          // A FieldError says only what is wrong. The message gains the file, object, component
          // and field in front, and at the end where the prefab was placed, if it was.
          throw LoadError(v.scope->where(v.objectPath) + ", component " + comp.type->name + ", field \"" + field.name +
                          "\": " + e.what() + v.scope->via);
        }
      }
    }
  }
  for (auto& child : node.children) applyFields(*child);
}

}  // namespace sl

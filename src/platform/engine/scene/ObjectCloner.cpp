/*
 * Copies an object tree in two passes. The first creates the objects and components and records
 * each original with its copy; the second copies the reflected fields, using that record to
 * redirect references inside the tree. The list of copied components carries the work from one
 * pass to the other.
 */
#include "platform/engine/scene/ObjectCloner.h"

#include "platform/engine/core/ConstructionScope.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/RefPath.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/services/log/Log.h"

namespace sl {

namespace {

struct CopiedComponent {
  const Component* original;
  Component* copy;
  const TypeInfo* type;
};

GameObject* copyTree(const GameObject& original, Transform* parent, const TypeRegistry& registry,
                     ObjectRemap& remap, std::vector<CopiedComponent>& copies) {
  GameObject* go = original.world().createObject(original.name(), parent);
  remap.add(&original, go);
  // The Transform comes with the new object and the component loop skips it, so it needs its own
  // entry for references to it to be redirected.
  remap.add(&original.transform(), &go->transform());
  go->setTag(original.tag());
  go->setLayer(original.layer());
  const Transform& from = original.transform();
  go->transform().SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
  go->transform().setLocalScale(from.localScale());
  for (const Component* c : original.components()) {
    if (c == static_cast<const Component*>(&from) || c->isDestroyed()) continue;
    const TypeInfo* type = registry.typeOf(*c);
    // A component skipped here gets no remap entry, so remap() hands back the original for
    // references to it.
    if (!type || !type->create) {
      Log::error("Instantiate(\"" + original.path() + "\"): component " + typeNameOf(*c, registry) +
                 " is not a registered type and was not copied");
      continue;
    }
    Component* copy = type->create(*go);
    remap.add(c, copy);
    copies.push_back({c, copy, type});
  }
  for (int i = 0; i < from.childCount(); ++i) {
    copyTree(from.GetChild(i)->gameObject(), &go->transform(), registry, remap, copies);
  }
  if (!original.activeSelf()) go->SetActive(false);
  return go;
}

}  // namespace

GameObject* cloneObject(const GameObject& original, Transform* parent, const Vector3* position,
                        const Quaternion* rotation, const TypeRegistry& registry) {
  // Opened before the first object is created and, as the first local, closed last, so it spans
  // both passes. Awake must not run before the fields are set.
  ConstructionScope scope(original.world());
  ObjectRemap remap;
  std::vector<CopiedComponent> copies;
  GameObject* root = copyTree(original, parent, registry, remap, copies);
  root->setName(original.name() + "(Clone)");
  // `position` and `rotation` come as a pair: a position without a rotation would dereference
  // null.
  if (position) {
    root->transform().SetPositionAndRotation(*position, *rotation);
  } else if (!parent) {
    // copyTree set the local pose, which is not enough once the parent is gone: with a plain
    // parent at x = 10 and local x = 1, the copy belongs at 11.
    root->transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
  }
  // Fields last, once every copy exists to be pointed at.
  for (const CopiedComponent& c : copies) {
    for (const FieldInfo& f : c.type->fields) f.copy(*c.original, *c.copy, remap);
    // The enabled state is carried over apart from the field list, and only when it is off.
    if (const Behaviour* b = const_cast<Component*>(c.original)->asBehaviour(); b && !b->enabled()) {
      c.copy->asBehaviour()->setEnabled(false);
    }
  }
  return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return cloneObject(original, parent, nullptr, nullptr, TypeRegistry::global());
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return cloneObject(original, parent, &position, &rotation, TypeRegistry::global());
}

}  // namespace sl

/*
 * Writes the state of a World as JSON, going from objects to their components to the reflected
 * fields. Destroyed objects and components that are still listed are left out. Field values come
 * from the write functions in the registry, so what a component shows depends on what its type has
 * declared there.
 */
#include "platform/engine/scene/StateDump.h"

#include "platform/engine/core/World.h"
#include "platform/engine/scene/RefPath.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

nlohmann::json dumpObjects(const World& world) { return dumpObjects(world, TypeRegistry::global()); }

nlohmann::json dumpObjects(const World& world, const TypeRegistry& registry) {
  nlohmann::json objects = nlohmann::json::array();
  for (const GameObject* go : world.allObjects()) {
    if (!go->isDestroyed()) objects.push_back(dumpObject(*go, registry));
  }
  return objects;
}

nlohmann::json dumpObject(const GameObject& object, const TypeRegistry& registry) {
  nlohmann::json components = nlohmann::json::array();
  for (const Component* c : object.components()) {
    // The cast makes both sides Component pointers, so the Transform is recognised by identity
    // rather than by type.
    if (c == static_cast<const Component*>(&object.transform()) || c->isDestroyed()) continue;
    components.push_back(dumpComponent(*c, registry));
  }
  return {{"path", object.path()},
          {"active", object.activeInHierarchy()},
          {"tag", object.tag()},
          {"components", std::move(components)}};
}

nlohmann::json dumpComponent(const Component& component, const TypeRegistry& registry) {
  nlohmann::json fields = nlohmann::json::object();
  // A component of an unregistered type is still listed, with empty fields and its C++ name as
  // type.
  if (const TypeInfo* type = registry.typeOf(component)) {
    const WriteContext ctx{registry};
    for (const FieldInfo& f : type->fields) fields[f.name] = f.write(component, ctx);
  }
  // asBehaviour() is not const, hence the cast; the result is only read. It is null for components
  // without an enabled switch, which then show true.
  const Behaviour* b = const_cast<Component&>(component).asBehaviour();
  return {{"type", typeNameOf(component, registry)}, {"enabled", b ? b->enabled() : true}, {"fields", std::move(fields)}};
}

}  // namespace sl

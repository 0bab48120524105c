#pragma once
// Reference texts in scene data:
//   "@Canvas/CompletePanel"               an object, by path from the scene (or prefab root)
//   "@Music#AudioSource"                  a component of that object, by registered type
//   "@MenuManager#MenuManager.OnTapLevel" a method of that component (persistent calls only)
//   "@" or "@."                           the prefab root itself (prefabs only)
// Paths name objects from the root down, each step a child's name; the first child with that
// name wins, as with Transform::Find.
#include <string>
#include <string_view>

namespace sl {

class Component;
class GameObject;
class ReadContext;
class TypeRegistry;
struct TypeInfo;

struct RefText {
  std::string path;    // "Canvas/CompletePanel"; "" for the root itself
  std::string type;    // "AudioSource"; empty when the text names the object only
  std::string method;  // "OnTapLevel"; only when parsed with a method
};

// Parses a reference text; throws FieldError naming what is wrong.
RefText parseRef(std::string_view text, bool withMethod = false);

// The object at ref.path (FieldError when there is none).
GameObject& resolveObject(const RefText& ref, const ReadContext& ctx);
// The first component of `type` (or a type derived from it) on `go`, or null.
Component* findComponentOfType(const GameObject& go, const TypeInfo& type);

// "@path" and "@path#Type" of live targets, as the state dump writes them.
std::string refTextOf(const GameObject& go);
std::string refTextOf(const Component& c, const TypeRegistry& registry);
// The registered name of a component's type, or its C++ name when it is not registered.
std::string typeNameOf(const Component& c, const TypeRegistry& registry);

}  // namespace sl

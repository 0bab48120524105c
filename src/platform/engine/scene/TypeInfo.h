#pragma once
// What the registry knows about one component type: how to add it to an object, its fields
// (read from data, written to the dump, copied when cloning) and the methods data may call.
// Built by TypeBuilder<T> from the type's static reflect function.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/FieldContext.h"

namespace sl {

class Component;
class GameObject;

struct FieldInfo {
  std::string name;      // key in the data's "fields" object
  std::string typeName;  // for messages and docs: "float", "Vector3", "Ref<Text>", ...
  // Sets the field from `value`; throws FieldError when the value does not fit.
  std::function<void(Component&, const nlohmann::json& value, const ReadContext&)> read;
  // The field as data; references as "@path" / "@path#Type" / null.
  std::function<nlohmann::json(const Component&, const WriteContext&)> write;
  // Copies the field from `from` to `to` (same type), redirecting references into the copy.
  std::function<void(const Component& from, Component& to, const ObjectRemap&)> copy;
};

// The one argument a data-bound call may carry: "arg" in a persistent call.
enum class ArgKind { None, Int, Float, Bool, String };
using CallArg = std::variant<std::monostate, int, float, bool, std::string>;  // index == ArgKind
const char* toString(ArgKind kind);  // "no argument", "int", "float", "bool", "string"

struct MethodInfo {
  std::string name;              // as data names it: "OnTapLevel"
  ArgKind arg = ArgKind::None;   // the kind its argument must be
  std::function<void(Component&, const CallArg&)> invoke;  // arg holds `arg`'s alternative
};

struct TypeInfo {
  std::string name;                                   // registered name, "BoxCollider"
  std::type_index type = typeid(void);                // the C++ type
  const TypeInfo* base = nullptr;                     // registered base (fields inherited)
  std::function<Component*(GameObject&)> create;      // adds one; empty for abstract types
  std::function<bool(const Component&)> isInstance;   // the component is this type or derived
  bool isBehaviour = false;                           // has an enabled switch
  std::vector<FieldInfo> fields;                      // base fields first, in declared order
  std::vector<MethodInfo> methods;                    // base methods first

  const FieldInfo* findField(std::string_view fieldName) const;
  const MethodInfo* findMethod(std::string_view methodName) const;
  bool isA(const TypeInfo& other) const;  // this type is `other` or derives from it
};

}  // namespace sl

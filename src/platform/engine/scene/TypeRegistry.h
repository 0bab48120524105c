#pragma once
// Every component type data may name, registered explicitly at start-up (no static
// initialisers: static libraries would drop them). One registry per program,
// TypeRegistry::global(); tests may build their own.
//
//   registry.add<OnEnableAnim>("OnEnableAnim");      // runs OnEnableAnim::reflect
//   registry.add<Collider>("Collider");              // abstract: referable, not creatable
//   const TypeInfo* t = registry.find("BoxCollider");
//   const TypeInfo* d = registry.typeOf(someComponent);  // most derived registered type
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/scene/TypeInfo.h"

namespace sl {

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& global();

  // Registers T under `name`, filling its fields and methods from T::reflect (when T has one).
  // A name or type registered twice is a programming error (std::logic_error).
  template <class T>
  TypeInfo& add(std::string name);

  const TypeInfo* find(std::string_view name) const;         // null when unknown
  const TypeInfo* find(std::type_index type) const;          // exact C++ type, null if unknown
  template <class T>
  const TypeInfo* find() const { return find(std::type_index(typeid(T))); }
  const TypeInfo* typeOf(const Component& component) const;  // its dynamic type, or null
  std::vector<const TypeInfo*> types() const;                // in registration order

  // Enum names: data writes enums by name. Registered by TypeBuilder::field's name list.
  using EnumNames = std::vector<std::pair<std::string, int>>;
  void addEnum(std::type_index type, EnumNames names);
  const EnumNames* enumNames(std::type_index type) const;

 private:
  TypeInfo& insert(std::unique_ptr<TypeInfo> info);

  std::vector<std::unique_ptr<TypeInfo>> types_;                 // owned, registration order
  std::map<std::string, TypeInfo*, std::less<>> byName_;         // name -> type
  std::unordered_map<std::type_index, TypeInfo*> byType_;        // C++ type -> type
  std::unordered_map<std::type_index, EnumNames> enums_;         // enum type -> names
};

}  // namespace sl

#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

template <class T>
TypeInfo& TypeRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = std::type_index(typeid(T));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                !std::is_same_v<T, Transform>) {
    info->create = [](GameObject& go) -> Component* { return go.addComponent<T>(); };
  }
  info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  info->isBehaviour = std::is_base_of_v<Behaviour, T>;
  TypeInfo& added = insert(std::move(info));
  if constexpr (requires(TypeBuilder<T>& b) { T::reflect(b); }) {
    TypeBuilder<T> builder(added, *this);
    T::reflect(builder);
  } else {
    // A reflect found only on a base would silently leave T without fields.
    static_assert(!requires { &T::reflect; },
                  "T inherits reflect from its base: give T its own reflect(TypeBuilder<T>&) calling t.inherit<Base>()");
  }
  return added;
}

}  // namespace sl

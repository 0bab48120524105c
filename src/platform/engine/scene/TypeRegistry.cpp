/*
 * Keeps the descriptions of component types and answers lookups by name or by C++ type. insert()
 * puts each TypeInfo in an owning list and points both indexes at it, so a pointer handed out
 * stays good as more types arrive. The detail helpers refuse a repeated member name, demand that a
 * base is registered first and store enum names.
 */
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

const char* toString(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
  }
  return "?";
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
  for (const MethodInfo& m : methods) {
    if (m.name == methodName) return &m;
  }
  return nullptr;
}

// Compares addresses, not names, so both infos must come from the same registry. The walk starts
// at this type, which therefore counts as its own kind.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  // Both checks run before anything is stored, so a refused registration leaves the registry as it
  // was.
  if (byName_.count(info->name)) throw std::logic_error("component type \"" + info->name + "\" registered twice");
  if (byType_.count(info->type)) {
    throw std::logic_error("C++ type of \"" + info->name + "\" already registered as \"" + byType_[info->type]->name + "\"");
  }
  // Taken before the move below, which leaves info null.
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[raw->name] = raw;
  byType_[raw->type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// The match is exact: an unregistered class derived from a registered one gives null, not its
// base.
const TypeInfo* TypeRegistry::typeOf(const Component& component) const {
  return find(std::type_index(typeid(component)));
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

// A second list for the same enum type replaces the first.
void TypeRegistry::addEnum(std::type_index type, EnumNames names) { enums_[type] = std::move(names); }

const TypeRegistry::EnumNames* TypeRegistry::enumNames(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

namespace detail {

// Fields and methods share one set of names, so a method cannot reuse the name of a field.
void checkNewMember(const TypeInfo& info, const std::string& name) {
  if (info.findField(name) || info.findMethod(name)) {
    throw std::logic_error("\"" + name + "\" declared twice on component type \"" + info.name + "\"");
  }
}

const TypeInfo& registeredBase(const TypeRegistry& registry, std::type_index base, const TypeInfo& derived) {
  const TypeInfo* b = registry.find(base);
  if (!b) throw std::logic_error("register the base of \"" + derived.name + "\" before it");
  return *b;
}

void addEnumNames(TypeRegistry& registry, std::type_index type, std::vector<std::pair<std::string, int>> names) {
  registry.addEnum(type, std::move(names));
}

}  // namespace detail
}  // namespace sl

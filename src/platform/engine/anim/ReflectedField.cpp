#include "platform/engine/anim/ReflectedField.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {
namespace {

// Colour and vector fields write as JSON arrays; a part names one element.
int partIndex(std::string_view part) {
  if (part == "r" || part == "x") return 0;
  if (part == "g" || part == "y") return 1;
  if (part == "b" || part == "z") return 2;
  if (part == "a" || part == "w") return 3;
  return -1;
}

// Animated fields hold numbers only, so a context that resolves no references will do.
class NoReferences : public ReadContext {
 public:
  explicit NoReferences(const TypeRegistry& registry) : ReadContext(registry) {}
  GameObject* findObject(std::string_view) const override { return nullptr; }
};

float toFloat(const nlohmann::json& j) { return j.is_number() ? j.get<float>() : 0.0f; }

}  // namespace

bool resolveReflectedField(const TypeRegistry& registry, const std::string& typeName, const std::string& field,
                           GameObject& object, AnimatableField& out, std::string& error) {
  const TypeRegistry& types = registry;
  const TypeInfo* type = types.find(typeName);
  if (!type) {
    error = "unknown component type '" + typeName + "'";
    return false;
  }
  Component* component = nullptr;
  for (Component* c : object.components())
    if (type->isInstance(*c)) {
      component = c;
      break;
    }
  if (!component) {
    error = "no " + typeName + " component on '" + object.path() + "'";
    return false;
  }
  const size_t dot = field.find('.');
  const std::string name = field.substr(0, dot);
  const int part = dot == std::string::npos ? -1 : partIndex(std::string_view(field).substr(dot + 1));
  const FieldInfo* info = type->findField(name);
  if (!info) {
    error = typeName + " has no field '" + name + "'";
    return false;
  }
  const nlohmann::json now = info->write(*component, WriteContext{types});
  // Floats write as JSON doubles, ints as integers: only the former can take a blended value.
  const bool fits = dot == std::string::npos ? now.is_number_float()
                                             : part >= 0 && now.is_array() && part < static_cast<int>(now.size()) &&
                                                   now[part].is_number_float();
  if (!fits) {
    error = typeName + "." + field + " is not " +
            (dot == std::string::npos ? std::string("a number") : "a part (r g b a / x y z w) of a colour or vector") +
            " (the field holds " + describeJson(now) + ")";
    return false;
  }
  try {
    info->read(*component, now, NoReferences(registry));  // its own form must read back
  } catch (const FieldError& e) {
    error = typeName + "." + field + " cannot be set from data: " + e.what();
    return false;
  }
  out.component = component;
  out.get = [info, part, registry = &registry](Component& c) {
    const nlohmann::json j = info->write(c, WriteContext{*registry});
    return toFloat(part < 0 ? j : j[part]);
  };
  out.set = [info, part, registry = &registry](Component& c, float v) {
    nlohmann::json j = part < 0 ? nlohmann::json(v) : info->write(c, WriteContext{*registry});
    if (part >= 0) j[part] = v;
    try {
      info->read(c, j, NoReferences(*registry));
    } catch (const FieldError&) {
      // resolve() read this field's own form back, so only an odd setter can refuse; skip it.
    }
  };
  return true;
}

}  // namespace sl

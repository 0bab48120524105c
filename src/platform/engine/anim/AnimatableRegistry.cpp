/*
 * Turns a type name and field text into a getter and setter bound to one component of an object.
 * Registered entries are looked up first, and the fallback handles pairs that have none.
 */
#include "platform/engine/anim/AnimatableRegistry.h"

#include "platform/engine/core/GameObject.h"

namespace sl {

AnimatableRegistry& AnimatableRegistry::global() {
  static AnimatableRegistry instance;
  return instance;
}

const AnimatableRegistry::Entry* AnimatableRegistry::find(std::string_view typeName, std::string_view field) const {
  auto it = entries_.find(std::pair<std::string, std::string>(typeName, field));
  return it == entries_.end() ? nullptr : &it->second;
}

bool AnimatableRegistry::resolve(const std::string& typeName, const std::string& field, GameObject& object,
                                 AnimatableField& out, std::string& error) const {
  // A registered pair settles the matter: the first matching component wins, and if none matches
  // this fails without trying the fallback.
  if (const Entry* e = find(typeName, field)) {
    for (Component* c : object.components())
      if (e->matches(c)) {
        out = {c, e->get, e->set};
        return true;
      }
    error = "no " + typeName + " component on '" + object.path() + "'";
    return false;
  }
  if (fallback_) return fallback_(typeName, field, object, out, error);
  error = "no animatable field '" + field + "' of '" + typeName + "'";
  return false;
}

}  // namespace sl

#pragma once
// Component fields that clips may drive, by type name and field text ("Image" + "color.a").
// A module may register the fields of its components with a typed getter and setter, so sampling
// costs a function call:
//
//   AnimatableRegistry::global().add<CanvasGroup>("CanvasGroup", "alpha",
//       [](const CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; });
//
// Anything not registered here is reached through the component's reflected field instead (a
// float field, or one part r/g/b/a of a colour or x/y/z/w of a vector), through its JSON form.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/core/Component.h"

namespace sl {

class GameObject;

// A resolved animatable field on one component.
struct AnimatableField {
  Component* component = nullptr;                // the component holding the field
  std::function<float(Component&)> get;          // reads the value
  std::function<void(Component&, float)> set;    // writes it
};

class AnimatableRegistry {
 public:
  struct Entry {
    ComponentMatcher matches = nullptr;            // is a component of the registered type
    std::function<float(Component&)> get;          // reads the field (component already matched)
    std::function<void(Component&, float)> set;    // writes it
  };

  static AnimatableRegistry& global();

  template <class T, class Get, class Set>
  void add(const std::string& typeName, const std::string& field, Get get, Set set) {
    Entry e;
    e.matches = &componentIs<T>;
    e.get = [get](Component& c) { return static_cast<float>(get(static_cast<const T&>(dynamic_cast<T&>(c)))); };
    e.set = [set](Component& c, float v) { set(dynamic_cast<T&>(c), v); };
    entries_[{typeName, field}] = std::move(e);
  }

  const Entry* find(std::string_view typeName, std::string_view field) const;

  // Finds `typeName`'s component on `object` and its animatable `field`: first among the entries
  // above, then through the fallback. False with `error` saying what is missing.
  bool resolve(const std::string& typeName, const std::string& field, GameObject& object, AnimatableField& out,
               std::string& error) const;

  // The second way to a field; registerAnimTypes installs one that reads reflected fields.
  using Fallback = std::function<bool(const std::string& typeName, const std::string& field, GameObject& object,
                                      AnimatableField& out, std::string& error)>;
  void setFallback(Fallback fallback) { fallback_ = std::move(fallback); }

 private:
  std::map<std::pair<std::string, std::string>, Entry, std::less<>> entries_;
  Fallback fallback_;  // empty until registerAnimTypes
};

}  // namespace sl

#pragma once
// Component: anything attached to a GameObject (Transform, colliders, scripted Behaviours).
// Components are created only through GameObject::addComponent<T>() and destroyed through
// World::Destroy; their memory belongs to the GameObject.
//
//   auto* body = getComponent<Rigidbody>();            // on the same GameObject
//   auto* wheel = getComponentInChildren<WheelCollider>();
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/TypeTestCache.h"

namespace sl {

class GameObject;
class Transform;
class Behaviour;
class Component;

// A type test used by the component searches, so that they can live in .cpp files. The answer is
// dynamic_cast's, remembered per dynamic type (TypeTestCache).
using ComponentMatcher = bool (*)(const Component*);

template <class T>
bool componentIs(const Component* c);  // defined below, once Component is complete

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  const std::string& name() const;  // the GameObject's name
  const std::string& tag() const;   // the GameObject's tag
  bool compareTag(std::string_view tag) const;
  virtual Behaviour* asBehaviour() { return nullptr; }  // cheap type test for the frame loop

  // Shortcuts to the same searches on the GameObject.
  template <class T>
  T* getComponent() const {
    return static_cast<T*>(findOnObject(&componentIs<T>));
  }
  template <class T>
  std::vector<T*> getComponents() const {
    return cast<T>(findAllOnObject(&componentIs<T>));
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(findInChildren(&componentIs<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    return cast<T>(findAllInChildren(&componentIs<T>, includeInactive));
  }
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    return static_cast<T*>(findInParent(&componentIs<T>, includeInactive));
  }

 protected:
  Component() = default;

 private:
  friend class World;
  friend class GameObject;
  template <class T>
  static std::vector<T*> cast(const std::vector<Component*>& found) {
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }
  Component* findOnObject(ComponentMatcher m) const;
  std::vector<Component*> findAllOnObject(ComponentMatcher m) const;
  Component* findInChildren(ComponentMatcher m, bool includeInactive) const;
  std::vector<Component*> findAllInChildren(ComponentMatcher m, bool includeInactive) const;
  Component* findInParent(ComponentMatcher m, bool includeInactive) const;

  GameObject* gameObject_ = nullptr;  // owner, set on attach, never null afterwards
  Transform* transform_ = nullptr;    // the owner's Transform, cached for transform()
};

template <class T>
bool componentIs(const Component* c) {
  if (!c) return false;
  return typeTestCache<T>.test(typeid(*c), [c] { return dynamic_cast<const T*>(c) != nullptr; });
}

}  // namespace sl

// Behaviour is part of the component vocabulary; including this header brings it along.
#include "platform/engine/core/Behaviour.h"

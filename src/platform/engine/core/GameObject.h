#pragma once
// A scene object: a name, a tag, a layer, an active switch, one Transform (always the first
// component) and the components added to it. Created by World::createObject, destroyed by
// World::Destroy; its memory belongs to the World.
//
//   GameObject* cam = world.createObject("Main Camera");
//   auto* follow = cam->addComponent<CameraFollow>();   // Awake and OnEnable run here
//   cam->SetActive(false);                              // OnDisable on its behaviours
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"

namespace sl {

class Transform;

class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }  // "Untagged" unless set
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }  // 0 "Default", 2 "Ignore Raycast", ...
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }  // self and every parent active
  void SetActive(bool active);  // runs Awake/OnEnable or OnDisable below this object

  Transform& transform() const { return *transform_; }
  std::string path() const;  // names from the root, "Canvas/HUD/TimerTxt"
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }  // survives scene loads

  // Adds a new T (default-constructed). Its Awake and OnEnable run now when this object is
  // active and no ConstructionScope is open. A second Transform is refused (the existing one
  // is returned).
  template <class T>
  T* addComponent() {
    static_assert(std::is_base_of_v<Component, T>, "addComponent takes a Component type");
    if constexpr (std::is_same_v<T, Transform>) {
      refuseSecondTransform();
      return transform_;
    } else {
      T* c = new T();
      if constexpr (std::is_base_of_v<Behaviour, T>) c->frameCallbacks_ = frameCallbacksOf<T>();
      attach(std::unique_ptr<Component>(c));
      return c;
    }
  }
  // Attaches an already built component (type known only at run time, e.g. from a factory).
  Component* addComponent(std::unique_ptr<Component> component);

  template <class T>
  T* getComponent() const {
    return static_cast<T*>(findComponent(&componentIs<T>));
  }
  template <class T>
  std::vector<T*> getComponents() const {
    return Component::cast<T>(findComponents(&componentIs<T>));
  }
  // This object first, then its children depth-first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(findInChildren(&componentIs<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    return Component::cast<T>(findAllInChildren(&componentIs<T>, includeInactive));
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    return static_cast<T*>(findInParent(&componentIs<T>, includeInactive));
  }
  const std::vector<Component*>& components() const { return components_; }  // Transform first

  // Non-template searches behind the templates above.
  Component* findComponent(ComponentMatcher m) const;
  std::vector<Component*> findComponents(ComponentMatcher m) const;
  Component* findInChildren(ComponentMatcher m, bool includeInactive) const;
  std::vector<Component*> findAllInChildren(ComponentMatcher m, bool includeInactive) const;
  Component* findInParent(ComponentMatcher m, bool includeInactive) const;

 private:
  friend class World;
  friend class Lifecycle;
  friend class Transform;
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  void attach(std::unique_ptr<Component> component);
  void refuseSecondTransform() const;

  std::string name_;                     // display and lookup name, need not be unique
  std::string tag_ = "Untagged";         // lookup tag ("Player", "Finish", ...)
  int layer_ = 0;                        // physics/render layer, 0..31
  bool activeSelf_ = true;               // own switch
  bool activeInHierarchy_ = true;        // activeSelf_ of this and every parent, kept current
  bool dontDestroyOnLoad_ = false;       // kept across scene loads (set on roots)
  bool removing_ = false;                // its removal callbacks have run or are running
  Transform* transform_ = nullptr;       // components_[0], never null after creation
  std::vector<Component*> components_;   // owned, in order of adding; Transform first
};

}  // namespace sl

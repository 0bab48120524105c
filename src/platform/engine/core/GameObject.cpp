/*
 * Implements the active switch, component ownership and component searches of a scene object. The
 * searches share one kind of test, a ComponentMatcher: findComponent() and findComponents() look
 * at a single object, and the child and parent searches repeat them along the Transform tree.
 * Attaching, and the work that follows an active change, are handed to the World, so an object
 * must already belong to one before either is used.
 */
#include "platform/engine/core/GameObject.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {
bool visible(const GameObject& go, bool includeInactive) { return includeInactive || go.activeInHierarchy(); }

// An inactive object ends the search for its whole branch: its descendants are inactive in the
// hierarchy too, so none of them could match.
Component* searchDown(const GameObject& go, ComponentMatcher m, bool includeInactive) {
  if (!visible(go, includeInactive)) return nullptr;
  if (Component* c = go.findComponent(m)) return c;
  const Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (Component* c = searchDown(t.GetChild(i)->gameObject(), m, includeInactive)) return c;
  return nullptr;
}

void collectDown(const GameObject& go, ComponentMatcher m, bool includeInactive, std::vector<Component*>& out) {
  if (!visible(go, includeInactive)) return;
  for (Component* c : go.findComponents(m)) out.push_back(c);
  const Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) collectDown(t.GetChild(i)->gameObject(), m, includeInactive, out);
}
}  // namespace

GameObject::~GameObject() {
  for (Component* c : components_) delete c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || isRemoved()) return;
  activeSelf_ = active;
  transform_->touchTree();
  world().hierarchyChanged(*this);
}

std::string GameObject::path() const {
  std::string p = name_;
  // For TimerTxt under Canvas/HUD, p grows from "TimerTxt" to "HUD/TimerTxt" to
  // "Canvas/HUD/TimerTxt".
  for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  // The passed Transform is freed when the parameter goes out of scope; the caller gets the
  // existing one, so the result may differ from what was passed in.
  if (dynamic_cast<Transform*>(component.get())) {
    refuseSecondTransform();
    return transform_;
  }
  Component* c = component.get();
  attach(std::move(component));
  return c;
}

void GameObject::attach(std::unique_ptr<Component> component) { world().attach(*this, std::move(component)); }

void GameObject::refuseSecondTransform() const {
  Log::error("addComponent<Transform> on \"" + path() + "\": an object has exactly one Transform");
}

Component* GameObject::findComponent(ComponentMatcher m) const {
  for (Component* c : components_)
    if (!c->isRemoved() && m(c)) return c;
  return nullptr;
}

std::vector<Component*> GameObject::findComponents(ComponentMatcher m) const {
  std::vector<Component*> out;
  for (Component* c : components_)
    if (!c->isRemoved() && m(c)) out.push_back(c);
  return out;
}

Component* GameObject::findInChildren(ComponentMatcher m, bool includeInactive) const {
  return searchDown(*this, m, includeInactive);
}

std::vector<Component*> GameObject::findAllInChildren(ComponentMatcher m, bool includeInactive) const {
  std::vector<Component*> out;
  collectDown(*this, m, includeInactive, out);
  return out;
}

Component* GameObject::findInParent(ComponentMatcher m, bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    // Goes on upwards rather than stopping: an inactive object can still have an active parent.
    if (!visible(go, includeInactive)) continue;
    if (Component* c = go.findComponent(m)) return c;
  }
  return nullptr;
}

}  // namespace sl

/*
 * Passes name, tag and search requests on to the owning GameObject, so a component and its object
 * give the same answers. The header's templates hand in componentIs<T> as a plain function pointer
 * and static_cast what comes back, relying on the matcher having accepted it. gameObject_ is null
 * until attach, so none of these may be called before then.
 */
#include "platform/engine/core/Component.h"

#include "platform/engine/core/GameObject.h"

namespace sl {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::compareTag(std::string_view tag) const { return gameObject_->compareTag(tag); }

Component* Component::findOnObject(ComponentMatcher m) const { return gameObject_->findComponent(m); }
std::vector<Component*> Component::findAllOnObject(ComponentMatcher m) const {
  return gameObject_->findComponents(m);
}
Component* Component::findInChildren(ComponentMatcher m, bool includeInactive) const {
  return gameObject_->findInChildren(m, includeInactive);
}
std::vector<Component*> Component::findAllInChildren(ComponentMatcher m, bool includeInactive) const {
  return gameObject_->findAllInChildren(m, includeInactive);
}
Component* Component::findInParent(ComponentMatcher m, bool includeInactive) const {
  return gameObject_->findInParent(m, includeInactive);
}

}  // namespace sl

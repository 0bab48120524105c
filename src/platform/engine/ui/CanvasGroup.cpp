#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& t) {
  t.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

bool CanvasGroup::allowsInteraction(const Component& c) {
  // Buttons ask every frame (their tint), so the components are read in place, not collected.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const Component* part : t->gameObject().components()) {
      if (part->isRemoved() || !componentIs<CanvasGroup>(part)) continue;
      const auto* g = static_cast<const CanvasGroup*>(part);
      if (g->isActiveAndEnabled() && !g->interactable) return false;
    }
  return true;
}

}  // namespace sl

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
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>())
      if (g->isActiveAndEnabled() && !g->interactable) return false;
  return true;
}

}  // namespace sl

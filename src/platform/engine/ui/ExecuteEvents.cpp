/*
 * Decides whether a component may receive events; ExecuteHierarchy skips objects without a
 * counting handler.
 */
#include "platform/engine/ui/ExecuteEvents.h"

namespace sl {

bool ExecuteEvents::counts(Component& c) {
  if (c.isDestroyed()) return false;
  if (Behaviour* b = c.asBehaviour()) return b->isActiveAndEnabled();
  return c.gameObject().activeInHierarchy();
}

}  // namespace sl

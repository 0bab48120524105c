#include "cycle/rider/riderHull.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void riderHull::FixedUpdate() {
  const bool present = !riderBody || riderBody->activeInHierarchy();
  // The object's own list, not a copy each step: switching a collider adds or removes none.
  for (Component* c : gameObject().components()) {
    if (!componentIs<Collider>(c)) continue;
    auto* collider = static_cast<Collider*>(c);
    if (collider->enabled() != present) collider->setEnabled(present);
  }
}

void riderHull::reflect(TypeBuilder<riderHull>& t) { t.field("riderBody", &riderHull::riderBody); }

}  // namespace sl

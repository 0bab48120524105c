#include "cycle/rider/riderHull.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void riderHull::FixedUpdate() {
  const bool present = !riderBody || riderBody->activeInHierarchy();
  for (Collider* c : gameObject().getComponents<Collider>())
    if (c->enabled() != present) c->setEnabled(present);
}

void riderHull::reflect(TypeBuilder<riderHull>& t) { t.field("riderBody", &riderHull::riderBody); }

}  // namespace sl

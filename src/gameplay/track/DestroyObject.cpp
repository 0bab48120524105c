/*
 * Schedules the removal of its own object at start and sets the speed of one animation state.
 */
#include "gameplay/track/DestroyObject.h"

#include "platform/engine/anim/Animation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void DestroyObject::Start() {
  anim = getComponent<Animation>();
  if (Animation* a = anim.get()) (*a)["deer_died"].speed = animationSpeed;
  // Scheduled even when no clip player was found, so the object goes either way.
  World::current()->Destroy(&gameObject(), kLifetime);
}

void DestroyObject::reflect(TypeBuilder<DestroyObject>& t) {
  t.field("anim", &DestroyObject::anim).field("animationSpeed", &DestroyObject::animationSpeed);
}

}  // namespace sl

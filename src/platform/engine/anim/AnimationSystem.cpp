#include "platform/engine/anim/AnimationSystem.h"

#include "platform/engine/anim/Animation.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"

namespace sl {

void AnimationSystem::animate(World& world, float dt) {
  const float unscaled = Time::unscaledDeltaTime();
  world.FindObjectsOfType(animators_);
  for (Animator* a : animators_)
    if (a->isActiveAndEnabled() && !a->isDestroyed()) a->evaluate(dt, unscaled);
  world.FindObjectsOfType(animations_);
  for (Animation* a : animations_)
    if (a->isActiveAndEnabled() && !a->isDestroyed()) a->evaluate(dt);
  // A callback may destroy or disable an animator further down the list; each checks itself.
  for (Animator* a : animators_)
    if (a->isActiveAndEnabled() && !a->isDestroyed()) a->runIKPass();
}

}  // namespace sl

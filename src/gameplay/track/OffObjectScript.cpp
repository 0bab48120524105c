/*
 * Switches another object's animation component after a delay, through a coroutine started on each
 * activation.
 */
#include "gameplay/track/OffObjectScript.h"

#include "platform/engine/anim/Animation.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/services/log/Log.h"

namespace sl {

void OffObjectScript::OnEnable() { StartCoroutine(SwitchLater()); }

Coroutine OffObjectScript::SwitchLater() {
  co_await WaitForSeconds{time};
  // Read after the wait, as is off, so changes made meanwhile count; time was read when the wait
  // began.
  GameObject* target = ObjectName.get();
  Behaviour* controller = nullptr;
  if (target) controller = target->getComponent<Animator>();
  // Animation is tried only when there is no Animator, so an object with both has just its
  // Animator switched.
  if (target && !controller) controller = target->getComponent<Animation>();
  if (!controller) {
    componentWarning(*this, "{}",
                     target ? "\"" + target->path() + "\" has no Animator" : std::string("ObjectName is unset or destroyed"));
    co_return;
  }
  controller->setEnabled(!off);
}

void OffObjectScript::reflect(TypeBuilder<OffObjectScript>& t) {
  t.field("time", &OffObjectScript::time).field("ObjectName", &OffObjectScript::ObjectName).field("off", &OffObjectScript::off);
}

}  // namespace sl

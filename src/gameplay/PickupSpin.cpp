/*
 * Spins an object at a rate independent of frame rate: 180 over 0.02 s gives 3.6 degrees.
 */
#include "gameplay/PickupSpin.h"

#include "gameplay/GameManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void PickupSpin::Update() {
  // Without an active manager nothing counts as paused and the spin continues.
  if (const GameManager* manager = GameManager::instance.get(); manager && manager->paused()) return;
  transform().Rotate(Vector3::up, speed * Time::deltaTime(), Space::World);
}

void PickupSpin::reflect(TypeBuilder<PickupSpin>& t) { t.field("speed", &PickupSpin::speed); }

}  // namespace sl

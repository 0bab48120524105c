#pragma once
// PickupSpin: turns a pickup's looks about the world's up axis while the ride goes on (coins,
// time pickups), so their faces flash as they turn to the sun. It holds still while the game is
// paused: the pause freezes the cycle but not game time, and a coin turning behind the pause
// panel would have every frame drawn again (a still screen is otherwise not redrawn, see
// docs/design/render.md).
#include "platform/engine/core/Behaviour.h"

namespace sl {

template <class T>
class TypeBuilder;

class PickupSpin : public Behaviour {
 public:
  float speed = 180;  // degrees per second of game time

  void Update() override;

  static void reflect(TypeBuilder<PickupSpin>& t);
};

}  // namespace sl

#pragma once
// OnEnableAnim: spins its object about its own axes at a constant rate while active (coins,
// time pickups, signs). Each flagged axis turns by speed x the frame's scaled time: X first,
// then Y, then Z.
#include "platform/engine/core/Behaviour.h"

namespace sl {

template <class T>
class TypeBuilder;

class OnEnableAnim : public Behaviour {
 public:
  bool x = false;    // spin about the object's own X axis
  bool y = false;    // spin about its own Y axis
  bool z = false;    // spin about its own Z axis
  float speed = 5;   // degrees per second

  void Update() override;

  static void reflect(TypeBuilder<OnEnableAnim>& t);
};

}  // namespace sl

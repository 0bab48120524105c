#pragma once
// controlHub: the rider's input record on "gameScenario". Input sources (keyboardControls,
// mobileControls, the rider bot) write it; the bicycle, the stunts, the rider animation and the
// cameras read it. It has no behaviour of its own, so an input source can be swapped without
// the simulation noticing.
#include "platform/engine/core/Component.h"

namespace sl {

template <class T>
class TypeBuilder;

class controlHub : public Component {
 public:
  float Vertical = 0;             // -1..1: above 0 pedal (above 0.9 full pedal), below 0 front brake
  float Horizontal = 0;           // -1..1: steering, negative is left
  float VerticalMassShift = 0;    // -1..1: rider's fore-aft lean
  float HorizontalMassShift = 0;  // -1..1: rider's sideways lean
  bool rearBrakeOn = false;       // rear brake held
  bool restartBike = false;       // restart request; the bicycle acts on it every step while set
  bool fullRestartBike = false;   // with restartBike: restart at the fixed start point
  bool reverse = false;           // one-shot request to toggle reverse; cleared when honoured

  // Back to rest: every value 0, every flag false.
  void clear();

  static void reflect(TypeBuilder<controlHub>& t);
};

}  // namespace sl

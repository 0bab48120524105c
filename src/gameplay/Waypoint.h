#pragma once
// Waypoint: one point of a level's riding line, for the rider bot. A level's "Waypoints" object
// lists them as its children in riding order; the game rules never read them. The hints say how
// to arrive here: a speed to hold (0: ride as fast as is safe), brake before it, or take it at
// full pedal (a jump needs the run-up).
#include "platform/engine/core/Behaviour.h"

namespace sl {

template <class T>
class TypeBuilder;

class Waypoint : public Behaviour {
 public:
  float targetSpeed = 0;   // km/h to ride at when passing; 0 means no limit
  bool brake = false;      // slow down hard before reaching it (a narrow bridge, a sharp turn)
  bool fullPedal = false;  // arrive at full pedal (the run-up of a jump)
  float radius = 3;        // metres from the point that count as reaching it

  static void reflect(TypeBuilder<Waypoint>& t);
};

}  // namespace sl

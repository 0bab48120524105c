/*
 * Resets the input record and registers its fields by name. A field added to the record needs a
 * line in both methods: callers such as the rider bot rely on clear() leaving no old input behind.
 */
#include "cycle/controlHub.h"

#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void controlHub::clear() {
  Vertical = 0;
  Horizontal = 0;
  VerticalMassShift = 0;
  HorizontalMassShift = 0;
  rearBrakeOn = false;
  restartBike = false;
  fullRestartBike = false;
  reverse = false;
}

void controlHub::reflect(TypeBuilder<controlHub>& t) {
  t.field("Vertical", &controlHub::Vertical)
      .field("Horizontal", &controlHub::Horizontal)
      .field("VerticalMassShift", &controlHub::VerticalMassShift)
      .field("HorizontalMassShift", &controlHub::HorizontalMassShift)
      .field("rearBrakeOn", &controlHub::rearBrakeOn)
      .field("restartBike", &controlHub::restartBike)
      .field("fullRestartBike", &controlHub::fullRestartBike)
      .field("reverse", &controlHub::reverse);
}

}  // namespace sl

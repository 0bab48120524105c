/*
 * Ties the type names of the cycle's components, its on-screen controls, rider and bot to their
 * C++ classes in the registry it is given. registerAllTypes calls it among the other modules and
 * keeps it from running twice on a registry that is already filled.
 */
#include "cycle/RegisterCycle.h"

#include "cycle/RestartHighlight.h"
#include "cycle/bot/RiderBot.h"
#include "cycle/controlHub.h"
#include "cycle/KeyButton.h"
#include "cycle/KeyHint.h"
#include "cycle/keyboardControls.h"
#include "cycle/mobileControls.h"
#include "cycle/TireGripHandler.h"
#include "cycle/bicycle_code.h"
#include "cycle/bike_sound.h"
#include "cycle/camSwitcher.h"
#include "cycle/rear_suspensionAmmo.h"
#include "cycle/biker_logic_rigmo.h"
#include "cycle/pedalControls.h"
#include "cycle/rider/riderHull.h"
#include "cycle/rider/riderSway.h"
#include "cycle/skidMarks.h"
#include "cycle/skidMarksDestroy.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

// One line per component type; keep them grouped by the file that defines them.
void registerCycleTypes(TypeRegistry& registry) {
  // The string is independent of the C++ identifier: a class can be renamed freely as long as its
  // string stays, while a changed string breaks the scene data that uses it.
  registry.add<controlHub>("controlHub");
  registry.add<keyboardControls>("keyboardControls");
  registry.add<mobileControls>("mobileControls");
  registry.add<RestartHighlight>("RestartHighlight");
  // Scene data writes this one as {"type": "KeyButton"}, so the text has to match that spelling.
  registry.add<KeyButton>("KeyButton");
  registry.add<KeyHint>("KeyHint");
  registry.add<RiderBot>("RiderBot");
  registry.add<TireGripHandler>("TireGripHandler");
  registry.add<bike_sound>("bike_sound");
  registry.add<skidMarks>("skidMarks");
  registry.add<skidMarksDestroy>("skidMarksDestroy");
  registry.add<rear_suspensionAmmo>("rear_suspensionAmmo");
  registry.add<camSwitcher>("camSwitcher");
  registry.add<bicycle_code>("bicycle_code");
  registry.add<pedalControls>("pedalControls");
  registry.add<biker_logic_rigmo>("biker_logic_rigmo");
  registry.add<riderSway>("riderSway");
  registry.add<riderHull>("riderHull");
}

}  // namespace sl

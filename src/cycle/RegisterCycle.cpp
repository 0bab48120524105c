#include "cycle/RegisterCycle.h"

#include "cycle/controlHub.h"
#include "cycle/keyboardControls.h"
#include "cycle/mobileControls.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

// One line per component type; keep them grouped by the file that defines them.
void registerCycleTypes(TypeRegistry& registry) {
  registry.add<controlHub>("controlHub");
  registry.add<keyboardControls>("keyboardControls");
  registry.add<mobileControls>("mobileControls");
}

}  // namespace sl

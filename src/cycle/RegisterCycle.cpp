#include "cycle/RegisterCycle.h"

#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

// One line per component type; keep them grouped by the file that defines them.
void registerCycleTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace sl

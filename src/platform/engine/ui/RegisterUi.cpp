#include "platform/engine/ui/RegisterUi.h"

#include "platform/engine/scene/TypeRegistry.h"
#include "platform/engine/ui/Button.h"

namespace sl {

void registerUiTypes(TypeRegistry& registry) { registry.add<Button>("Button"); }

}  // namespace sl

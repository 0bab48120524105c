/*
 * Registers Transform by name unless the registry already has it, so repeated calls add nothing.
 */
#include "platform/engine/scene/RegisterScene.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

void registerSceneTypes(TypeRegistry& registry) {
  if (!registry.find<Transform>()) registry.add<Transform>("Transform");
}

}  // namespace sl

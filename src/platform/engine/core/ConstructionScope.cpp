/*
 * Opens a lifecycle scope on construction and closes it on destruction, also when an exception
 * unwinds the block.
 */
#include "platform/engine/core/ConstructionScope.h"

#include "platform/engine/core/World.h"

namespace sl {

ConstructionScope::ConstructionScope(World& world) : world_(world) { world_.lifecycle().openScope(); }

ConstructionScope::~ConstructionScope() { world_.lifecycle().closeScope(); }

}  // namespace sl

#pragma once
// Clip curves on component fields nobody registered with AnimatableRegistry go through the
// component's reflected field: its JSON form is read, one number (or one element of a colour or
// vector array) changed, and the result read back in. Slower than a typed entry, but any float,
// Color or Vector field of any registered component type can be animated without extra code.
#include <string>

#include "platform/engine/anim/AnimatableRegistry.h"

namespace sl {

class TypeRegistry;

// `typeName` from `registry`, its component on `object`, and `field` ("alpha", "color.a").
bool resolveReflectedField(const TypeRegistry& registry, const std::string& typeName, const std::string& field,
                           GameObject& object, AnimatableField& out, std::string& error);

}  // namespace sl

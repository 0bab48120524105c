#pragma once
// Copies of scene objects made at run time (a rag doll from its template, a skid mark from its
// decal): the object and everything below it, each component with its reflected fields.
// References that point into the copied tree are redirected to the copies; references to
// anything outside stay as they are. The copy's root is named "<name>(Clone)". Awake and
// OnEnable run (for the active ones) before the call returns, with every field already set.
//
//   GameObject* doll = Instantiate(*ragDoll, hips.position(), hips.rotation());
//   doll->name() == "char_ragDoll(Clone)"
//
// Only registered component types can be copied; another one is left out with an error line.
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace sl {

class GameObject;
class Transform;
class TypeRegistry;

// Without a parent the copy keeps the original's world pose; under `parent` it keeps the
// original's local pose, relative to the new parent.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// The copy placed at a world pose.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* cloneObject(const GameObject& original, Transform* parent, const Vector3* position,
                        const Quaternion* rotation, const TypeRegistry& registry);

}  // namespace sl

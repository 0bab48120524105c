#pragma once
// Conversions between our maths types and Bullet's. Internal to the physics server: components
// never include this. Both sides use the same numbers (no handedness flip: physics does not care).
#include "platform/engine/physics/PhysicsTypes.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace sl {

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline Vector3 toSl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion toSl(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Pose toSl(const btTransform& t) { return {toSl(t.getOrigin()), toSl(t.getRotation())}; }

}  // namespace sl

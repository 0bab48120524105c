/*
 * The vector operations that need a guard or a helper: near-zero lengths are caught before a
 * division can yield infinities, and Lerp is LerpUnclamped with t clamped first.
 */
#include "platform/engine/math/Vector4.h"

#include "platform/engine/math/Mathf.h"

namespace sl {

Vector4 Vector4::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : zero;
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::Project(const Vector4& a, const Vector4& onNormal) {
  const float sqr = onNormal.sqrMagnitude();
  // 1e-15 is a squared length, so normals shorter than about 3e-8 project to zero instead of
  // dividing by almost nothing.
  if (sqr < 1e-15f) return zero;
  return onNormal * (Dot(a, onNormal) / sqr);
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
  const Vector4 d = target - current;
  const float sqr = d.sqrMagnitude();
  // The zero test also covers a negative delta, which would otherwise divide by zero below. From x
  // = 0 to x = 3, delta 1 gives 1 and delta -1 steps away to -1.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

}  // namespace sl

/*
 * Computes the 2D operations that need a root, an angle or a scalar helper from Mathf. The clamped
 * Lerp and SignedAngle build on LerpUnclamped and Angle, so a change to either base shows in both.
 */
#include "platform/engine/math/Vector2.h"

#include "platform/engine/math/Mathf.h"

namespace sl {

// The cutoff keeps a tiny length out of the division: (3, 4) has length 5 and gives (0.6, 0.8).
Vector2 Vector2::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : zero;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  // Squares are compared so that a vector within the limit costs no root. (3, 4) limited to 2 has
  // 25 > 4 and is scaled by 2 / 5.
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  // atan2 of cross and dot stays accurate for tiny and near-opposite angles, unlike acos.
  const double cross = static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x;
  const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y;
  if (cross == 0.0 && dot == 0.0) return 0.0f;
  return static_cast<float>(std::fabs(std::atan2(cross, dot)) * (180.0 / 3.14159265358979323846));
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  // The cross product supplies the side: from up to left it is 0 * 0 - 1 * -1 = 1, giving +90.
  const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
  return Angle(from, to) * sign;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 d = target - current;
  const float sqr = d.sqrMagnitude();
  // Coincident points are tested separately because a negative step, which moves away from target,
  // skips the second test and would then divide by zero.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

}  // namespace sl

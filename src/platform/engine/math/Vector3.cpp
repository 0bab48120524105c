/*
 * Implements measuring, projecting and stepping for 3D vectors, with no state kept between calls.
 * Angle supplies the size of the turn to SignedAngle, SlerpUnclamped and RotateTowards, and
 * RotateTowards hands its direction to SlerpUnclamped. Angle returns degrees, so the two turning
 * functions convert to radians before using it. SmoothDamp carries its motion from one call to the
 * next in the caller's currentVelocity.
 */
#include "platform/engine/math/Vector3.h"

#include "platform/engine/math/Mathf.h"

namespace sl {

namespace {
// Kept in double so that Angle rounds to float only once, at its final cast.
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::Normalize(const Vector3& v) {
  const float m = v.magnitude();
  return m > 1e-5f ? v / m : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  // An infinite maxLength also returns here, which lets SmoothDamp run with an unlimited speed.
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  // atan2(|a x b|, a . b) in double: exact for tiny angles and for nearly opposite vectors,
  // where acos of a rounded cosine loses half its digits.
  const double ax = from.x, ay = from.y, az = from.z, bx = to.x, by = to.y, bz = to.z;
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
  const double dot = ax * bx + ay * by + az * bz;
  if (cross == 0.0 && dot == 0.0) return 0.0f;  // a zero vector has no direction
  return static_cast<float>(std::atan2(cross, dot) * kRad2Deg);
}

// Only the sign of the dot product is used, so axis need not be unit length. For forward to right
// about up, the cross product is (0, 1, 0) and the result +90.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  // Dividing by the squared length lets onNormal have other than unit length: (3, 4, 0) onto (2,
  // 0, 0) scales it by 6 / 4 and gives (3, 0, 0).
  const float sqr = Dot(onNormal, onNormal);
  if (sqr < 1e-15f) return zero;
  return onNormal * (Dot(v, onNormal) / sqr);
}

// A normal too short for Project yields a zero projection, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

// inNormal must be unit length, as it enters the product twice and is not normalised here. (1, -1,
// 0) against up has dot -1 and becomes (1, 1, 0).
Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
  return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 d = target - current;
  const float sqr = d.sqrMagnitude();
  // The zero test stands apart because a negative step, which moves away, bypasses the distance
  // test and would reach the division.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  // Direction turns along the great circle, length interpolates linearly.
  const float la = a.magnitude(), lb = b.magnitude();
  // A vector this short has no usable direction to turn, so the blend is a straight line.
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  const Vector3 na = a / la, nb = b / lb;
  const float angle = Angle(na, nb) * Mathf::Deg2Rad;
  const float length = la + (lb - la) * t;
  // Nearly parallel directions give a cross product too small to serve as an axis; a normalised
  // straight blend is indistinguishable at this angle.
  if (angle < 1e-5f) return LerpUnclamped(na, nb, t).normalized() * length;
  Vector3 axis = Cross(na, nb);
  // Small angles have already returned, so a tiny cross product here means nearly 180 degrees. The
  // 0.9 test avoids crossing na with an axis it almost lies along.
  if (axis.sqrMagnitude() < 1e-12f) {
    // Opposite directions: any perpendicular axis is a shortest way round.
    axis = Cross(na, std::fabs(na.x) < 0.9f ? right : up);
  }
  // The cross product of two unit vectors has the sine of their angle as its length, while the
  // rotation formula needs a unit axis.
  axis.Normalize();
  // Rodrigues' rotation of na about axis by angle * t.
  const float th = angle * t, c = std::cos(th), s = std::sin(th);
  const Vector3 dir = na * c + Cross(axis, na) * s + axis * (Dot(axis, na) * (1.0f - c));
  return dir * length;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float lc = current.magnitude(), lt = target.magnitude();
  if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
  const float angle = Angle(current, target) * Mathf::Deg2Rad;
  // Length moves by its own limit, independently of the turn.
  const float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
  // Also protects the division by angle that follows.
  if (angle < 1e-6f) return target / lt * length;
  // Converts the allowed turn into a fraction of the whole: 0.5 radians out of 2 gives t = 0.25.
  // The cap at 1 prevents turning past target, while a negative delta turns away.
  const float t = Mathf::Min(1.0f, maxRadiansDelta / angle);
  return SlerpUnclamped(current / lc, target / lt, t).normalized() * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Mathf::SmoothDamp on the whole vector: the speed limit bounds the length of the offset and
  // the overshoot test looks along the way to the target, not per axis.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the offset limits the speed: maxSpeed 10 and smoothTime 0.3 chase a point at most 3
  // units away.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 limitedTarget = current - change;
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = limitedTarget + (change + temp) * decay;
  // A positive dot means output lies beyond target as seen from current. Snapping there and
  // clearing the velocity stops the spring from swinging back.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    currentVelocity = zero;
  }
  return output;
}

}  // namespace sl

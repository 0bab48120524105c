#pragma once
// A rotation as a unit quaternion (x, y, z, w). Plain struct.
//
// Conventions (left-handed world, Y up, Z forward, degrees):
// - q1 * q2 applies q2 first, then q1 (as with matrices acting on column vectors).
// - Euler(x, y, z) turns z degrees about Z (roll), then x about X (pitch), then y about Y (yaw):
//   Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// - A positive angle about an axis turns clockwise when looking along the axis, so
//   Euler(0, 90, 0) * forward == right and Euler(90, 0, 0) * forward == down.
// - eulerAngles() reads back pitch in [-90, 90] and every angle normalised to [0, 360): a
//   rotation whose pitch passed the vertical reads as (180 - pitch, yaw + 180, roll + 180),
//   e.g. Euler(100, 0, 0) reads (80, 180, 180).
//
//   Quaternion q = Quaternion::Euler(0, yaw, 0) * Quaternion::AngleAxis(lean, Vector3::forward);
//   Vector3 ahead = q * Vector3::forward;
#include "platform/engine/math/Vector3.h"

namespace sl {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;  // a value-initialised Quaternion is the identity

  static const Quaternion identity;  // (0, 0, 0, 1): no rotation

  // --- construction ------------------------------------------------------------------------------
  static Quaternion Euler(float x, float y, float z);  // degrees, applied Z, X, Y (see above)
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  static Quaternion AngleAxis(float angle, const Vector3& axis);  // identity for a zero axis
  // Shortest rotation turning `from` onto `to`; 180 degrees about a perpendicular axis when
  // they are opposite; identity when either is zero.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // Rotation whose forward is `forward` and whose up lies in the plane of forward and `upwards`.
  // Identity for a zero forward. When forward is parallel to upwards, the rotation turning
  // Vector3::forward onto it the shortest way is used.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);

  // --- readback ----------------------------------------------------------------------------------
  Vector3 eulerAngles() const;  // degrees, each in [0, 360); see above
  // Angle in degrees [0, 360) and unit axis, so AngleAxis(a, axis) reads back as (a, axis) for
  // a in [0, 360); angle 0 and axis right for the identity.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  bool exactlyEquals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  // --- relations ---------------------------------------------------------------------------------
  static Quaternion Inverse(const Quaternion& q);
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Angle(const Quaternion& a, const Quaternion& b);  // degrees in [0, 180]
  // Identity when too short to normalise. One already unit to float precision (the length
  // within two float steps of 1, as rounding a unit quaternion or composing two leaves it) is
  // kept as it is: dividing would only move its last bits, and keeping them makes normalising
  // idempotent, so writing back a rotation just read is no change. Rotations written every
  // frame mostly take this inline way.
  static Quaternion Normalize(const Quaternion& q) {
    const double sq = static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                      static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w;
    constexpr double kUnitSlack = 1.0 / (1 << 21);
    const double off = sq - 1.0;
    if (off <= kUnitSlack && off >= -kUnitSlack) return q;
    return normalizeOffUnit(q, sq);
  }

  // --- interpolation (always the shorter way round) ---------------------------------------------
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

 private:
  static Quaternion normalizeOffUnit(const Quaternion& q, double sq);  // divides by the length
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Composition: (a * b) * v == a * (b * v).
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q: v + 2w (u x v) + 2 u x (u x v), with u the vector part of q.
inline Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

inline Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }

// Same rotation within about 0.16 degrees (dot > 1 - 1e-6), as the classic engine compares;
// q and -q are the same rotation but compare unequal, as there.
inline bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f; }
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace sl

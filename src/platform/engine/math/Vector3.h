#pragma once
// A point or direction in the left-handed world: +X right, +Y up, +Z forward. Plain struct.
//
//   Vector3 v = Vector3::forward * 2 + Vector3::up;
//   float d = Vector3::Distance(a, b);
//   Vector3 flat = Vector3::ProjectOnPlane(velocity, Vector3::up);
//
// == compares within 1e-5 (squared distance below 1e-10), as game code expects of positions
// read back from physics; use exactlyEquals for bit-level comparison.
#include "platform/engine/math/Vector2.h"

#include <cmath>

namespace sl {

struct Vector3 {
  float x = 0.0f;  // right
  float y = 0.0f;  // up
  float z = 0.0f;  // forward

  static const Vector3 zero;              // (0, 0, 0)
  static const Vector3 one;               // (1, 1, 1)
  static const Vector3 up;                // (0, 1, 0)
  static const Vector3 down;              // (0, -1, 0)
  static const Vector3 left;              // (-1, 0, 0)
  static const Vector3 right;             // (1, 0, 0)
  static const Vector3 forward;           // (0, 0, 1)
  static const Vector3 back;              // (0, 0, -1)
  static const Vector3 positiveInfinity;  // (inf, inf, inf)
  static const Vector3 negativeInfinity;  // (-inf, -inf, -inf)

  // --- properties --------------------------------------------------------------------------------
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const { return Normalize(*this); }  // zero when shorter than 1e-5
  void Normalize() { *this = Normalize(*this); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }
  bool exactlyEquals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
  explicit operator Vector2() const { return {x, y}; }

  // --- products and measures ---------------------------------------------------------------------
  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The ordinary formula; in our left-handed world Cross(up, forward) == right.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
  static Vector3 Normalize(const Vector3& v);
  static float Distance(const Vector3& a, const Vector3& b);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static float Angle(const Vector3& from, const Vector3& to);  // degrees in [0, 180]
  // Angle in degrees, signed like a rotation about axis: forward -> right about up is +90, as
  // Quaternion::AngleAxis(90, up) turns forward to right. A zero cross product counts positive.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);

  // --- motion ------------------------------------------------------------------------------------
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Turns current towards target by at most maxRadiansDelta and changes its length by at most
  // maxMagnitudeDelta.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Per-axis critically damped spring (see Mathf::SmoothDamp).
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{INFINITY, INFINITY, INFINITY};
inline constexpr Vector3 Vector3::negativeInfinity{-INFINITY, -INFINITY, -INFINITY};

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
inline Vector3& operator+=(Vector3& a, const Vector3& b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, const Vector3& b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float d) { return a = a * d; }
inline Vector3& operator/=(Vector3& a, float d) { return a = a / d; }
inline bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace sl

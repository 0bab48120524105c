/*
 * Four floats with inline component-wise arithmetic, lengths and conversions, while the guarded or
 * clamped operations are only declared here. The operators are free functions that return new
 * values, and the compound forms are written in terms of them, so both give identical results. Two
 * kinds of equality exist side by side: operator== accepts a small distance, exactlyEquals does
 * not.
 */
#pragma once
// A homogeneous point or four packed values (colours, shader constants). Plain struct.
#include "platform/engine/math/Vector3.h"

#include <cmath>

namespace sl {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // Only const here, because the struct is still incomplete inside its own body; the constexpr
  // definitions follow below it.
  static const Vector4 zero;  // (0, 0, 0, 0)
  static const Vector4 one;   // (1, 1, 1, 1)

  float magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
  // Skips the square root, so compare it with a squared limit: a length limit of 3 means testing
  // against 9.
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const;  // zero when shorter than 1e-5
  void Normalize() { *this = normalized(); }
  // The index is not checked: 0, 1 and 2 select x, y and z, and every other value selects w.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  // Plain float comparison without tolerance: 0 equals -0, and a vector holding a NaN does not
  // equal even itself.
  bool exactlyEquals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  explicit operator Vector3() const { return {x, y, z}; }
  explicit operator Vector2() const { return {x, y}; }
  static Vector4 FromVector3(const Vector3& v, float w) { return {v.x, v.y, v.z, w}; }

  static float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static Vector4 Min(const Vector4& a, const Vector4& b);
  static Vector4 Max(const Vector4& a, const Vector4& b);
  static float Distance(const Vector4& a, const Vector4& b);
  static Vector4 Project(const Vector4& a, const Vector4& onNormal);
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);  // t clamped to [0, 1]
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
};

// Constant initialisation means other static initialisers can use these values whatever order they
// run in.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

inline Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
inline Vector4 operator*(float d, const Vector4& a) { return a * d; }
inline Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
inline Vector4& operator+=(Vector4& a, const Vector4& b) { return a = a + b; }
inline Vector4& operator-=(Vector4& a, const Vector4& b) { return a = a - b; }
inline Vector4& operator*=(Vector4& a, float d) { return a = a * d; }
inline Vector4& operator/=(Vector4& a, float d) { return a = a / d; }
// The squared limit means closer than 1e-5 in length. A difference of 5e-6 in x gives 2.5e-11 and
// counts as equal; 2e-5 gives 4e-10 and does not. Equality is therefore not transitive, which
// rules it out for hashing or ordering.
inline bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace sl

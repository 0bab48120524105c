/*
 * Defines a two-float value type with its small operations inline and its longer ones only
 * declared. Results come back by value; the members that change a vector in place are Normalize,
 * Set and the non-const index operator, alongside the compound operators. The 3D vector header
 * includes this one for its conversion to Vector2.
 */
#pragma once
// A 2D point or direction (screen, UI, touch). Plain struct; == compares within 1e-5.
//
//   Vector2 d = touch - centre;  float a = Vector2::SignedAngle(Vector2::up, d);
#include <cmath>

namespace sl {

struct Vector2 {
  float x = 0.0f;  // right
  float y = 0.0f;  // up

  // These are only declared here because Vector2 is still incomplete inside its own body; the
  // constexpr definitions follow the struct.
  static const Vector2 zero;   // (0, 0)
  static const Vector2 one;    // (1, 1)
  static const Vector2 up;     // (0, 1)
  static const Vector2 down;   // (0, -1)
  static const Vector2 left;   // (-1, 0)
  static const Vector2 right;  // (1, 0)

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the root when lengths are only compared; the other side must then be squared too, as
  // ClampMagnitude does.
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;  // zero when shorter than 1e-5
  void Normalize() { *this = normalized(); }
  // An index other than 0 reaches y, with no range check.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }
  void Set(float nx, float ny) { x = nx; y = ny; }
  // Has no tolerance, so it tells apart values that == treats as equal. A vector holding NaN does
  // not equal itself.
  bool exactlyEquals(const Vector2& o) const { return x == o.x && y == o.y; }

  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(const Vector2& a, const Vector2& b);
  static Vector2 Max(const Vector2& a, const Vector2& b);
  static float Distance(const Vector2& a, const Vector2& b);
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  static float Angle(const Vector2& from, const Vector2& to);  // degrees in [0, 180]
  // Positive when the turn from -> to is counter-clockwise (x right, y up).
  static float SignedAngle(const Vector2& from, const Vector2& to);
  // Maps right (1, 0) to up (0, 1) and keeps the length.
  static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }  // turned 90 deg CCW
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);  // t clamped to [0, 1]
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
};

// Being constexpr, these constants are ready before any dynamic initialisation, so other static
// objects can use them whatever the order. Being inline, they can sit in a header included by many
// sources.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

inline Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
inline Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
inline Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
// The divisor is not tested here; normalized() checks the length before it divides.
inline Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
inline Vector2& operator+=(Vector2& a, const Vector2& b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, const Vector2& b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float d) { return a = a * d; }
inline Vector2& operator/=(Vector2& a, float d) { return a = a / d; }
// The tolerance makes equality non-transitive: a can equal b and b equal c while a differs from c.
// Two identical infinite components also compare unequal, since their difference is NaN.
inline bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace sl

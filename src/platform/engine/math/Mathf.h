#pragma once
// Scalar helpers in the classic engine's shape: angles in degrees, halves rounded to even.
//
//   float yaw = Mathf::LerpAngle(from, to, 3 * dt);   // shortest way round, t clamped
//   int n = Mathf::RoundToInt(2.5f);                   // 2 (halves go to even)
#include <cmath>
#include <limits>

namespace sl {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (a denormal), as the classic engine defines it.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  // --- plain wrappers, so game code reads like its rules -------------------------------------
  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float rad) { return std::sin(rad); }
  static float Cos(float rad) { return std::cos(rad); }
  static float Tan(float rad) { return std::tan(rad); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }

  // 1 for zero and positive values, -1 for negative ones (zero is not a sign of its own).
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // --- clamping and interpolation ---------------------------------------------------------------
  static float Clamp(float value, float min, float max);
  static int Clamp(int value, int min, int max);
  static float Clamp01(float value);
  static float Lerp(float a, float b, float t);           // t clamped to [0, 1]
  static float LerpUnclamped(float a, float b, float t);  // a + (b - a) * t
  static float InverseLerp(float a, float b, float value);  // clamped; 0 when a == b
  static float MoveTowards(float current, float target, float maxDelta);
  static float SmoothStep(float from, float to, float t);
  // Critically damped spring towards target. The frame time is explicit: maths knows no clock.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);

  // --- angles (degrees) --------------------------------------------------------------------------
  static float Repeat(float t, float length);    // wraps t into [0, length)
  static float PingPong(float t, float length);  // 0 -> length -> 0 -> ...
  static float DeltaAngle(float current, float target);  // shortest difference, in [-180, 180]
  static float LerpAngle(float a, float b, float t);     // shortest way round, t clamped
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed, float deltaTime);

  // --- comparison and rounding -------------------------------------------------------------------
  // Equal within a relative 1e-6 (or 8 x Epsilon near zero).
  static bool Approximately(float a, float b);
  static float Round(float f);  // nearest integer, halves to even: 2.5 -> 2, 3.5 -> 4
  // Integer results saturate at the int range; NaN gives 0 (a plain cast would be undefined).
  static int RoundToInt(float f);
  static int FloorToInt(float f);
  static int CeilToInt(float f);
};

}  // namespace sl

/*
 * Scalar clamping, interpolation, spring damping, angle wrapping and rounding. The angle functions
 * reduce to the linear ones: DeltaAngle wraps a difference through Repeat, and the other angle
 * functions then work on current plus that difference. Conversions to int go through a whole
 * double and then saturatingInt. Nothing is kept between calls, so the caller owns SmoothDamp's
 * velocity and passes the same variable each frame.
 */
#include "platform/engine/math/Mathf.h"

#include <climits>

namespace sl {

namespace {

// Rounds half to even without touching the floating-point environment, so a library that
// changes the rounding mode cannot change game results.
double roundHalfEven(double v) {
  const double f = std::floor(v);
  const double frac = v - f;
  if (frac > 0.5) return f + 1.0;
  if (frac < 0.5) return f;
  // An exact half goes up only from an odd floor: 3.5 has floor 3 and gives 4, and -2.5 has floor
  // -3 (fmod -1) and gives -2.
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

int saturatingInt(double v) {
  // NaN fails both range comparisons below, so it has to be caught before the cast.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

float Mathf::Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Mathf::Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
  // Avoids 0 / 0. A descending range works: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // Second-order critically damped spring, integrated with a Pade approximation of exp(-x)
  // (Game Programming Gems 4, 1.10). The change is limited to maxSpeed * smoothTime, and the
  // result never overshoots the target.
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // With current 0, target 100 and maxChange 5, change is -5 and the working target becomes 5.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when output has passed the real target from either side; the velocity is dropped too, so
  // the next call starts at rest.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::Repeat(float t, float length) {
  // floor rounds down for negative t as well: Repeat(-30, 360) is -30 + 360 = 330. Clamp absorbs
  // rounding error at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Returns target as given, not wrapped near current: from 350 to 10 a step of 30 gives 10, while
  // a step of 5 gives 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity,
                             float smoothTime, float maxSpeed, float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
  // The absolute term is needed at zero: with a == b == 0 the relative term is 0, and 0 < 0 would
  // fail.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float f) { return static_cast<float>(roundHalfEven(f)); }

int Mathf::RoundToInt(float f) { return saturatingInt(roundHalfEven(f)); }

int Mathf::FloorToInt(float f) { return saturatingInt(std::floor(static_cast<double>(f))); }

int Mathf::CeilToInt(float f) { return saturatingInt(std::ceil(static_cast<double>(f))); }

}  // namespace sl

/*
 * Samples keyframed curves at a given time and maps unbounded play time into a clip's own range.
 */
#include "platform/engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace sl {

Quaternion RotationTrack::evaluate(float time) const {
  if (values.empty()) return Quaternion::identity;
  if (time <= times.front()) return values.front();
  if (time >= times.back()) return values.back();
  // The two guards above leave i between 1 and the last key, with times[i - 1] <= time < times[i],
  // so the divisor is positive.
  const size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  const float k = (time - times[i - 1]) / (times[i] - times[i - 1]);
  return Quaternion::Slerp(values[i - 1], values[i], k);
}

float AnimationClip::wrapTime(float time) const {
  if (length <= 0) return 0;
  if (!loop) return std::clamp(time, 0.0f, length);
  const float t = std::fmod(time, length);
  // fmod keeps the sign: with length 2, -0.5 stays -0.5 and becomes 1.5.
  return t < 0 ? t + length : t;
}

float AnimationClip::sample(size_t index, float localTime) const { return curves[index].curve.Evaluate(localTime); }

Quaternion AnimationClip::sampleRotation(size_t index, float localTime) const {
  return curves[index].rotation.evaluate(localTime);
}

}  // namespace sl

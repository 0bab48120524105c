/*
 * Keeps keyframes in a vector ordered by time and blends between neighbouring keys. Setting,
 * adding and moving keys all preserve that order, which Evaluate relies on to find its segment by
 * binary search. Tangents are stored in the keys: the helpers work them out from the neighbours at
 * the time of the call, so a later edit nearby leaves them unchanged until a helper runs again.
 */
#include "platform/engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

bool byTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // Two keys at the same time form a jump: the first ends the segment before it and the last
  // starts the one after, so their given order has to survive the sort.
  std::stable_sort(keys_.begin(), keys_.end(), byTime);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would make the slope a division by zero, so the curve shrinks to one key.
  if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
  // From (0, 0) to (2, 10) the slope is 5. With both facing tangents equal to it, the cubic
  // becomes a straight line.
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN compares false with every key: without this it would fall between none of them.
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  // Past the two end checks, `time` lies strictly inside the range, so the search below always
  // finds a key with another before it.
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment is [it - 1, it].
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // An infinite tangent must not reach the blend, where it would give infinity or NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped
  // Cubic Hermite on s in [0, 1]; tangents are per unit time, so they scale by the span.
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // For flat keys (0, 20) and (100, 1) at time 25, s is 0.25, h00 is 0.84375 and h01 is 0.15625,
  // giving about 17.03.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), key, byTime);
  // Only an exactly equal time counts as taken; the existing key is then left as it was.
  if (it != keys_.end() && it->time == key.time) return -1;
  const auto inserted = keys_.insert(it, key);
  return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
  const int index = AddKey(Keyframe{time, value, 0, 0});
  if (index < 0) return index;
  // The new key and its neighbours take smooth tangents through the new shape.
  for (int i = index - 1; i <= index + 1; ++i) setAutoTangents(i);
  return index;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  keys_.erase(keys_.begin() + index);
  // The search runs after the erase, so the result is the final index: with times 0, 1, 2, moving
  // key 0 to 1.5 returns 1. Unlike AddKey, a time already in use is accepted, and the moved key
  // goes after the one there.
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), key, byTime);
  const auto inserted = keys_.insert(it, key);
  return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::setFlatTangents(int index) {
  if (index < 0 || index >= length()) return;
  keys_[index].inTangent = 0.0f;
  keys_[index].outTangent = 0.0f;
}

void AnimationCurve::setLinearTangents(int index) {
  if (index < 0 || index >= length()) return;
  Keyframe& k = keys_[index];
  auto slope = [](const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    // Keys sharing a time have no finite slope between them, so 0 is used.
    return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
  };
  k.inTangent = index > 0 ? slope(keys_[index - 1], k) : 0.0f;
  k.outTangent = index + 1 < length() ? slope(k, keys_[index + 1]) : 0.0f;
}

void AnimationCurve::setAutoTangents(int index) {
  if (index < 0 || index >= length()) return;
  Keyframe& k = keys_[index];
  // An end key lacks a neighbour on one side; a lone key is both first and last.
  if (index == 0 || index + 1 == length()) {
    k.inTangent = k.outTangent = 0.0f;
    return;
  }
  const Keyframe& prev = keys_[index - 1];
  const Keyframe& next = keys_[index + 1];
  const float dt = next.time - prev.time;
  // The key's own value plays no part: neighbours (0, 0) and (4, 8) give 2 wherever it sits
  // between them.
  const float slope = dt != 0.0f ? (next.value - prev.value) / dt : 0.0f;
  k.inTangent = k.outTangent = slope;
}

void AnimationCurve::setAllLinear() {
  // The order of the loop doesn't matter, as each step reads only times and values and writes only
  // tangents.
  for (int i = 0; i < length(); ++i) setLinearTangents(i);
}

void AnimationCurve::setAllAuto() {
  for (int i = 0; i < length(); ++i) setAutoTangents(i);
}

}  // namespace sl

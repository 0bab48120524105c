#pragma once
// A value keyed over time, evaluated as a cubic Hermite spline between keys and held at the
// first / last value outside the key range.
//
//   AnimationCurve steer({{0, 20}, {100, 1}});   // two flat keys
//   steer.Evaluate(50);                           // 10.5
//
// A tangent is dvalue/dtime at the key: inTangent on the side towards the previous key,
// outTangent towards the next. An infinite tangent on either side of a segment makes it a step:
// the segment holds the left key's value until the right key's time.
#include <initializer_list>
#include <vector>

namespace sl {

struct Keyframe {
  float time = 0.0f;        // where the key sits on the curve's time axis
  float value = 0.0f;       // the curve's value at that time
  float inTangent = 0.0f;   // slope arriving from the previous key
  float outTangent = 0.0f;  // slope leaving towards the next key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);  // sorted by time on the way in
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Ready-made curves, named as game code expects.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Value at `time`: 0 for an empty curve, the only value for a single key.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  void setKeys(std::vector<Keyframe> keys);  // sorted by time (stable for equal times)
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

  // Inserts a key in time order; returns its index, or -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  // A key with smooth (auto) tangents, as a designer's click on the curve would add it.
  int AddKey(float time, float value);
  void RemoveKey(int index);      // ignores an index out of range
  // Replaces key `index`, re-sorting it by time; returns its new index (-1 if out of range).
  int MoveKey(int index, const Keyframe& key);

  // --- tangent helpers (ignore an index out of range) -------------------------------------------
  void setFlatTangents(int index);    // both tangents 0: the curve levels out at the key
  // In-tangent along the straight line from the previous key, out-tangent towards the next.
  void setLinearTangents(int index);
  // One slope through the key, from its neighbours (Catmull-Rom style); flat at the two ends.
  void setAutoTangents(int index);
  void setAllLinear();
  void setAllAuto();

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace sl

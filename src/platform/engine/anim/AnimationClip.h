#pragma once
// A keyframed clip: curves over time, each driving one property of an object below the animated
// one (a child path, "" for the animated object itself). Curves are Hermite AnimationCurves; a
// "localRotation" track holds whole rotations and is slerped between keys.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/anim/AnimatedProperty.h"
#include "platform/engine/math/Math.h"

namespace sl {

// Whole-rotation keys, slerped linearly between neighbours.
struct RotationTrack {
  std::vector<float> times;          // ascending, seconds
  std::vector<Quaternion> values;    // local rotation at each time
  Quaternion evaluate(float time) const;
};

struct ClipCurve {
  std::string path;            // child path below the animated object ("" = the object itself)
  std::string propertyName;    // as written in the file ("localPosition.y", "Image.color.a")
  AnimatedProperty property;   // parsed form of propertyName
  AnimationCurve curve;        // scalar keys (every property except a whole "localRotation")
  RotationTrack rotation;      // whole-rotation keys (property.kind == LocalRotationSlerp)
};

class AnimationClip {
 public:
  std::string name;               // unique within its asset file
  float length = 0;               // seconds; the last key time unless the file gives it
  bool loop = false;              // wrap time (true) or hold the last pose (false)
  std::vector<ClipCurve> curves;

  // Clip-local time for an unbounded play time: wrapped when looping, clamped otherwise.
  float wrapTime(float time) const;
  // The value of curve `index` at clip-local time (already wrapped). Rotation tracks have no
  // scalar value; use sampleRotation for them.
  float sample(size_t index, float localTime) const;
  Quaternion sampleRotation(size_t index, float localTime) const;
};

}  // namespace sl

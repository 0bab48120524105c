/*
 * Converts small structs of floats to and from JSON through a table that pairs key names with
 * member pointers. The two template functions do the reading and writing for any such struct, and
 * the macro below stamps out a FieldCodec specialisation that supplies the table. A new value type
 * therefore needs only one more macro line.
 */
#pragma once
// How the physics value types read and write in scene data: JSON objects of named numbers.
//
//   "suspensionSpring": {"spring": 35000, "damper": 4500, "targetPosition": 0.5}
//   "sidewaysFriction": {"extremumSlip": 0.2, "extremumValue": 1, "asymptoteSlip": 0.5,
//                        "asymptoteValue": 0.75, "stiffness": 1}
//   "limits": {"min": -90, "max": 0}
//
// Keys left out keep their default; an unknown key or a non-number is an error naming it.
// Included by the reflect functions only.
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/WheelCollider.h"
#include "platform/engine/scene/FieldCodec.h"

#include <utility>
#include <vector>

namespace sl {
namespace codec {

// A member pointer names a field without an object, so a single table serves both reading and
// writing.
template <class S>
using FloatKeys = std::vector<std::pair<const char*, float S::*>>;

// Builds the key list for error texts. For JointLimits it gives "min", "max", with the quotes
// included.
template <class S>
std::string keyList(const FloatKeys<S>& keys) {
  std::string out;
  for (const auto& [name, member] : keys) out += (out.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  return out;
}

// Missing keys keep what `out` held on entry, so the caller's defaults survive. For a spring,
// {"damper": 10} changes the damper and leaves the other two fields alone.
template <class S>
void readFloatObject(const json& j, S& out, const FloatKeys<S>& keys) {
  if (!j.is_object()) throw FieldError("expected an object with " + keyList(keys) + ", got " + describeJson(j));
  // Parsing fills a copy that is assigned only at the end. If the third key is bad, the exception
  // leaves `out` without the first two values as well.
  S value = out;
  for (const auto& [key, item] : j.items()) {
    float S::*member = nullptr;
    // A linear search is enough for tables of two to five keys.
    for (const auto& [name, m] : keys)
      if (key == name) member = m;
    if (!member) throw FieldError("unknown key \"" + key + "\" (expected " + keyList(keys) + ")");
    try {
      value.*member = readFloat(item);
    } catch (const FieldError& e) {
      // readFloat knows only the value, so the key is put in front of its message here.
      throw FieldError("\"" + key + "\": " + e.what());
    }
  }
  out = value;
}

// Writes all keys of the table, also those that still hold their default, so the result doesn't
// depend on what the defaults are at load time.
template <class S>
json writeFloatObject(const S& value, const FloatKeys<S>& keys) {
  json o = json::object();
  for (const auto& [name, member] : keys) o[name] = floatToJson(value.*member);
  return o;
}

}  // namespace codec

// The table is variadic because the braces of an initialiser don't protect its commas from the
// preprocessor. It sits in a function-local static, so it is built once, on the first read or
// write of that type.
#define SL_FLOAT_OBJECT_CODEC(Type, ...)                                                                  \
  template <>                                                                                             \
  struct FieldCodec<Type> {                                                                               \
    static const codec::FloatKeys<Type>& keys() {                                                         \
      static const codec::FloatKeys<Type> k{__VA_ARGS__};                                                 \
      return k;                                                                                           \
    }                                                                                                     \
    static void read(const json& j, Type& out, const ReadContext&) { codec::readFloatObject(j, out, keys()); } \
    static json write(const Type& v, const WriteContext&) { return codec::writeFloatObject(v, keys()); }  \
  };

// The string is the key in scene files, so renaming one breaks saved data, while a renamed C++
// member only needs its pointer changed here.
SL_FLOAT_OBJECT_CODEC(JointSpring, {"spring", &JointSpring::spring}, {"damper", &JointSpring::damper},
                      {"targetPosition", &JointSpring::targetPosition})
SL_FLOAT_OBJECT_CODEC(WheelFrictionCurve, {"extremumSlip", &WheelFrictionCurve::extremumSlip},
                      {"extremumValue", &WheelFrictionCurve::extremumValue},
                      {"asymptoteSlip", &WheelFrictionCurve::asymptoteSlip},
                      {"asymptoteValue", &WheelFrictionCurve::asymptoteValue},
                      {"stiffness", &WheelFrictionCurve::stiffness})
SL_FLOAT_OBJECT_CODEC(JointLimits, {"min", &JointLimits::min}, {"max", &JointLimits::max})
#undef SL_FLOAT_OBJECT_CODEC

}  // namespace sl

/*
 * Converts plain field values between JSON and engine types, keeping no state of its own. Readers
 * check the JSON's shape before converting and throw FieldError with what was expected and what
 * came. Vectors, Euler angles and array colours share one fixed-length number reader, while curves
 * check their keys themselves so that an error can name the key. Enum names come from the registry
 * in the context passed in.
 */
#include "platform/engine/scene/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/json/JsonReader.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl::codec {

namespace {

// Reads exactly N numbers from an array into floats.
template <int N>
void readFloats(const json& j, float (&out)[N], const char* what) {
  // Reports the whole array, even when a single element is at fault. It always throws, so the code
  // after each check can rely on what was checked.
  auto fail = [&] {
    throw FieldError(std::string("expected ") + what + ", got " + describeJson(j));
  };
  if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) fail();
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) fail();
    out[i] = readFloat(j[i]);
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // -1 marks a character that is no hex digit; readColor tests for it before combining the pair.
  return -1;
}

}  // namespace

bool readBool(const json& j) {
  if (!j.is_boolean()) throw FieldError("expected boolean, got " + describeJson(j));
  return j.get<bool>();
}

int readInt(const json& j) {
  // 3.0 is accepted (some tools write every number as a float); 2.5 is not.
  double v = 0;
  if (j.is_number_integer() || j.is_number_unsigned()) {
    v = j.get<double>();
  } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
    v = j.get<double>();
  } else {
    throw FieldError("expected integer, got " + describeJson(j));
  }
  // Checked before the cast, because converting a double outside int's range is undefined. A
  // double holds these limits exactly: 2147483647 passes and 2147483648 is refused.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    throw FieldError("integer " + j.dump() + " is out of range");
  }
  return static_cast<int>(v);
}

float readFloat(const json& j) {
  if (!j.is_number()) throw FieldError("expected number, got " + describeJson(j));
  // jsonFloat gives no value for a number a float cannot hold, which gets its own message because
  // the type was right.
  if (auto value = jsonFloat(j)) return *value;
  throw FieldError("number " + j.dump() + " is beyond float range");
}

double readDouble(const json& j) {
  if (!j.is_number()) throw FieldError("expected number, got " + describeJson(j));
  return j.get<double>();
}

std::string readString(const json& j) {
  if (!j.is_string()) throw FieldError("expected string, got " + describeJson(j));
  return j.get<std::string>();
}

Vector2 readVector2(const json& j) {
  float f[2];
  readFloats(j, f, "array of 2 numbers");
  return {f[0], f[1]};
}

Vector3 readVector3(const json& j) {
  float f[3];
  readFloats(j, f, "array of 3 numbers");
  return {f[0], f[1], f[2]};
}

Vector4 readVector4(const json& j) {
  float f[4];
  readFloats(j, f, "array of 4 numbers");
  return {f[0], f[1], f[2], f[3]};
}

Quaternion readEuler(const json& j) {
  float f[3];
  readFloats(j, f, "array of 3 numbers (Euler degrees)");
  return Quaternion::Euler(f[0], f[1], f[2]);
}

Color readColor(const json& j) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // Seven characters are '#' and three hex pairs; nine add a pair for alpha.
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // Alpha starts at 1, so "#RRGGBB" is opaque.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 1; shapeOk && i < s.size(); i += 2) {
      const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) throw FieldError("expected colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + describeJson(j));
      // i runs 1, 3, 5, 7, so i / 2 gives channels 0 to 3. In "#FF8000" the pair at i = 3 is 8 *
      // 16 + 0 = 128, making green 128 / 255, about 0.502.
      ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!shapeOk) throw FieldError("expected colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + describeJson(j));
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  if (j.is_array() && j.size() == 3) {
    float f[3];
    readFloats(j, f, "colour [r, g, b] or [r, g, b, a]");
    return {f[0], f[1], f[2], 1.0f};
  }
  float f[4];
  // Everything else lands here, including values that are not arrays, and fails unless it is four
  // numbers. Array components are not clamped to 0..1.
  readFloats(j, f, "colour [r, g, b] or [r, g, b, a]");
  return {f[0], f[1], f[2], f[3]};
}

AnimationCurve readCurve(const json& j) {
  if (!j.is_array()) throw FieldError("expected array of keys [time, value(, in, out)], got " + describeJson(j));
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const json& k = j[i];
    // The array test must come first, since the size and element tests only make sense on an
    // array. Three numbers are refused: tangents come as a pair or not at all.
    const bool ok = k.is_array() && (k.size() == 2 || k.size() == 4) &&
                    std::all_of(k.begin(), k.end(), [](const json& n) { return n.is_number(); });
    if (!ok) {
      throw FieldError("key " + std::to_string(i) + ": expected [time, value] or [time, value, inTangent, outTangent], got " +
                       describeJson(k));
    }
    float f[4] = {0, 0, 0, 0};
    for (std::size_t n = 0; n < k.size(); ++n) {
      const auto value = jsonFloat(k[n]);
      if (!value) throw FieldError("key " + std::to_string(i) + ": number " + k[n].dump() + " is beyond float range");
      f[n] = *value;
    }
    Keyframe key{f[0], f[1]};
    // A key of two numbers keeps Keyframe's own default tangents rather than the zeros in f.
    if (k.size() == 4) {
      key.inTangent = f[2];
      key.outTangent = f[3];
    }
    keys.push_back(key);
  }
  return AnimationCurve(std::move(keys));
}

// A braced list becomes a JSON array here, because the library makes an object only when every
// item is a pair starting with a string.
json writeVector2(const Vector2& v) { return {floatToJson(v.x), floatToJson(v.y)}; }
json writeVector3(const Vector3& v) { return {floatToJson(v.x), floatToJson(v.y), floatToJson(v.z)}; }
json writeVector4(const Vector4& v) {
  return {floatToJson(v.x), floatToJson(v.y), floatToJson(v.z), floatToJson(v.w)};
}
// A quaternion does not keep the angles it was made from, so the numbers written may differ from
// those read.
json writeEuler(const Quaternion& q) { return writeVector3(q.eulerAngles()); }
// Always writes four numbers, whichever form the colour was read from.
json writeColor(const Color& c) {
  return {floatToJson(c.r), floatToJson(c.g), floatToJson(c.b), floatToJson(c.a)};
}
json writeCurve(const AnimationCurve& c) {
  json a = json::array();
  for (const Keyframe& k : c.keys()) {
    // Writes both tangents even for a key that was read without them.
    a.push_back({floatToJson(k.time), floatToJson(k.value), floatToJson(k.inTangent), floatToJson(k.outTangent)});
  }
  return a;
}

int readEnum(const json& j, std::type_index type, const ReadContext& ctx) {
  const TypeRegistry::EnumNames* names = ctx.registry().enumNames(type);
  std::string choices;
  if (names) {
    // Only an exact, case-sensitive name matches; a number goes on to the error even if it equals
    // a registered value.
    if (j.is_string()) {
      for (const auto& [name, value] : *names) {
        if (name == j.get_ref<const std::string&>()) return value;
      }
    }
    for (const auto& entry : *names) choices += (choices.empty() ? "\"" : ", \"") + entry.first + "\"";
  }
  throw FieldError("expected one of " + choices + ", got " + describeJson(j));
}

json writeEnum(int value, std::type_index type, const WriteContext& ctx) {
  if (const TypeRegistry::EnumNames* names = ctx.registry.enumNames(type)) {
    for (const auto& [name, v] : *names) {
      // When two names share a value, the first in the registry's order is written.
      if (v == value) return name;
    }
  }
  return value;  // a value without a name still shows what it is
}

}  // namespace sl::codec

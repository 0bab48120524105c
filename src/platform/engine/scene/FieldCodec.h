#pragma once
// How each field value type converts to and from scene data (nlohmann::json).
//
//   bool, int, float, double, std::string    JSON booleans, integers, numbers, strings
//   Vector2 / Vector3 / Vector4              [x, y], [x, y, z], [x, y, z, w]
//   Quaternion                               Euler degrees [x, y, z] (applied Z, X, Y)
//   Color                                    [r, g, b, a], [r, g, b] or "#RRGGBB[AA]"
//   AnimationCurve                           [[time, value], [time, value, inTangent, outTangent], ...]
//   enums (names registered with the field)  "Name"
//   std::vector<V>                           [v, v, ...]
//   Ref<GameObject>, Ref<Transform>          "@path" (null: empty)
//   Ref<AnyComponent>                        "@path#Type", or "@path" for the first fitting one
//   CallList (see CallList.h)                [{"call": "@path#Type.Method", "arg": 3}, ...]
//
// A codec is FieldCodec<V> with read(json, V&, ReadContext), write(V, WriteContext) -> json and
// optionally remap(V&, ObjectRemap) for values that hold references. read throws FieldError
// with the expectation and what it got; the loader adds file, object and field. A module with
// a value type of its own specialises FieldCodec for it (after including this header).
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/scene/FieldContext.h"
#include "platform/engine/scene/JsonText.h"
#include "platform/engine/scene/LoadError.h"

namespace sl {

using json = nlohmann::json;

// --- plain values (FieldCodec.cpp) ------------------------------------------------------------
namespace codec {
bool readBool(const json& j);
int readInt(const json& j);
float readFloat(const json& j);
double readDouble(const json& j);
std::string readString(const json& j);
Vector2 readVector2(const json& j);
Vector3 readVector3(const json& j);
Vector4 readVector4(const json& j);
Quaternion readEuler(const json& j);
Color readColor(const json& j);
AnimationCurve readCurve(const json& j);
json writeVector2(const Vector2& v);
json writeVector3(const Vector3& v);
json writeVector4(const Vector4& v);
json writeEuler(const Quaternion& q);
json writeColor(const Color& c);
json writeCurve(const AnimationCurve& c);
int readEnum(const json& j, std::type_index type, const ReadContext& ctx);
json writeEnum(int value, std::type_index type, const WriteContext& ctx);
}  // namespace codec

// --- references (RefPath.cpp) -----------------------------------------------------------------
namespace codec {
GameObject* readObjectRef(const json& j, const ReadContext& ctx);  // "@path"
// "@path#Type" or "@path"; `fits` tests the field's component type, `wanted` names it.
Component* readComponentRef(const json& j, const ReadContext& ctx, ComponentMatcher fits,
                            std::type_index wanted);
json writeObjectRef(const GameObject* go);                                 // "@path" or null
json writeComponentRef(const Component* c, const WriteContext& ctx);      // "@path#Type" or null
}  // namespace codec

template <class V>
struct FieldCodec;

template <class V>
void remapValue(V& value, const ObjectRemap& map) {
  if constexpr (requires { FieldCodec<V>::remap(value, map); }) FieldCodec<V>::remap(value, map);
}

// The plain value codecs differ only in their two conversion functions.
template <class V, V (*Read)(const json&), json (*Write)(const V&)>
struct PlainCodec {
  static void read(const json& j, V& out, const ReadContext&) { out = Read(j); }
  static json write(const V& v, const WriteContext&) { return Write(v); }
};
namespace codec {
inline json writeBool(const bool& v) { return v; }
inline json writeInt(const int& v) { return v; }
inline json writeFloat(const float& v) { return floatToJson(v); }
inline json writeDouble(const double& v) { return v; }
inline json writeString(const std::string& v) { return v; }
}  // namespace codec

template <> struct FieldCodec<bool> : PlainCodec<bool, codec::readBool, codec::writeBool> {};
template <> struct FieldCodec<int> : PlainCodec<int, codec::readInt, codec::writeInt> {};
template <> struct FieldCodec<float> : PlainCodec<float, codec::readFloat, codec::writeFloat> {};
template <> struct FieldCodec<double> : PlainCodec<double, codec::readDouble, codec::writeDouble> {};
template <> struct FieldCodec<std::string>
    : PlainCodec<std::string, codec::readString, codec::writeString> {};
template <> struct FieldCodec<Vector2> : PlainCodec<Vector2, codec::readVector2, codec::writeVector2> {};
template <> struct FieldCodec<Vector3> : PlainCodec<Vector3, codec::readVector3, codec::writeVector3> {};
template <> struct FieldCodec<Vector4> : PlainCodec<Vector4, codec::readVector4, codec::writeVector4> {};
template <> struct FieldCodec<Quaternion> : PlainCodec<Quaternion, codec::readEuler, codec::writeEuler> {};
template <> struct FieldCodec<Color> : PlainCodec<Color, codec::readColor, codec::writeColor> {};
template <> struct FieldCodec<AnimationCurve>
    : PlainCodec<AnimationCurve, codec::readCurve, codec::writeCurve> {};

template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> {
  static void read(const json& j, E& out, const ReadContext& ctx) {
    out = static_cast<E>(codec::readEnum(j, typeid(E), ctx));
  }
  static json write(const E& v, const WriteContext& ctx) {
    return codec::writeEnum(static_cast<int>(v), typeid(E), ctx);
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static void read(const json& j, std::vector<V>& out, const ReadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected array, got " + describeJson(j));
    std::vector<V> values;
    values.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      V v{};
      try {
        FieldCodec<V>::read(j[i], v, ctx);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
      values.push_back(std::move(v));
    }
    out = std::move(values);
  }
  static json write(const std::vector<V>& values, const WriteContext& ctx) {
    json a = json::array();
    for (const V& v : values) a.push_back(FieldCodec<V>::write(v, ctx));
    return a;
  }
  static void remap(std::vector<V>& values, const ObjectRemap& map)
    requires requires(V& v, const ObjectRemap& m) { FieldCodec<V>::remap(v, m); }
  {
    for (V& v : values) FieldCodec<V>::remap(v, map);
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void read(const json& j, Ref<T>& out, const ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
    } else if constexpr (std::is_same_v<T, GameObject>) {
      out = codec::readObjectRef(j, ctx);
    } else {
      out = static_cast<T*>(codec::readComponentRef(j, ctx, &componentIs<T>, typeid(T)));
    }
  }
  static json write(const Ref<T>& ref, const WriteContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return codec::writeObjectRef(ref.get());
    } else if constexpr (std::is_same_v<T, Transform>) {
      // A Transform stands for its object: "@path", as the object itself would print.
      return ref ? codec::writeObjectRef(&ref->gameObject()) : json(nullptr);
    } else {
      return codec::writeComponentRef(ref.get(), ctx);
    }
  }
  static void remap(Ref<T>& ref, const ObjectRemap& map) {
    if (T* target = ref.get()) ref = map.remap(target);
  }
};

}  // namespace sl

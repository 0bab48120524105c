/*
 * Converts mesh declarations between JSON and PrimitiveShape, and gives shapes the equality and
 * hash a cache needs. The per-type key list from keysOf ties it together: parsing rejects keys
 * outside it, while writing, comparing and hashing walk it, so fields a type does not use have no
 * influence. Parsing settles the type first, then refuses foreign keys, then reads values over the
 * struct's defaults, and last checks rules that span several values. The read helpers share one
 * convention: false means failure with the error text set, and an absent key counts as success. A
 * new key has to be handled in keysOf, the parser, toJson, operator== and hash together.
 */
#include "platform/engine/render/PrimitiveShape.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace sl {
namespace {

struct TypeName {
  PrimitiveType type;
  const char* name;
};

// Read in both directions: toString looks up a name by type, fromJson a type by name. A type
// without a row here cannot be declared in data.
constexpr TypeName kTypeNames[] = {
    {PrimitiveType::Box, "box"},         {PrimitiveType::Cylinder, "cylinder"},
    {PrimitiveType::Sphere, "sphere"},   {PrimitiveType::Capsule, "capsule"},
    {PrimitiveType::Torus, "torus"},     {PrimitiveType::Ramp, "ramp"},
    {PrimitiveType::Plane, "plane"},     {PrimitiveType::Cone, "cone"},
    {PrimitiveType::Road, "road"},       {PrimitiveType::Terrain, "terrain"},
    {PrimitiveType::Water, "water"},
};

// Text for error messages only, written by hand beside kTypeNames, so a new row there needs its
// name added here too.
constexpr const char* kTypeList = "box, cylinder, sphere, capsule, torus, ramp, plane, cone, road, terrain or water";

// The keys each type reads besides "type"; anything else is a mistake in the data.
std::span<const std::string_view> keysOf(PrimitiveType type) {
  // The arrays are static because the returned span only points at them; as plain locals they
  // would be gone once the function returned.
  static constexpr std::string_view kSize[] = {"size"};
  static constexpr std::string_view kSphere[] = {"radius", "segments", "rings"};
  static constexpr std::string_view kUpright[] = {"radius", "height", "segments"};
  static constexpr std::string_view kCapsule[] = {"radius", "height", "segments", "rings"};
  static constexpr std::string_view kTorus[] = {"radius", "tube", "segments", "rings"};
  static constexpr std::string_view kRoad[] = {"points", "slope"};
  static constexpr std::string_view kTerrain[] = {"size", "cells", "heights", "mask"};
  static constexpr std::string_view kWater[] = {"size", "amplitude", "wavelength"};
  switch (type) {
    case PrimitiveType::Box:
    case PrimitiveType::Ramp:
    case PrimitiveType::Plane: return kSize;
    case PrimitiveType::Sphere: return kSphere;
    case PrimitiveType::Cylinder:
    case PrimitiveType::Cone: return kUpright;
    case PrimitiveType::Capsule: return kCapsule;
    case PrimitiveType::Torus: return kTorus;
    case PrimitiveType::Road: return kRoad;
    case PrimitiveType::Terrain: return kTerrain;
    case PrimitiveType::Water: return kWater;
  }
  // Reached only by a value outside the enum's named types; the empty span means such a shape has
  // no keys to write, compare or hash.
  return {};
}

bool uses(PrimitiveType type, std::string_view key) {
  for (std::string_view k : keysOf(type)) {
    if (k == key) return true;
  }
  return false;
}

// An absent key returns true and leaves `out` at its default, so callers need not test for
// presence. The is_number test has to come first: get<double> throws on a JSON value of another
// kind, and the short-circuit keeps it from running.
bool readPositive(const nlohmann::json& data, const char* key, float& out, std::string& error) {
  if (!data.contains(key)) return true;
  const nlohmann::json& v = data[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0) {
    error = fmt::format("{} must be a positive number, got {}", key, v.dump());
    return false;
  }
  out = v.get<float>();
  return true;
}

// Both bounds are inclusive. The number must be written as an integer: 24 passes, 24.0 is stored
// as a float and is refused.
bool readCount(const nlohmann::json& data, const char* key, int lo, int hi, int& out,
               std::string& error) {
  if (!data.contains(key)) return true;
  const nlohmann::json& v = data[key];
  // Compared as long long before narrowing to int, so 4294967312 is refused instead of wrapping
  // round to 16.
  if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
    error = fmt::format("{} must be a whole number from {} to {}, got {}", key, lo, hi, v.dump());
    return false;
  }
  out = v.get<int>();
  return true;
}

// Accepts two numbers only for the flat types (plane, terrain, water) and three for every type,
// each above zero. `size` is written only after all the numbers have passed.
bool readSize(const nlohmann::json& data, PrimitiveType type, float (&size)[3], std::string& error) {
  if (!data.contains("size")) return true;
  const nlohmann::json& v = data["size"];
  // A plane is flat: "size": [x, z] reads naturally; [x, y, z] is accepted with y unused.
  const bool plane = type == PrimitiveType::Plane || type == PrimitiveType::Terrain || type == PrimitiveType::Water;
  const bool shapeOk = v.is_array() && (v.size() == 3 || (plane && v.size() == 2));
  bool valuesOk = shapeOk;
  // When the shape test failed, valuesOk is already false and the loop never indexes into a value
  // that may not be an array.
  for (size_t i = 0; valuesOk && i < v.size(); ++i) {
    valuesOk = v[i].is_number() && std::isfinite(v[i].get<double>()) && v[i].get<double>() > 0;
  }
  if (!valuesOk) {
    error = fmt::format("size must be {} positive numbers, got {}", plane ? "[x, z] or [x, y, z]" : "[x, y, z]",
                        v.dump());
    return false;
  }
  // The pair [x, z] goes to slots 0 and 2, so [4, 6] gives size {4, 1, 6}: the middle slot keeps
  // its default of 1.
  if (v.size() == 2) {
    size[0] = v[0].get<float>();
    size[2] = v[1].get<float>();
  } else {
    for (int i = 0; i < 3; ++i) size[i] = v[i].get<float>();
  }
  return true;
}

// Same contract as readPositive, except that zero is allowed: a road may have slope 0 and water
// amplitude 0.
bool readNonNegative(const nlohmann::json& data, const char* key, float& out, std::string& error) {
  if (!data.contains(key)) return true;
  const nlohmann::json& v = data[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
    error = fmt::format("{} must be a number of 0 or more, got {}", key, v.dump());
    return false;
  }
  out = v.get<float>();
  return true;
}

// A list of finite numbers; `what` describes the expected length for the message.
bool readNumbers(const nlohmann::json& data, const char* key, std::vector<float>& out, std::string& error) {
  if (!data.contains(key)) return true;
  const nlohmann::json& v = data[key];
  bool ok = v.is_array();
  // An empty list passes here; checkRoad and readTerrain judge the length afterwards.
  for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number() && std::isfinite(v[i].get<double>());
  if (!ok) {
    error = fmt::format("{} must be a list of numbers", key);
    return false;
  }
  out = v.get<std::vector<float>>();
  return true;
}

// Road points: five numbers each (x, y, z, width, drop), two points at least.
bool checkRoad(const PrimitiveShape& shape, std::string& error) {
  const std::vector<float>& p = shape.points;
  // This test must precede the loop, which reads p[i + 3] and p[i + 4] without a bounds check. Ten
  // numbers make two points; twelve are refused because 12 % 5 is 2. A road without "points" has
  // an empty list and fails here as well.
  if (p.size() < 10 || p.size() % 5 != 0) {
    error = fmt::format("points must hold x, y, z, width, drop for two points or more, got {} numbers", p.size());
    return false;
  }
  for (size_t i = 0; i < p.size(); i += 5) {
    if (p[i + 3] <= 0 || p[i + 4] < 0) {
      error = fmt::format("point {} has width {} and drop {}: the width must be positive, the drop 0 or more",
                          i / 5, p[i + 3], p[i + 4]);
      return false;
    }
  }
  return true;
}

// The order matters: `cells` is settled first, since the lengths of both `heights` and `mask` are
// judged against it.
bool readTerrain(const nlohmann::json& data, PrimitiveShape& shape, std::string& error) {
  if (data.contains("cells")) {
    const nlohmann::json& v = data["cells"];
    bool ok = v.is_array() && v.size() == 2;
    for (size_t i = 0; ok && i < 2; ++i)
      ok = v[i].is_number_integer() && v[i].get<long long>() >= 1 && v[i].get<long long>() <= 2048;
    if (!ok) {
      error = "cells must be two whole numbers from 1 to 2048, got " + v.dump();
      return false;
    }
    shape.cells[0] = v[0].get<int>();
    shape.cells[1] = v[1].get<int>();
  }
  if (!readNumbers(data, "heights", shape.heights, error)) return false;
  // Heights sit on cell corners, one more than the cells along each axis: 2 x 3 cells need 3 * 4 =
  // 12 heights. With no "heights" the list is empty and the comparison fails, so a terrain has to
  // supply them even at the default 1 x 1, which needs 4.
  const size_t corners = static_cast<size_t>(shape.cells[0] + 1) * static_cast<size_t>(shape.cells[1] + 1);
  if (shape.heights.size() != corners) {
    error = fmt::format("heights must hold {} numbers for {} x {} cells, got {}", corners, shape.cells[0],
                        shape.cells[1], shape.heights.size());
    return false;
  }
  if (data.contains("mask")) {
    const nlohmann::json& m = data["mask"];
    // The mask counts cells, not corners: 2 x 3 cells take 6 characters.
    const size_t cellCount = static_cast<size_t>(shape.cells[0]) * static_cast<size_t>(shape.cells[1]);
    if (!m.is_string() || (!m.get<std::string>().empty() && m.get<std::string>().size() != cellCount) ||
        m.get<std::string>().find_first_not_of("01") != std::string::npos) {
      error = fmt::format("mask must be \"\" or {} characters '0' or '1', one per cell", cellCount);
      return false;
    }
    shape.mask = m.get<std::string>();
  }
  return true;
}

// The float's shortest decimal text as a double, so 0.3f is written "0.3", not
// "0.30000001192092896".
double shortest(float value) { return std::stod(fmt::format("{}", value)); }

nlohmann::json shortestAll(const std::vector<float>& values) {
  nlohmann::json out = nlohmann::json::array();
  for (float v : values) out.push_back(shortest(v));
  return out;
}

}  // namespace

// A type not listed here counts as not round, so a new round primitive must be added.
bool PrimitiveShape::round() const {
  switch (type) {
    case PrimitiveType::Cylinder:
    case PrimitiveType::Sphere:
    case PrimitiveType::Capsule:
    case PrimitiveType::Torus:
    case PrimitiveType::Cone: return true;
    default: return false;
  }
}

const char* toString(PrimitiveType type) {
  for (const TypeName& t : kTypeNames) {
    if (t.type == type) return t.name;
  }
  // Fallback for a value missing from the table, so the caller still gets a valid string and never
  // a null pointer.
  return "box";
}

// Nothing half-read escapes: `shape` is local and is returned only after every check has passed.
std::optional<PrimitiveShape> PrimitiveShape::fromJson(const nlohmann::json& data, std::string& error) {
  if (!data.is_object()) {
    error = "a mesh must be an object such as {\"type\": \"box\", \"size\": [1, 1, 1]}, got " + data.dump();
    return std::nullopt;
  }
  if (!data.contains("type") || !data["type"].is_string()) {
    error = std::string("a mesh needs a \"type\" (") + kTypeList + ")";
    return std::nullopt;
  }
  PrimitiveShape shape;
  const std::string typeName = data["type"].get<std::string>();
  bool known = false;
  for (const TypeName& t : kTypeNames) {
    if (typeName == t.name) shape.type = t.type, known = true;
  }
  // A second spelling accepted on input only. It is not in kTypeNames, so toJson writes such a
  // shape back as "ramp".
  if (typeName == "wedge") shape.type = PrimitiveType::Ramp, known = true;
  if (!known) {
    error = "unknown mesh type \"" + typeName + "\" (expected " + kTypeList + ")";
    return std::nullopt;
  }
  // Rejecting foreign keys here is what lets the readers below run for every type: a "radius" on a
  // box has already failed, so readPositive finds no such key and leaves the default.
  for (const auto& [key, value] : data.items()) {
    if (key != "type" && !uses(shape.type, key)) {
      error = "a " + typeName + " mesh has no \"" + key + "\"";
      return std::nullopt;
    }
  }
  // Must come before the readers so that a declared height replaces it. The struct's general
  // default is 1.
  if (shape.type == PrimitiveType::Capsule) shape.height = 2.0f;
  // The chain stops at the first reader that fails, so `error` describes the first fault in this
  // order.
  if (!readSize(data, shape.type, shape.size, error) || !readPositive(data, "radius", shape.radius, error) ||
      !readPositive(data, "height", shape.height, error) || !readPositive(data, "tube", shape.tube, error) ||
      !readCount(data, "segments", 3, 256, shape.segments, error) ||
      !readCount(data, "rings", 2, 128, shape.rings, error) || !readNumbers(data, "points", shape.points, error) ||
      !readNonNegative(data, "slope", shape.slope, error) ||
      !readNonNegative(data, "amplitude", shape.amplitude, error) ||
      !readPositive(data, "wavelength", shape.wavelength, error)) {
    return std::nullopt;
  }
  if (shape.type == PrimitiveType::Road && !checkRoad(shape, error)) return std::nullopt;
  if (shape.type == PrimitiveType::Terrain && !readTerrain(data, shape, error)) return std::nullopt;
  // Checked after reading because either value may be a default: a capsule given only radius 1.2
  // keeps height 2 and fails, as 2 < 2.4. Exactly twice the radius passes.
  if (shape.type == PrimitiveType::Capsule && shape.height < 2 * shape.radius) {
    error = fmt::format("a capsule's height ({}) must be at least twice its radius ({})", shape.height,
                        shape.radius);
    return std::nullopt;
  }
  // Equal values are refused too. A torus given only radius 0.2 fails against the default tube of
  // 0.25.
  if (shape.type == PrimitiveType::Torus && shape.tube >= shape.radius) {
    error = fmt::format("a torus's tube ({}) must be thinner than its radius ({})", shape.tube, shape.radius);
    return std::nullopt;
  }
  return shape;
}

nlohmann::json PrimitiveShape::toJson() const {
  nlohmann::json out = nlohmann::json::object();
  out["type"] = toString(type);
  for (std::string_view key : keysOf(type)) {
    // A braced list of numbers becomes a JSON array, here [x, z], the two-number form readSize
    // takes back into slots 0 and 2.
    if (key == "size" && type == PrimitiveType::Plane) out["size"] = {shortest(size[0]), shortest(size[2])};
    else if (key == "size" && (type == PrimitiveType::Terrain || type == PrimitiveType::Water))
      out["size"] = {shortest(size[0]), shortest(size[2])};
    else if (key == "size") out["size"] = {shortest(size[0]), shortest(size[1]), shortest(size[2])};
    else if (key == "radius") out["radius"] = shortest(radius);
    else if (key == "height") out["height"] = shortest(height);
    else if (key == "tube") out["tube"] = shortest(tube);
    else if (key == "segments") out["segments"] = segments;
    else if (key == "rings") out["rings"] = rings;
    else if (key == "points") out["points"] = shortestAll(points);
    else if (key == "slope") out["slope"] = shortest(slope);
    else if (key == "cells") out["cells"] = {cells[0], cells[1]};
    else if (key == "heights") out["heights"] = shortestAll(heights);
    else if (key == "mask") out["mask"] = mask;
    else if (key == "amplitude") out["amplitude"] = shortest(amplitude);
    else if (key == "wavelength") out["wavelength"] = shortest(wavelength);
  }
  return out;
}

// nlohmann's default object type keeps its keys sorted, so the text does not depend on the order
// in keysOf or in the source data.
std::string PrimitiveShape::key() const { return toJson().dump(); }

// Floats are compared exactly, with no tolerance. The types must match first, since one key list
// then serves both sides.
bool PrimitiveShape::operator==(const PrimitiveShape& o) const {
  if (type != o.type) return false;
  for (std::string_view k : keysOf(type)) {
    // The last branch stands for "wavelength" and catches any key not named above it, so a new key
    // needs its own branch here and in hash.
    const bool same = k == "size"     ? size[0] == o.size[0] && size[1] == o.size[1] && size[2] == o.size[2]
                    : k == "radius"   ? radius == o.radius
                    : k == "height"   ? height == o.height
                    : k == "tube"     ? tube == o.tube
                    : k == "segments" ? segments == o.segments
                    : k == "rings"    ? rings == o.rings
                    : k == "points"   ? points == o.points
                    : k == "slope"    ? slope == o.slope
                    : k == "cells"    ? cells[0] == o.cells[0] && cells[1] == o.cells[1]
                    : k == "heights"  ? heights == o.heights
                    : k == "mask"     ? mask == o.mask
                    : k == "amplitude" ? amplitude == o.amplitude
                                      : wavelength == o.wavelength;
    if (!same) return false;
  }
  return true;
}

// Has to follow operator==: it mixes only values that operator== compares, in keysOf order, so
// equal shapes get equal hashes. Mixing in anything else, such as an unused field, would let equal
// shapes miss each other in a hash map.
size_t PrimitiveShape::hash() const {
  size_t h = std::hash<int>()(static_cast<int>(type));
  // Each step folds in the shifted previous state, so order counts: sizes [1, 2, 3] and [3, 2, 1]
  // go through different states.
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (std::string_view k : keysOf(type)) {
    if (k == "size") {
      for (float v : size) mix(std::hash<float>()(v));
    } else if (k == "radius") {
      mix(std::hash<float>()(radius));
    } else if (k == "height") {
      mix(std::hash<float>()(height));
    } else if (k == "tube") {
      mix(std::hash<float>()(tube));
    } else if (k == "segments") {
      mix(std::hash<int>()(segments));
    } else if (k == "rings") {
      mix(std::hash<int>()(rings));
    } else if (k == "points" || k == "heights") {
      // A level's lists run to tens of thousands of numbers and the renderer looks its meshes
      // up every frame: the count and at most 64 values spread over the list tell them apart,
      // equality has the last word.
      const std::vector<float>& list = k == "points" ? points : heights;
      mix(list.size());
      // The division rounds down: 6400 numbers give step 100 and 64 samples, while 100 numbers
      // give step 1 and all are mixed. Lists that differ only between samples share a hash and are
      // told apart by operator==.
      const size_t step = std::max<size_t>(1, list.size() / 64);
      for (size_t i = 0; i < list.size(); i += step) mix(std::hash<float>()(list[i]));
    } else if (k == "slope") {
      mix(std::hash<float>()(slope));
    } else if (k == "cells") {
      // The parser caps cells at 2048, below the factor 4099, so each parsed pair packs into its
      // own int: (1, 2) gives 4101 and (2, 1) gives 8199.
      mix(std::hash<int>()(cells[0] * 4099 + cells[1]));
    } else if (k == "mask") {
      mix(mask.size());
      // Sampled like the lists above, but more densely: 1024 characters give step 4 and 256
      // samples.
      const size_t step = std::max<size_t>(1, mask.size() / 256);
      for (size_t i = 0; i < mask.size(); i += step) mix(static_cast<size_t>(mask[i]));
    } else if (k == "amplitude") {
      mix(std::hash<float>()(amplitude));
    } else {
      mix(std::hash<float>()(wavelength));
    }
  }
  return h;
}

}  // namespace sl

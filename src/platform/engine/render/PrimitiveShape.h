#pragma once
// A primitive mesh as scene data declares it: a type and its dimensions.
//
//   {"type": "box", "size": [2, 0.5, 4]}
//   {"type": "cylinder", "radius": 0.3, "height": 0.1, "segments": 24}
//   {"type": "torus", "radius": 0.33, "tube": 0.03}
//
// Every primitive is centred on its object's origin. Round shapes stand on the Y axis (a
// cylinder, capsule or cone is upright; a torus lies flat, its hole along Y). A ramp is a wedge
// whose top rises from the back edge (-Z, height 0) to the front edge (+Z, full height).
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sl {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Torus, Ramp, Plane, Cone };

const char* toString(PrimitiveType type);  // "box", "cylinder", ...

struct PrimitiveShape {
  PrimitiveType type = PrimitiveType::Box;  // which generator builds the mesh
  float size[3] = {1, 1, 1};  // box, ramp: full extents x, y, z; plane: x and z (y unused)
  float radius = 0.5f;        // sphere, cylinder, capsule, cone; torus: centre line of the tube
  float height = 1.0f;        // cylinder, cone; capsule: total, caps included (>= 2 radius)
  float tube = 0.25f;         // torus: radius of the tube
  int segments = 16;          // divisions around the Y axis (torus: around the ring)
  int rings = 8;              // sphere, capsule: latitude bands; torus: divisions around the tube

  // Parses a declaration. On failure returns nothing and sets `error` to a message naming the
  // key at fault ("radius must be a positive number, got -1").
  static std::optional<PrimitiveShape> fromJson(const nlohmann::json& data, std::string& error);
  nlohmann::json toJson() const;  // the keys this type uses, in a stable order
  std::string key() const;        // canonical text, equal for equal meshes
  // Equal when they build the same mesh (members the type does not use are ignored).
  bool operator==(const PrimitiveShape& other) const;
  size_t hash() const;  // consistent with ==, for the renderer's mesh cache
};

struct PrimitiveShapeHash {
  size_t operator()(const PrimitiveShape& shape) const { return shape.hash(); }
};

}  // namespace sl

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
//
// The surface types carry their geometry as lists (see SurfaceMeshes for how they are built):
//   {"type": "road", "points": [x, y, z, width, drop, ...], "slope": 1.2}
//       a strip along a centre line: five numbers per point (the road surface's centre, its
//       width, and how far its sides fall); the sides run out `slope` metres per metre of fall
//       (0: upright sides and a bottom, a deck). Ends are closed.
//   {"type": "terrain", "size": [x, z], "cells": [nx, nz], "heights": [...], "mask": "1101.."}
//       a height grid, (nx + 1) x (nz + 1) heights row by row along +X; `mask` (one character
//       per cell, "0" leaves it out) lets two terrains of different colours share a seam.
//   {"type": "water", "size": [x, z], "amplitude": 0.04, "wavelength": 2.5}
//       a rippled sheet whose waves repeat every `wavelength` along Z.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sl {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Torus, Ramp, Plane, Cone, Road, Terrain, Water };

const char* toString(PrimitiveType type);  // "box", "cylinder", ...

struct PrimitiveShape {
  PrimitiveType type = PrimitiveType::Box;  // which generator builds the mesh
  float size[3] = {1, 1, 1};  // box, ramp: full extents x, y, z; plane, terrain, water: x and z
  float radius = 0.5f;        // sphere, cylinder, capsule, cone; torus: centre line of the tube
  float height = 1.0f;        // cylinder, cone; capsule: total, caps included (>= 2 radius)
  float tube = 0.25f;         // torus: radius of the tube
  int segments = 16;          // divisions around the Y axis (torus: around the ring)
  int rings = 8;              // sphere, capsule: latitude bands; torus: divisions around the tube
  std::vector<float> points;  // road: x, y, z, width, drop per centre-line point
  float slope = 1.0f;         // road: horizontal run of the sides per metre they fall, >= 0
  int cells[2] = {1, 1};      // terrain: cells along x and z
  std::vector<float> heights; // terrain: (cells x + 1) * (cells z + 1) heights, row by row
  std::string mask;           // terrain: "" (every cell) or one '0'/'1' per cell
  float amplitude = 0.05f;    // water: wave height, metres
  float wavelength = 2.5f;    // water: wave length along z, metres

  // Surfaces (road, terrain, water) are built at one level of detail; round shapes get coarser
  // levels for the distance.
  bool round() const;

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

#pragma once
// The small vector arithmetic the mesh generators share (MeshBuilder, SurfaceMeshes): plain
// floats, no engine types, so the builders stay usable without a context or a scene.
#include <cmath>

namespace sl::meshmath {

struct V3 {
  float x, y, z;
};
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Unit length, or `fallback` for a vector too short to have a direction.
inline V3 normalized(V3 a, V3 fallback = {0, 1, 0}) {
  const float len = std::sqrt(dot(a, a));
  return len > 1e-9f ? a * (1.0f / len) : fallback;
}

}  // namespace sl::meshmath

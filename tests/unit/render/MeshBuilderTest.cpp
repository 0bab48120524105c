// Primitive meshes: counts, unit normals, outward winding, bounds and enclosed volume. The
// volume (divergence theorem over the triangles) catches a missing face, a face wound inwards
// and a wrong dimension all at once.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "platform/engine/render/MeshBuilder.h"

namespace sl {
namespace {

constexpr double kPi = std::numbers::pi;

struct Case {
  const char* json;      // the declaration as scene data writes it
  size_t vertices;       // expected vertex count (round surfaces: four per facet)
  size_t triangles;      // expected triangle count (collapsed pole triangles are dropped)
  float min[3], max[3];  // expected bounds
  double volume;         // enclosed volume; 0 for an open surface
  double tolerance;      // relative: facets only approach a round shape's volume
  bool convex;           // every normal points away from the origin
};

// Area of a regular polygon with n corners on a circle of radius r.
double polygonArea(double r, int n) { return 0.5 * n * r * r * std::sin(2 * kPi / n); }

const Case kCases[] = {
    {R"({"type":"box","size":[2,0.5,4]})", 24, 12, {-1, -0.25f, -2}, {1, 0.25f, 2}, 4.0, 1e-6, true},
    {R"({"type":"ramp","size":[2,1,4]})", 18, 8, {-1, -0.5f, -2}, {1, 0.5f, 2}, 4.0, 1e-6, true},
    {R"({"type":"wedge","size":[1,1,1]})", 18, 8, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.5, 1e-6, true},
    {R"({"type":"plane","size":[10,6]})", 4, 2, {-5, 0, -3}, {5, 0, 3}, 0, 0, true},
    {R"({"type":"cylinder","radius":0.3,"height":0.1,"segments":24})", 24 * 4 + 2 * 25, 96, {-0.3f, -0.05f, -0.3f},
     {0.3f, 0.05f, 0.3f}, polygonArea(0.3, 24) * 0.1, 1e-5, true},
    {R"({"type":"cone","radius":1,"height":3,"segments":16})", 16 * 4 + 17, 32, {-1, -1.5f, -1}, {1, 1.5f, 1},
     polygonArea(1, 16) * 3 / 3, 1e-5, true},
    {R"({"type":"sphere","radius":2,"segments":32,"rings":16})", 32 * 16 * 4, 2 * 32 * 16 - 64, {-2, -2, -2},
     {2, 2, 2}, 4.0 / 3 * kPi * 8, 0.03, true},
    {R"({"type":"capsule","radius":0.5,"height":3,"segments":16,"rings":8})", 16 * 9 * 4, 4 * 16 * 4,
     {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, kPi * 0.25 * 2 + 4.0 / 3 * kPi * 0.125, 0.05, true},
    {R"({"type":"torus","radius":1,"tube":0.25,"segments":32,"rings":12})", 32 * 12 * 4, 2 * 32 * 12,
     {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}, 2 * kPi * kPi * 1 * 0.0625, 0.06, false},
};

struct Vec {
  double x, y, z;
};
Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec pos(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec nrm(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

TEST(MeshBuilder, PrimitivesAreClosedOutwardAndSizedAsDeclared) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.json);
    std::string error;
    const auto shape = PrimitiveShape::fromJson(nlohmann::json::parse(c.json), error);
    ASSERT_TRUE(shape) << error;
    const MeshData mesh = MeshBuilder::build(*shape);

    EXPECT_EQ(mesh.vertices.size(), c.vertices);
    EXPECT_EQ(mesh.triangleCount(), c.triangles);
    const MeshBounds b = mesh.bounds();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(b.min[k], c.min[k], 1e-5) << "axis " << k;
      EXPECT_NEAR(b.max[k], c.max[k], 1e-5) << "axis " << k;
    }

    for (const MeshVertex& v : mesh.vertices) {
      ASSERT_NEAR(std::sqrt(dot(nrm(v), nrm(v))), 1.0, 1e-5);
      if (c.convex) {
        ASSERT_GE(dot(nrm(v), pos(v)), -1e-5);
      }
    }

    double volume = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size());
      const MeshVertex& a = mesh.vertices[mesh.indices[t]];
      const MeshVertex& bb = mesh.vertices[mesh.indices[t + 1]];
      const MeshVertex& cc = mesh.vertices[mesh.indices[t + 2]];
      const Vec face = cross(sub(pos(bb), pos(a)), sub(pos(cc), pos(a)));
      // Outward: the corner order agrees with the normals the shading uses.
      ASSERT_GT(dot(face, nrm(a)), 0) << "triangle " << t / 3;
      volume += dot(pos(a), cross(pos(bb), pos(cc))) / 6;
    }
    if (c.volume == 0) {
      EXPECT_NEAR(volume, 0, 1e-6);
    } else {
      EXPECT_NEAR(volume, c.volume, c.volume * std::max(c.tolerance, 1e-6));
    }
  }
}

TEST(MeshBuilder, CapsuleNoTallerThanItsCapsIsASphere) {
  const MeshData capsule = MeshBuilder::capsule(0.5f, 1.0f, 16, 8);
  const MeshData sphere = MeshBuilder::sphere(0.5f, 16, 8);
  EXPECT_EQ(capsule.triangleCount(), sphere.triangleCount());  // the empty band draws nothing
  EXPECT_NEAR(capsule.bounds().max[1], 0.5f, 1e-6);
}

}  // namespace
}  // namespace sl

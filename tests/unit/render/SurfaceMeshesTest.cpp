// The level surfaces: a road's embankment and deck are closed solids of the right volume, bends
// are smooth and two pieces sharing an end meet edge to edge; terrain keeps its heights and
// leaves masked cells out; water ripples within its amplitude and repeats every wavelength.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/render/MeshBuilder.h"

namespace sl {
namespace {

MeshData built(const char* json) {
  std::string error;
  const auto shape = PrimitiveShape::fromJson(nlohmann::json::parse(json), error);
  EXPECT_TRUE(shape) << error;
  return shape ? MeshBuilder::build(*shape) : MeshData{};
}

double volumeOf(const MeshData& mesh) {
  double volume = 0;
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const float* a = mesh.vertices[mesh.indices[t]].position;
    const float* b = mesh.vertices[mesh.indices[t + 1]].position;
    const float* c = mesh.vertices[mesh.indices[t + 2]].position;
    volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
               a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.0;
  }
  return volume;
}

// Every triangle wound the way its normals face (the renderer culls the other side).
void expectWoundAlongNormals(const MeshData& mesh) {
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const MeshVertex &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                     &c = mesh.vertices[mesh.indices[t + 2]];
    const float ab[3] = {b.position[0] - a.position[0], b.position[1] - a.position[1], b.position[2] - a.position[2]};
    const float ac[3] = {c.position[0] - a.position[0], c.position[1] - a.position[1], c.position[2] - a.position[2]};
    const float face[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]};
    ASSERT_GT(face[0] * a.normal[0] + face[1] * a.normal[1] + face[2] * a.normal[2], 0) << "triangle " << t / 3;
  }
}

TEST(SurfaceMeshes, RoadDeckAndEmbankmentAreClosedSolidsOfTheirCrossSection) {
  // A deck 4 m wide, 0.5 m deep, 10 m long: upright sides and a bottom.
  const MeshData deck = built(R"({"type":"road","points":[0,1,0,4,0.5, 0,1,5,4,0.5, 0,1,10,4,0.5],"slope":0})");
  expectWoundAlongNormals(deck);
  EXPECT_NEAR(volumeOf(deck), 4 * 0.5 * 10, 1e-3);
  EXPECT_NEAR(deck.bounds().min[1], 0.5f, 1e-5);
  // An embankment: 6 m top, sides falling 1 m over 2 m each; open underneath, so its volume
  // counts from the plane of its feet (y = 0) and equals the trapezoid's area times the length.
  const MeshData bank = built(R"({"type":"road","points":[0,1,0,6,1, 0,1,10,6,1],"slope":2})");
  expectWoundAlongNormals(bank);
  EXPECT_NEAR(volumeOf(bank), (6 + 10) / 2.0 * 1 * 10, 1e-3);
  EXPECT_NEAR(bank.bounds().min[0], -5.0f, 1e-5);
  // A painted line: no drop, just the top.
  const MeshData line = built(R"({"type":"road","points":[0,0,0,0.2,0, 0,0,10,0.2,0]})");
  EXPECT_EQ(line.triangleCount(), 2u);
}

// A long road comes in parts of about 48 m of its line, covering its triangles in order (so
// the parts in view can go in as one draw) and each inside its box; it stays the closed solid
// it was in one piece, and a short road is one part.
TEST(SurfaceMeshes, LongRoadsComeInPartsAlongTheirLine) {
  nlohmann::json points = nlohmann::json::array();
  for (int i = 0; i <= 60; ++i)
    for (double v : {0.0, 0.15, 3.0 * i, 6.0, 0.5}) points.push_back(v);  // 180 m every 3 m
  nlohmann::json shape = {{"type", "road"}, {"points", points}, {"slope", 0}};
  const MeshData road = built(shape.dump().c_str());
  ASSERT_EQ(road.parts.size(), 4u) << "three of 48 m and the rest";
  uint32_t next = 0;
  for (const MeshPart& part : road.parts) {
    EXPECT_EQ(part.firstIndex, next);
    next += part.indexCount;
    for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i)
      for (int k = 0; k < 3; ++k) {
        EXPECT_GE(road.vertices[road.indices[i]].position[k], part.bounds.min[k]);
        EXPECT_LE(road.vertices[road.indices[i]].position[k], part.bounds.max[k]);
      }
  }
  EXPECT_EQ(next, road.indices.size());
  expectWoundAlongNormals(road);
  EXPECT_NEAR(volumeOf(road), 6 * 0.5 * 180, 1e-2) << "closed, ends included";
  EXPECT_TRUE(built(R"({"type":"road","points":[0,1,0,4,0.5, 0,1,40,4,0.5],"slope":0})").parts.empty());
}

TEST(SurfaceMeshes, BendsAreSmoothAndPiecesSplitOnAStraightMeetEdgeToEdge) {
  // Ten metres straight along +Z, then a quarter circle of radius 20 to the right in 9 steps;
  // split in two pieces at the straight's middle point, as the level generator splits them.
  std::vector<std::array<double, 3>> line = {{0, 0.15, -10}, {0, 0.15, -5}};
  for (int i = 0; i <= 9; ++i) {
    const double a = i * M_PI / 18;
    line.push_back({20 - 20 * std::cos(a), 0.15, 20 * std::sin(a)});
  }
  auto piece = [&](size_t from, size_t to) {
    nlohmann::json points = nlohmann::json::array();
    for (size_t i = from; i <= to; ++i)
      for (double v : {line[i][0], line[i][1], line[i][2], 6.0, 0.4}) points.push_back(v);
    std::string error;
    return MeshBuilder::build(*PrimitiveShape::fromJson({{"type", "road"}, {"points", points}, {"slope", 1}}, error));
  };
  const MeshData first = piece(0, 1), second = piece(1, line.size() - 1);
  expectWoundAlongNormals(second);
  // Top quads come first, four vertices each, left and right corners of their first section
  // first: across the bend the width stays 6 m and the edges never fold back.
  const size_t quads = line.size() - 2;
  for (size_t q = 0; q < quads; ++q) {
    const float* l = second.vertices[q * 4].position;
    const float* r = second.vertices[q * 4 + 1].position;
    EXPECT_NEAR(std::hypot(r[0] - l[0], r[2] - l[2]), 6.0, 1e-4) << q;
    EXPECT_GT(second.vertices[q * 4].normal[1], 0.999f);
  }
  // The first piece's end corners are the second piece's start corners.
  const float* endLeft = first.vertices[3].position;   // quad 0: a-left, a-right, b-right, b-left
  const float* endRight = first.vertices[2].position;
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(endLeft[k], second.vertices[0].position[k], 1e-5);
    EXPECT_NEAR(endRight[k], second.vertices[1].position[k], 1e-5);
  }
}

TEST(SurfaceMeshes, TerrainKeepsItsHeightsAndLeavesMaskedCellsOut) {
  const MeshData full = built(R"({"type":"terrain","size":[8,4],"cells":[2,1],"heights":[0,0.5,0,-1,0,0.25]})");
  EXPECT_EQ(full.triangleCount(), 4u);
  EXPECT_EQ(full.vertices.size(), 6u);
  EXPECT_NEAR(full.bounds().min[1], -1.0f, 1e-6);
  EXPECT_NEAR(full.bounds().max[1], 0.5f, 1e-6);
  EXPECT_NEAR(full.bounds().min[0], -4.0f, 1e-6);
  expectWoundAlongNormals(full);
  for (const MeshVertex& v : full.vertices) EXPECT_GT(v.normal[1], 0.0f);
  const MeshData half = built(R"({"type":"terrain","size":[8,4],"cells":[2,1],"heights":[0,0.5,0,-1,0,0.25],"mask":"01"})");
  EXPECT_EQ(half.triangleCount(), 2u);
  EXPECT_EQ(half.vertices.size(), 4u) << "only the drawn cell's corners";
  EXPECT_NEAR(half.bounds().min[0], 0.0f, 1e-6);
}

// A big ground is cut into tiles the renderer culls one by one: together they hold every
// triangle once, in order, and each tile's box holds its own triangles (a box too small would
// cull ground that is in view).
TEST(SurfaceMeshes, BigTerrainComesInTilesThatCoverEveryTriangleInsideTheirBoxes) {
  constexpr int kCells = 40;
  nlohmann::json shape = {{"type", "terrain"}, {"size", {200, 200}}, {"cells", {kCells, kCells}}};
  std::vector<float> heights;
  for (int i = 0; i < (kCells + 1) * (kCells + 1); ++i) heights.push_back(std::sin(static_cast<float>(i) * 0.37f) * 5);
  shape["heights"] = heights;
  std::string mask(kCells * kCells, '1');
  mask[5] = '0';
  shape["mask"] = mask;
  const MeshData ground = built(shape.dump().c_str());
  ASSERT_GT(ground.parts.size(), 1u);
  uint32_t next = 0;
  for (const MeshPart& part : ground.parts) {
    EXPECT_EQ(part.firstIndex, next);
    next += part.indexCount;
    for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
      const float* p = ground.vertices[ground.indices[i]].position;
      for (int k = 0; k < 3; ++k) {
        EXPECT_GE(p[k], part.bounds.min[k]);
        EXPECT_LE(p[k], part.bounds.max[k]);
      }
    }
  }
  EXPECT_EQ(next, ground.indices.size());
  EXPECT_EQ(ground.triangleCount(), static_cast<size_t>(kCells * kCells - 1) * 2);
  EXPECT_TRUE(built(R"({"type":"terrain","size":[8,4],"cells":[2,1],"heights":[0,0.5,0,-1,0,0.25]})").parts.empty())
      << "a small ground stays one draw";
}

// The edges used by one triangle only of the ground drawn with tile t near or far as `far(t)`
// says: the outline of the ground and its holes, plus every crack where tiles fail to meet.
template <typename Far>
std::multiset<std::pair<uint32_t, uint32_t>> openEdges(const MeshData& ground, const Far& far) {
  std::map<std::pair<uint32_t, uint32_t>, int> uses;
  for (size_t t = 0; t < ground.parts.size(); ++t) {
    const bool useFar = far(t);
    const MeshPart& part = useFar ? ground.farParts[t] : ground.parts[t];
    const std::vector<uint32_t>& indices = useFar ? ground.farIndices : ground.indices;
    for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; i += 3)
      for (int k = 0; k < 3; ++k) {
        const uint32_t a = indices[i + k], b = indices[i + (k + 1) % 3];
        uses[{std::min(a, b), std::max(a, b)}]++;
      }
  }
  std::multiset<std::pair<uint32_t, uint32_t>> open;
  for (const auto& [edge, count] : uses) {
    EXPECT_LE(count, 2) << "an edge shared by more than two triangles";
    if (count == 1) open.insert(edge);
  }
  return open;
}

// Far away a tile is drawn from every second height. Whatever mix of near and far tiles a view
// takes, they meet edge to edge (a crack would leave edges used by one triangle that the near
// ground does not have), holes cut by the mask stay as they are, the far tiles stay in their
// tiles' boxes, and they have about a third of the triangles.
TEST(SurfaceMeshes, FarTilesHaveAThirdOfTheTrianglesAndMeetAnyNeighbourWithoutCracks) {
  constexpr int kCells = 37;  // two whole tiles and an odd remainder each way
  nlohmann::json shape = {{"type", "terrain"}, {"size", {185, 185}}, {"cells", {kCells, kCells}}};
  std::vector<float> heights;
  for (int i = 0; i < (kCells + 1) * (kCells + 1); ++i) heights.push_back(std::sin(static_cast<float>(i) * 0.37f) * 5);
  shape["heights"] = heights;
  std::string mask(kCells * kCells, '1');
  for (int cell : {5, 6, 7 * kCells + 20, 20 * kCells + 16, 33 * kCells + 33}) mask[static_cast<size_t>(cell)] = '0';
  shape["mask"] = mask;
  const MeshData ground = built(shape.dump().c_str());
  ASSERT_EQ(ground.parts.size(), 9u);
  ASSERT_EQ(ground.farParts.size(), ground.parts.size());

  const auto outline = openEdges(ground, [](size_t) { return false; });
  const std::vector<std::pair<const char*, std::function<bool(size_t)>>> mixes = {
      {"all far", [](size_t) { return true; }},
      {"chequered", [](size_t t) { return t % 2 == 0; }},
      {"the other chequer", [](size_t t) { return t % 2 == 1; }},
      {"one far tile in the middle", [](size_t t) { return t == 4; }},
  };
  for (const auto& [name, far] : mixes) EXPECT_EQ(openEdges(ground, far), outline) << name;

  size_t farTriangles = 0;
  for (size_t t = 0; t < ground.parts.size(); ++t) {
    const MeshPart& part = ground.farParts[t];
    farTriangles += part.indexCount / 3;
    for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
      const float* p = ground.vertices[ground.farIndices[i]].position;
      for (int k = 0; k < 3; ++k) {
        EXPECT_GE(p[k], part.bounds.min[k]);
        EXPECT_LE(p[k], part.bounds.max[k]);
      }
    }
  }
  const MeshPart& whole = ground.parts[0];  // a full 16x16 tile with two cells masked
  EXPECT_LT(ground.farParts[0].indexCount * 10, whole.indexCount * 4) << "under 40 % of the near tile";
  EXPECT_LT(farTriangles * 2, ground.triangleCount());
  for (size_t t = 0; t < ground.farIndices.size(); t += 3) {  // all face up, however steep
    const float* a = ground.vertices[ground.farIndices[t]].position;
    const float* b = ground.vertices[ground.farIndices[t + 1]].position;
    const float* c = ground.vertices[ground.farIndices[t + 2]].position;
    EXPECT_GT((b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]), 0) << "far triangle " << t / 3;
  }
}

TEST(SurfaceMeshes, WaterRipplesWithinItsAmplitudeAndRepeatsEveryWavelength) {
  const MeshData water = built(R"({"type":"water","size":[6,12],"amplitude":0.1,"wavelength":3})");
  expectWoundAlongNormals(water);
  EXPECT_LE(water.bounds().max[1], 0.15f + 1e-5);
  EXPECT_GE(water.bounds().min[1], -0.15f - 1e-5);
  EXPECT_GT(water.bounds().max[1] - water.bounds().min[1], 0.1f) << "it ripples";
  // Rows one wavelength apart carry the same heights: sliding the sheet by a wavelength is seamless.
  const int columns = 2 + 1, rowsPerWave = 4;
  for (int ix = 0; ix < columns; ++ix)
    EXPECT_NEAR(water.vertices[ix].position[1], water.vertices[rowsPerWave * columns + ix].position[1], 1e-4);
}

// The sheet is cut into tiles the view can leave out, each with a far copy from every second
// row and column: the tiles cover the indices in order, each far copy covers its tile's area
// (odd counts included) with a quarter of the triangles or so, facing up.
TEST(SurfaceMeshes, WaterTilesHaveFarCopiesCoveringThemWithAQuarterOfTheTriangles) {
  const std::vector<std::pair<const char*, size_t>> sheets = {
      {R"({"type":"water","size":[6,12],"amplitude":0.1,"wavelength":3})", 1},
      {R"({"type":"water","size":[60.5,26],"amplitude":0.035,"wavelength":2.5})", 4},  // 25 x 42 cells
      {R"({"type":"water","size":[2,1],"amplitude":0.035,"wavelength":2.5})", 1},
  };
  for (const auto& [json, tiles] : sheets) {
    SCOPED_TRACE(json);
    const MeshData water = built(json);
    ASSERT_EQ(water.parts.size(), tiles);
    ASSERT_EQ(water.farParts.size(), tiles);
    EXPECT_LT(water.farDistance, 100.0f) << "water gives up its detail nearer than the ground";
    auto planArea = [&](const std::vector<uint32_t>& indices, const MeshPart& part) {
      double area = 0;
      for (uint32_t t = part.firstIndex; t < part.firstIndex + part.indexCount; t += 3) {
        const float* a = water.vertices[indices[t]].position;
        const float* b = water.vertices[indices[t + 1]].position;
        const float* c = water.vertices[indices[t + 2]].position;
        const double up = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
        EXPECT_GT(up, 0) << "faces up";
        area += up / 2;
      }
      return area;
    };
    uint32_t next = 0, nextFar = 0;
    for (size_t t = 0; t < tiles; ++t) {
      const MeshPart &near = water.parts[t], &far = water.farParts[t];
      EXPECT_EQ(near.firstIndex, next);
      EXPECT_EQ(far.firstIndex, nextFar);
      next += near.indexCount, nextFar += far.indexCount;
      EXPECT_NEAR(planArea(water.farIndices, far), planArea(water.indices, near), 1e-3) << "tile " << t;
      EXPECT_LE(far.indexCount, near.indexCount / 4 + 3 * 2 * 40) << "tile " << t;  // odd edges add a row
    }
    EXPECT_EQ(next, water.indices.size());
    EXPECT_EQ(nextFar, water.farIndices.size());
  }
}

}  // namespace
}  // namespace sl

#include "platform/engine/render/SurfaceMeshes.h"

#include "platform/engine/render/MeshMath.h"
#include "platform/engine/render/MeshWriter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace sl {
namespace {

using namespace meshmath;

struct Section {
  V3 centre;     // on the road surface
  V3 along;      // direction of travel, with the road's climb
  V3 right;      // level, to the right of travel
  float half;    // half the width
  float drop;    // how far the sides fall
};

std::vector<Section> sectionsOf(const PrimitiveShape& shape) {
  const std::vector<float>& p = shape.points;
  const size_t n = p.size() / 5;
  std::vector<Section> out(n);
  auto point = [&](size_t i) { return V3{p[i * 5], p[i * 5 + 1], p[i * 5 + 2]}; };
  for (size_t i = 0; i < n; ++i) {
    const V3 before = point(i > 0 ? i - 1 : i), after = point(i + 1 < n ? i + 1 : i);
    const V3 along = normalized(after - before, {0, 0, 1});
    // Right of travel in our left-handed frame: forward +Z has +X to its right.
    const V3 right = normalized({along.z, 0, -along.x}, {1, 0, 0});
    out[i] = {point(i), along, right, p[i * 5 + 3] / 2, p[i * 5 + 4]};
  }
  return out;
}

// Cells a side of a terrain tile (a part of its mesh): 16 cells of 5 m make 80 m tiles, about
// a hundred on the largest level, so the view keeps a third of them.
constexpr int kTerrainTile = 16;

// One tile of a terrain from every second height: each block of 2x2 drawn cells becomes one
// cell. A block's side keeps its middle vertex where it meets anything but another such block of
// this tile (the tile's edge, cells kept whole because the mask cuts their block, a neighbour
// tile drawn near or far), and the block is then fanned from a middle vertex: it meets whatever
// lies beyond edge to edge, so no crack opens between tiles of different detail. Cells of a block
// the mask cuts, and an odd row or column at the tile's edge, go in as they are.
template <typename Drawn, typename Corner, typename Cell>
void farTile(MeshWriter& w, int tx, int tz, int endX, int endZ, const Drawn& drawn, const Corner& corner,
             const Cell& cell) {
  auto whole = [&](int bx, int bz) {
    return bx >= tx && bz >= tz && bx + 2 <= endX && bz + 2 <= endZ && drawn(bx, bz) && drawn(bx + 1, bz) &&
           drawn(bx, bz + 1) && drawn(bx + 1, bz + 1);
  };
  for (int bz = tz; bz < endZ; bz += 2) {
    for (int bx = tx; bx < endX; bx += 2) {
      if (!whole(bx, bz)) {
        for (int iz = bz; iz < std::min(endZ, bz + 2); ++iz)
          for (int ix = bx; ix < std::min(endX, bx + 2); ++ix) cell(ix, iz);
        continue;
      }
      // Round the block's edge: corner, side middle where needed, next corner, ...
      uint32_t ring[8];
      int n = 0, middle = -1;
      auto add = [&](int ix, int iz) { ring[n++] = corner(ix, iz); };
      auto side = [&](bool kept, int ix, int iz) {
        if (kept) return;
        if (middle < 0) middle = n;
        add(ix, iz);
      };
      add(bx, bz);
      side(whole(bx, bz - 2), bx + 1, bz);
      add(bx + 2, bz);
      side(whole(bx + 2, bz), bx + 2, bz + 1);
      add(bx + 2, bz + 2);
      side(whole(bx, bz + 2), bx + 1, bz + 2);
      add(bx, bz + 2);
      side(whole(bx - 2, bz), bx, bz + 1);
      // Up: these triangles are long, and a steep corner's normal could turn one face down.
      const V3 up{0, 1, 0};
      if (middle < 0) {
        w.triangleFacing(ring[0], ring[1], ring[2], up);
        w.triangleFacing(ring[0], ring[2], ring[3], up);
        continue;
      }
      // A fan from a side's middle has no three corners in a line.
      for (int i = 1; i + 1 < n; ++i)
        w.triangleFacing(ring[middle], ring[(middle + i) % n], ring[(middle + i + 1) % n], up);
    }
  }
}

// Metres of a road's line in one part of its mesh.
constexpr float kRoadPart = 48.0f;

// Cells a side of a water tile: 16 columns (a wavelength each) by 32 rows (four to a wave),
// 40 m by 20 m on the shipped levels' 2.5 m waves.
constexpr int kWaterTileColumns = 16;
constexpr int kWaterTileRows = 32;

// Metres from the camera to a water tile's nearest point past which it takes its far copy.
constexpr float kFarWaterDistance = 40.0f;

}  // namespace

MeshData SurfaceMeshes::road(const PrimitiveShape& shape) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::TinyArea);
  const std::vector<Section> sections = sectionsOf(shape);
  if (sections.size() < 2) return mesh;
  const float slope = shape.slope;
  auto edge = [](const Section& s, float side) { return s.centre + s.right * (side * s.half); };
  auto foot = [&](const Section& s, float side) {
    return s.centre + s.right * (side * (s.half + slope * s.drop)) + V3{0, -s.drop, 0};
  };

  const bool hasSides = std::any_of(sections.begin(), sections.end(), [](const Section& s) { return s.drop > 0; });
  auto end = [&](const Section& s, bool start) {
    const V3 out = start ? s.along * -1.0f : s.along;
    w.quad(foot(s, -1), out, edge(s, -1), out, edge(s, 1), out, foot(s, 1), out);
  };
  // The stretches between sections [from, to]: the top as one strip, smooth along the line,
  // then the sides and, on a deck, the bottom.
  auto stretch = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const Section &a = sections[i], &b = sections[i + 1];
      const V3 upA = normalized(cross(a.along, a.right)), upB = normalized(cross(b.along, b.right));
      w.quad(edge(a, -1), upA, edge(a, 1), upA, edge(b, 1), upB, edge(b, -1), upB);
    }
    if (!hasSides) return;
    for (float side : {-1.0f, 1.0f}) {
      for (size_t i = from; i < to; ++i) {
        const Section &a = sections[i], &b = sections[i + 1];
        const V3 outA = normalized(a.right * side + V3{0, slope, 0}), outB = normalized(b.right * side + V3{0, slope, 0});
        w.quad(edge(a, side), outA, foot(a, side), outA, foot(b, side), outB, edge(b, side), outB);
      }
    }
    if (slope == 0) {  // a deck: close it underneath
      for (size_t i = from; i < to; ++i) {
        const Section &a = sections[i], &b = sections[i + 1];
        const V3 down{0, -1, 0};
        w.quad(foot(a, -1), down, foot(a, 1), down, foot(b, 1), down, foot(b, -1), down);
      }
    }
    if (hasSides && from == 0) end(sections.front(), true);
    if (hasSides && to + 1 == sections.size()) end(sections.back(), false);
  };
  // A long road comes in parts of about kRoadPart metres along its line, so the view leaves
  // out what it does not see; the parts in view follow each other in the mesh and go in as one
  // draw (DrawList's addParts).
  size_t from = 0;
  float run = 0;
  for (size_t i = 1; i < sections.size(); ++i) {
    const V3 d = sections[i].centre - sections[i - 1].centre;
    run += std::sqrt(dot(d, d));
    if (run < kRoadPart && i + 1 < sections.size()) continue;
    const size_t first = mesh.indices.size();
    stretch(from, i);
    const size_t count = mesh.indices.size() - first;
    if (count > 0) mesh.parts.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(count), mesh.bounds(first, count)});
    from = i, run = 0;
  }
  if (mesh.parts.size() < 2) mesh.parts.clear();
  return mesh;
}

MeshData SurfaceMeshes::terrain(const PrimitiveShape& shape) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::TinyArea);
  const int nx = shape.cells[0], nz = shape.cells[1];
  const float sx = shape.size[0], sz = shape.size[2];
  const float dx = sx / static_cast<float>(nx), dz = sz / static_cast<float>(nz);
  auto height = [&](int ix, int iz) {
    ix = std::clamp(ix, 0, nx);
    iz = std::clamp(iz, 0, nz);
    return shape.heights[static_cast<size_t>(iz) * static_cast<size_t>(nx + 1) + static_cast<size_t>(ix)];
  };
  auto drawn = [&](int ix, int iz) {
    return shape.mask.empty() || shape.mask[static_cast<size_t>(iz) * static_cast<size_t>(nx) + static_cast<size_t>(ix)] == '1';
  };
  // Only the corners of drawn cells become vertices, shared between their cells (smooth hills).
  std::vector<int64_t> index(static_cast<size_t>(nx + 1) * static_cast<size_t>(nz + 1), -1);
  auto corner = [&](int ix, int iz) {
    int64_t& slot = index[static_cast<size_t>(iz) * static_cast<size_t>(nx + 1) + static_cast<size_t>(ix)];
    if (slot < 0) {
      const V3 n{(height(ix - 1, iz) - height(ix + 1, iz)) / (2 * dx), 1, (height(ix, iz - 1) - height(ix, iz + 1)) / (2 * dz)};
      slot = w.vertex({-sx / 2 + static_cast<float>(ix) * dx, height(ix, iz), -sz / 2 + static_cast<float>(iz) * dz}, n);
    }
    return static_cast<uint32_t>(slot);
  };
  auto cell = [&](int ix, int iz) {
    if (drawn(ix, iz)) w.quad(corner(ix, iz), corner(ix + 1, iz), corner(ix + 1, iz + 1), corner(ix, iz + 1));
  };
  // Cells go in tile by tile, each tile a part the renderer can leave out when it is outside
  // the view: most of a level's ground is behind or beside the camera. Each tile is then made
  // again from every second height for the distance (farTile), and that copy is moved out of
  // the indices, which collision takes.
  for (int tz = 0; tz < nz; tz += kTerrainTile) {
    for (int tx = 0; tx < nx; tx += kTerrainTile) {
      const int endX = std::min(nx, tx + kTerrainTile), endZ = std::min(nz, tz + kTerrainTile);
      const size_t first = mesh.indices.size();
      for (int iz = tz; iz < endZ; ++iz) {
        for (int ix = tx; ix < endX; ++ix) cell(ix, iz);
      }
      const size_t count = mesh.indices.size() - first;
      if (count == 0) continue;
      const MeshBounds box = mesh.bounds(first, count);
      mesh.parts.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(count), box});
      farTile(w, tx, tz, endX, endZ, drawn, corner, cell);
      const auto far = mesh.indices.begin() + static_cast<std::ptrdiff_t>(first + count);
      mesh.farParts.push_back({static_cast<uint32_t>(mesh.farIndices.size()),
                               static_cast<uint32_t>(mesh.indices.end() - far), box});
      mesh.farIndices.insert(mesh.farIndices.end(), far, mesh.indices.end());
      mesh.indices.erase(far, mesh.indices.end());
    }
  }
  if (mesh.parts.size() < 2) {
    mesh.parts.clear();
    mesh.farParts.clear();
    mesh.farIndices.clear();
  }
  return mesh;
}

MeshData SurfaceMeshes::water(const PrimitiveShape& shape) {
  MeshData mesh;
  MeshWriter w(mesh, CollapseTest::TinyArea);
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  const float sx = shape.size[0], sz = shape.size[2], a = shape.amplitude, k = kTau / shape.wavelength;
  // Four rows a wave along Z; across, cells about as wide as a wave. Two crossing trains that
  // both repeat every wavelength along Z, so sliding the sheet by one wavelength looks the same.
  const int nz = std::clamp(static_cast<int>(std::ceil(sz / shape.wavelength * 4)), 1, 1024);
  const int nx = std::clamp(static_cast<int>(std::ceil(sx / shape.wavelength)), 1, 256);
  auto wave = [&](float x, float z, V3& n) {
    const float p1 = k * z, p2 = k * (z + 0.6f * x);
    n = normalized({-a * 0.5f * k * 0.6f * std::cos(p2), 1, -a * (k * std::cos(p1) + 0.5f * k * std::cos(p2))});
    return a * (std::sin(p1) + 0.5f * std::sin(p2));
  };
  const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
  for (int iz = 0; iz <= nz; ++iz) {
    for (int ix = 0; ix <= nx; ++ix) {
      const float x = -sx / 2 + sx * static_cast<float>(ix) / static_cast<float>(nx);
      const float z = -sz / 2 + sz * static_cast<float>(iz) / static_cast<float>(nz);
      V3 n;
      const float y = wave(x, z, n);
      w.vertex({x, y, z}, n);
    }
  }
  const uint32_t stride = static_cast<uint32_t>(nx + 1);
  auto at = [&](int ix, int iz) { return first + static_cast<uint32_t>(iz) * stride + static_cast<uint32_t>(ix); };
  // The sheet goes in tile by tile, so the view leaves out what lies beside or behind it, and
  // each tile again from every second row and column for the distance (a quarter of the
  // triangles). Past a few tens of metres the eye looks along the water at a grazing angle and
  // a wave is under a pixel deep on screen. Tiles start on even lines, so two far tiles meet
  // edge to edge; where a near tile meets a far one the gap is a wave's height at most, far off.
  auto lines = [](int from, int to, int step) {
    std::vector<int> out;
    for (int i = from; i < to; i += step) out.push_back(i);
    out.push_back(to);
    return out;
  };
  auto cells = [&](const std::vector<int>& xs, const std::vector<int>& zs) {
    for (size_t j = 0; j + 1 < zs.size(); ++j) {
      for (size_t i = 0; i + 1 < xs.size(); ++i)
        w.quad(at(xs[i], zs[j]), at(xs[i + 1], zs[j]), at(xs[i + 1], zs[j + 1]), at(xs[i], zs[j + 1]));
    }
  };
  for (int tz = 0; tz < nz; tz += kWaterTileRows) {
    for (int tx = 0; tx < nx; tx += kWaterTileColumns) {
      const int endX = std::min(nx, tx + kWaterTileColumns), endZ = std::min(nz, tz + kWaterTileRows);
      const size_t start = mesh.indices.size();
      cells(lines(tx, endX, 1), lines(tz, endZ, 1));
      const size_t count = mesh.indices.size() - start;
      const MeshBounds box = mesh.bounds(start, count);
      mesh.parts.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(count), box});
      cells(lines(tx, endX, 2), lines(tz, endZ, 2));
      const auto far = mesh.indices.begin() + static_cast<std::ptrdiff_t>(start + count);
      mesh.farParts.push_back({static_cast<uint32_t>(mesh.farIndices.size()),
                               static_cast<uint32_t>(mesh.indices.end() - far), box});
      mesh.farIndices.insert(mesh.farIndices.end(), far, mesh.indices.end());
      mesh.indices.erase(far, mesh.indices.end());
    }
  }
  mesh.farDistance = kFarWaterDistance;
  return mesh;
}

}  // namespace sl

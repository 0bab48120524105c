/*
 * Turns draw items into instanced GL calls. addParts gathers the visible tiles of a mesh,
 * groupByMesh puts opaque draws in order, and appendRuns writes one InstanceData per entry while
 * folding matching neighbours into a Run, which drawRuns then issues. A Run finds its instances by
 * index, so the buffer given to drawRuns must hold the list in the order appendRuns built it.
 * Visible keeps plain pointers, so its item and mesh must outlive it.
 */
#include "platform/engine/render/DrawList.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "platform/engine/render/GpuMesh.h"

namespace sl {
namespace {

// Inverse transpose of the model's upper 3x3 up to a positive factor (the shader normalises):
// the cofactor matrix, negated for mirrored models so normals keep pointing outwards.
void normalMatrix(const Matrix4x4& m, float out[9]) {
  auto a = [&](int r, int c) { return m(r, c); };
  float cof[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      // Taking the next two rows and columns cyclically builds in the cofactor's alternating sign.
      cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  }
  const float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
  const float sign = det < 0 ? -1.0f : 1.0f;
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * sign;  // column-major
  }
}

}  // namespace

// Only an odd number of flipped axes mirrors: scale (-1, 1, 1) gives true, (-1, -1, 1) gives
// false.
bool mirrored(const Matrix4x4& m) {
  const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                    m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                    m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
  return det < 0;
}

InstanceData instanceOf(const DrawItem& item) {
  InstanceData d;
  std::copy(item.model.m, item.model.m + 16, d.model);
  normalMatrix(item.model, d.normal);
  const Color& c = item.color;
  const Color& e = item.emission;
  // Alpha is not a display colour and stays as given, while a channel of 0.5 becomes 0.25.
  const float color[4] = {toLinear(c.r), toLinear(c.g), toLinear(c.b), c.a};
  const float emission[3] = {toLinear(e.r), toLinear(e.g), toLinear(e.b)};
  std::copy(color, color + 4, d.color);
  std::copy(emission, emission + 3, d.emission);
  d.emission[3] = (item.lit ? kInstanceLit : 0.0f) + (item.receiveShadows ? kInstanceReceivesShadows : 0.0f);
  return d;
}

void appendRuns(const std::vector<Visible>& items, std::vector<InstanceData>& instances, std::vector<Run>& runs) {
  for (const Visible& v : items) {
    // The last test keeps a run contiguous: one with first 4 and count 3 grows only when the next
    // instance goes in at index 7.
    if (!runs.empty() && runs.back().mesh == v.mesh && runs.back().mirrored == v.mirrored &&
        runs.back().part == v.part && runs.back().parts == v.parts && runs.back().shadowed == v.shadowed &&
        runs.back().first + static_cast<size_t>(runs.back().count) == instances.size()) {
      runs.back().count++;
    } else {
      runs.push_back({v.mesh, instances.size(), 1, v.mirrored, v.part, v.shadowed, v.parts});
    }
    instances.push_back(instanceOf(*v.item));
  }
}

std::vector<Visible> groupByMesh(std::vector<Visible> items) {
  std::stable_sort(items.begin(), items.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  // Each (mesh, winding) group ranks by its nearest member: the order it first turns up in.
  std::map<std::pair<const GpuMesh*, bool>, size_t> rank;
  std::vector<std::pair<size_t, Visible>> ranked;
  ranked.reserve(items.size());
  // A mesh already ranked keeps its rank, a new one gets the next number. Distances A 1, B 2, A 3
  // rank 0, 1, 0, and the stable sort below yields A 1, A 3, B 2.
  for (const Visible& v : items) ranked.push_back({rank.try_emplace({v.mesh, v.mirrored}, rank.size()).first->second, v});
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < items.size(); ++i) items[i] = ranked[i].second;
  return items;
}

const GpuMesh* levelFor(const GpuMesh* mesh, float size) {
  // Size 0.02 is below 0.05 and 0.025 but not 0.0125, so it goes two levels down if the mesh has
  // them.
  for (float limit = 0.05f; mesh->coarser() != nullptr && size < limit; limit *= 0.5f) mesh = mesh->coarser();
  return mesh;
}

bool drawnFar(const Aabb& tile, const ViewSetup& view, float farDistance) {
  return view.orthographic || distanceTo(tile, view.position) > farDistance;
}

void addParts(const DrawItem& item, const GpuMesh& mesh, const Frustum& frustum, const ViewSetup& view,
              float shadowReach, float fogHides, std::vector<Visible>& out) {
  const bool flipped = mirrored(item.model);
  const std::vector<MeshPart>& parts = mesh.parts();
  // Tiles merge only with draws added by this call, since `out` may already hold other items'
  // draws.
  const size_t first = out.size();
  for (size_t i = 0; i < parts.size(); ++i) {
    const Aabb bounds = Aabb::transformed(parts[i].bounds, item.model);
    if (!frustum.overlaps(bounds) || distanceTo(bounds, view.position) > fogHides) continue;
    const float centre = (bounds.centre() - view.position).magnitude();
    // An opaque tile centred 50 m away with a half diagonal of 10 m sorts at 60 m, a transparent
    // one at 50 m.
    const float key = item.color.a < 1 ? centre : centre + bounds.extents().magnitude();
    const bool far = drawnFar(bounds, view, mesh.farDistance());
    const int part = far ? mesh.farPart(static_cast<int>(i)) : static_cast<int>(i);
    const bool shadowed = receivesShadow(item, bounds, view.position, shadowReach);
    // The tile right after the last one taken, at its level: one call draws both.
    if (out.size() > first) {
      Visible& last = out.back();
      const bool lastFar = last.part >= static_cast<int>(parts.size());
      // A draw of tiles 3 and 4 can take in 5 but not 6, so a culled tile in between starts a new
      // draw.
      if (last.part + last.parts == part && lastFar == far && last.shadowed == shadowed) {
        last.parts++;
        last.distance = std::min(last.distance, key);
        continue;
      }
    }
    out.push_back({&item, &mesh, key, flipped, part, shadowed});
  }
}

float distanceTo(const Aabb& box, const Vector3& point) {
  // On each axis at most one difference is positive: for a box from 2 to 4, a point at 1 gives 1,
  // and one at 3 gives 0.
  const Vector3 d = Vector3::Max(Vector3::Max(box.min - point, point - box.max), Vector3::zero);
  return d.magnitude();
}

float fogHidesBeyond(const Environment& environment) {
  if (!environment.fog || environment.fogEnd <= environment.fogStart) return std::numeric_limits<float>::infinity();
  return environment.fogEnd;
}

bool receivesShadow(const DrawItem& item, const Aabb& bounds, const Vector3& eye, float shadowReach) {
  // The strict comparison makes a reach of 0 fail even with the eye inside the box.
  return item.lit && item.receiveShadows && distanceTo(bounds, eye) < shadowReach;
}

size_t drawRuns(const std::vector<Run>& runs, size_t first, size_t last, const InstanceBuffer& buffer) {
  size_t triangles = 0;
  for (size_t i = first; i < last; ++i) {
    const Run& run = runs[i];
    glFrontFace(run.mirrored ? GL_CCW : GL_CW);
    run.mesh->bind();
    buffer.bindTo(run.first);
    run.mesh->drawPartInstanced(run.part, run.count, run.parts);
    triangles += run.mesh->partTriangles(run.part, run.parts) * static_cast<size_t>(run.count);
  }
  // Clockwise is restored so that later draws do not inherit a mirrored run's winding.
  glFrontFace(GL_CW);
  return triangles;
}


}  // namespace sl

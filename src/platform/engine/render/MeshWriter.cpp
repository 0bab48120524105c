#include "platform/engine/render/MeshWriter.h"

#include <utility>

namespace sl {

using namespace meshmath;

uint32_t MeshWriter::vertex(V3 p, V3 n) {
  n = normalized(n);
  mesh_.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
  return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

V3 MeshWriter::position(uint32_t i) const {
  const float* p = mesh_.vertices[i].position;
  return {p[0], p[1], p[2]};
}

V3 MeshWriter::normal(uint32_t i) const {
  const float* n = mesh_.vertices[i].normal;
  return {n[0], n[1], n[2]};
}

namespace {

// Whether the triangle with edges ab and ac from its first corner counts as collapsed.
bool collapsed(V3 ab, V3 ac, CollapseTest test) {
  const V3 face = cross(ab, ac);
  switch (test) {
    case CollapseTest::TinyArea: return dot(face, face) <= 1e-12f;
    case CollapseTest::FlatCorner: return dot(face, face) <= 1e-10f * dot(ab, ab) * dot(ac, ac);
  }
  return false;
}

}  // namespace

void MeshWriter::triangle(uint32_t a, uint32_t b, uint32_t c) {
  const V3 ab = position(b) - position(a), ac = position(c) - position(a);
  if (collapsed(ab, ac, collapse_)) return;
  if (dot(cross(ab, ac), normal(a) + normal(b) + normal(c)) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshWriter::triangleFacing(uint32_t a, uint32_t b, uint32_t c, V3 towards) {
  const V3 ab = position(b) - position(a), ac = position(c) - position(a);
  if (collapsed(ab, ac, collapse_)) return;
  if (dot(cross(ab, ac), towards) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshWriter::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

void MeshWriter::quad(V3 a, V3 na, V3 b, V3 nb, V3 c, V3 nc, V3 d, V3 nd) {
  const uint32_t ia = vertex(a, na), ib = vertex(b, nb), ic = vertex(c, nc), id = vertex(d, nd);
  quad(ia, ib, ic, id);
}

// The four vertices go in whatever order the compiler evaluates the arguments; the indices
// name them, so the face is the same either way.
void MeshWriter::flatQuad(V3 a, V3 b, V3 c, V3 d, V3 n) {
  quad(vertex(a, n), vertex(b, n), vertex(c, n), vertex(d, n));
}

}  // namespace sl

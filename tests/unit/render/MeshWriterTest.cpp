// The triangle writer the mesh generators share: which triangles each collapse test leaves out
// (the two differ on a needle and on a speck), and that a kept triangle faces its normals
// whichever way round its corners were given.
#include <gtest/gtest.h>

#include "platform/engine/render/MeshWriter.h"

namespace sl {
namespace {

using meshmath::V3;

struct Case {
  const char* what;
  CollapseTest test;
  V3 a, b, c;  // corners in the ground plane, all with the normal +Y
  bool kept;
};

const Case kCases[] = {
    {"metre triangle, given facing its normals", CollapseTest::TinyArea, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, true},
    {"metre triangle, given facing away", CollapseTest::FlatCorner, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, true},
    {"repeated corner", CollapseTest::TinyArea, {1, 0, 1}, {1, 0, 1}, {2, 0, 0}, false},
    {"repeated corner", CollapseTest::FlatCorner, {1, 0, 1}, {1, 0, 1}, {2, 0, 0}, false},
    {"corners on a line", CollapseTest::TinyArea, {0, 0, 0}, {1, 0, 1}, {3, 0, 3}, false},
    {"corners on a line", CollapseTest::FlatCorner, {0, 0, 0}, {1, 0, 1}, {3, 0, 3}, false},
    // 100 m long, a micrometre wide: area enough, but the corner is flat (a sphere's pole row).
    {"needle", CollapseTest::TinyArea, {0, 0, 0}, {100, 0, 0}, {100, 0, 1e-6f}, true},
    {"needle", CollapseTest::FlatCorner, {0, 0, 0}, {100, 0, 0}, {100, 0, 1e-6f}, false},
    // A tenth of a millimetre a side: too small an area, yet a proper right angle (a tiny bead).
    {"speck", CollapseTest::TinyArea, {0, 0, 0}, {1e-4f, 0, 0}, {0, 0, 1e-4f}, false},
    {"speck", CollapseTest::FlatCorner, {0, 0, 0}, {1e-4f, 0, 0}, {0, 0, 1e-4f}, true},
};

TEST(MeshWriter, CollapseTestsDropOnlyFlatTrianglesAndKeptOnesFaceTheirNormals) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.what << (c.test == CollapseTest::TinyArea ? ", tiny area" : ", flat corner"));
    MeshData mesh;
    MeshWriter w(mesh, c.test);
    const V3 up{0, 1, 0};
    w.triangle(w.vertex(c.a, up), w.vertex(c.b, up), w.vertex(c.c, up));
    ASSERT_EQ(mesh.indices.size(), c.kept ? 3u : 0u);
    if (!c.kept) continue;
    const V3 a = w.position(mesh.indices[0]);
    const V3 face = cross(w.position(mesh.indices[1]) - a, w.position(mesh.indices[2]) - a);
    EXPECT_GT(face.y, 0) << "wound against its normals";
  }
}

}  // namespace
}  // namespace sl

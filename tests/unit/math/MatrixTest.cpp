/*
 * Checks Matrix4x4 by what it does to points and directions, and by comparing whole matrices
 * element by element where two routes must give the same one. The expected numbers fix the
 * conventions: column vectors on the right, yaw turning forward towards right, view space looking
 * along +z, and clip depth running from -1 at the near plane to 1 at the far one.
 */
#include "MathTestUtil.h"

namespace sl {
namespace {

::testing::AssertionResult nearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol) {
  for (int i = 0; i < 16; ++i)
    if (std::fabs(a.m[i] - b.m[i]) > tol)
      return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
  return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Forward (0, 0, 1) scales to (0, 0, 2), the 90 degree yaw turns that into (2, 0, 0), and the
  // translation gives (3, 2, 3).
  EXPECT_TRUE(near3(m.MultiplyPoint3x4(Vector3::forward), Vector3{1, 2, 3} + Vector3{2, 0, 0}, 1e-5f));
  EXPECT_TRUE(near3(m.MultiplyPoint(Vector3::forward), Vector3{3, 2, 3}, 1e-5f));
  // A direction takes the scale and the rotation but not the translation.
  EXPECT_TRUE(near3(m.MultiplyVector(Vector3::forward), Vector3{2, 0, 0}, 1e-5f));
  EXPECT_TRUE(near3(m.GetPosition(), {1, 2, 3}, 0));
  EXPECT_TRUE(near3(m.lossyScale(), {2, 2, 2}, 1e-5f));
  EXPECT_TRUE(sameRotation(m.rotation(), Quaternion::Euler(0, 90, 0)));
  // Column-major storage: translation sits in elements 12..14.
  EXPECT_EQ(m.m[12], 1.0f);
  // Indices are row, then column: (1, 3) is m[1 + 3 * 4], the y translation.
  EXPECT_EQ(m(1, 3), 2.0f);
}

TEST(Matrix4x4, InverseRoundTrips) {
  const Matrix4x4 cases[] = {
      Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 0.5f}),
      Matrix4x4::TRS({100, 0, -50}, Quaternion::Euler(-80, 200, 5), {-1, 1, 1}),
      Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000),
      Matrix4x4::Ortho(-10, 10, -5, 5, 0.1f, 100),
      Matrix4x4::identity,
  };
  for (const Matrix4x4& m : cases) {
    EXPECT_TRUE(nearMatrix(m * m.inverse(), Matrix4x4::identity, 1e-4f));
    EXPECT_TRUE(nearMatrix(m.inverse() * m, Matrix4x4::identity, 1e-4f));
  }
  // The zero matrix is singular, so there is no inverse to return; the expected answer is zero
  // rather than infinities or NaN.
  EXPECT_TRUE(Matrix4x4::zero.inverse() == Matrix4x4::zero);
  EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
}

TEST(Matrix4x4, MultiplyComposesRightToLeft) {
  const Matrix4x4 t = Matrix4x4::Translate({5, 0, 0});
  const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
  // Rotate first, then translate.
  EXPECT_TRUE(near3((t * r).MultiplyPoint3x4(Vector3::forward), {6, 0, 0}, 1e-5f));
  // Translating first gives (5, 0, 1); the yaw then swings x onto -z and z onto x, hence (1, 0,
  // -5).
  EXPECT_TRUE(near3((r * t).MultiplyPoint3x4(Vector3::forward), {1, 0, -5}, 1e-5f));
  const Vector4 p = (t * r) * Vector4{0, 0, 1, 1};
  EXPECT_TRUE(near3(static_cast<Vector3>(p), {6, 0, 0}, 1e-5f));
  // This holds because r is a pure rotation; a translation or a scale of 2 would break it.
  EXPECT_TRUE(nearMatrix(r.transpose(), r.inverse(), 1e-6f));
  EXPECT_TRUE(r.transpose().transpose() == r);
}

TEST(Matrix4x4, ViewPutsTheCameraAtTheOriginLookingDownZ) {
  const Vector3 eye{0, 2, -10};
  const Matrix4x4 view = Matrix4x4::View(eye, Quaternion::LookRotation(-eye));
  EXPECT_TRUE(near3(view.MultiplyPoint3x4(eye), Vector3::zero, 1e-5f));
  EXPECT_TRUE(near3(view.MultiplyPoint3x4(Vector3::zero), {0, 0, eye.magnitude()}, 1e-4f));
  const Matrix4x4 pose = Matrix4x4::LookAt(eye, Vector3::zero);
  // LookAt gives the camera's pose in the world, so its inverse is the view matrix.
  EXPECT_TRUE(nearMatrix(pose.inverse(), view, 1e-5f));
  EXPECT_TRUE(near3(pose.MultiplyVector(Vector3::forward), (-eye).normalized(), 1e-5f));
}

TEST(Matrix4x4, ProjectionsMapDepthToGlClipSpace) {
  const float n = 0.5f, f = 100;
  const Matrix4x4 p = Matrix4x4::Perspective(90, 2, n, f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, n}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, f}).z, 1.0f, 1e-4f);
  // 90 degrees vertical: y = z lands on the top edge; aspect 2: x = 2z on the right edge.
  EXPECT_TRUE(near3(p.MultiplyPoint({0, 10, 10}), {0, 1, p.MultiplyPoint({0, 0, 10}).z}, 1e-5f));
  EXPECT_NEAR(p.MultiplyPoint({20, 0, 10}).x, 1.0f, 1e-5f);
  EXPECT_GT(p.determinant(), 0.0f) << "no mirroring between view and clip space";
  const Matrix4x4 o = Matrix4x4::Ortho(0, 1920, 0, 1080, -1, 1);
  EXPECT_TRUE(near3(o.MultiplyPoint({0, 0, -1}), {-1, -1, -1}, 1e-6f));
  EXPECT_TRUE(near3(o.MultiplyPoint({1920, 1080, 1}), {1, 1, 1}, 1e-6f));
}

}  // namespace
}  // namespace sl

/*
 * Checks Vector3, and more briefly Vector2 and Vector4, against results worked out by hand. Where
 * the arithmetic is expected to be exact the tolerance is 0, otherwise it is small. Equality on
 * Vector3 is itself approximate, so it has a test of its own, and the other Vector3 tests compare
 * through near3 or exactlyEquals instead.
 */
#include "MathTestUtil.h"

namespace sl {
namespace {

TEST(Vector3, BasicMeasures) {
  const Vector3 v{3, 4, 12};
  EXPECT_FLOAT_EQ(v.magnitude(), 13.0f);
  EXPECT_FLOAT_EQ(v.sqrMagnitude(), 169.0f);
  EXPECT_TRUE(near3(v.normalized(), {3 / 13.0f, 4 / 13.0f, 12 / 13.0f}, 1e-6f));
  // A vector this short counts as having no direction, so normalising yields exact zero instead of
  // a unit vector. The extra parentheses keep the commas inside the braces from splitting the
  // macro argument.
  EXPECT_TRUE((Vector3{1e-6f, 0, 0}.normalized().exactlyEquals(Vector3::zero)));
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
  EXPECT_TRUE(near3(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}, 0));
  EXPECT_TRUE(near3(Vector3::Min({1, 5, 3}, {2, 4, 6}), {1, 4, 3}, 0));
  EXPECT_TRUE(near3(Vector3::Max({1, 5, 3}, {2, 4, 6}), {2, 5, 6}, 0));
  Vector3 w{0, 0, 5};
  w.Normalize();
  EXPECT_TRUE(near3(w, Vector3::forward, 0));
}

TEST(Vector3, CrossFollowsLeftHandedWorld) {
  EXPECT_TRUE(near3(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right, 0));
  EXPECT_TRUE(near3(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up, 0));
  EXPECT_TRUE(near3(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward, 0));
}

TEST(Vector3, AnglesInDegrees) {
  const struct {
    Vector3 from, to;
    float angle;
  } cases[] = {{Vector3::forward, Vector3::right, 90},
               {Vector3::forward, Vector3::back, 180},
               {Vector3::forward, {0, 0, 7}, 0},
               {{1, 0, 0}, {1, 1, 0}, 45},
               {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057295f},
               {Vector3::zero, Vector3::up, 0}};
  // The pair 1e-4 radians apart needs a method that stays accurate for small angles: its cosine,
  // about 1 - 5e-9, rounds to 1 as a float, and the arc cosine of that would be 0 rather than
  // 0.0057295. A zero vector has no direction, and its angle is expected to be 0.
  for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f) << c.from << c.to;
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
  // The sign agrees with rotating by AngleAxis about the same axis.
  const Vector3 turned = Quaternion::AngleAxis(35, Vector3::up) * Vector3::forward;
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, turned, Vector3::up), 35.0f, 1e-3f);
}

TEST(Vector3, ProjectionsAndReflection) {
  const Vector3 v{2, 3, 4};
  EXPECT_TRUE(near3(Vector3::Project(v, {0, 5, 0}), {0, 3, 0}, 1e-6f));
  EXPECT_TRUE(near3(Vector3::ProjectOnPlane(v, Vector3::up), {2, 0, 4}, 1e-6f));
  EXPECT_TRUE(near3(Vector3::Project(v, Vector3::zero), Vector3::zero, 0));
  // This is v - 2 * dot(v, n) * n: the dot product is -1, so 2 is added to y.
  EXPECT_TRUE(near3(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}, 1e-6f));
  EXPECT_TRUE(near3(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}, 1e-6f));
}

TEST(Vector3, MotionHelpers) {
  const Vector3 a{0, 0, 0}, b{10, 0, 0};
  EXPECT_TRUE(near3(Vector3::Lerp(a, b, 0.25f), {2.5f, 0, 0}, 0));
  EXPECT_TRUE(near3(Vector3::Lerp(a, b, 2), b, 0));
  EXPECT_TRUE(near3(Vector3::LerpUnclamped(a, b, 2), {20, 0, 0}, 0));
  EXPECT_TRUE(near3(Vector3::MoveTowards(a, b, 3), {3, 0, 0}, 1e-6f));
  EXPECT_TRUE(near3(Vector3::MoveTowards(a, b, 30), b, 0));
  // Direction and length are interpolated separately: halfway round the 90 degree turn, and
  // halfway from length 1 to 3, which is 2.
  EXPECT_TRUE(near3(Vector3::Slerp(Vector3::forward, Vector3::right * 3, 0.5f),
                    Vector3{1, 0, 1}.normalized() * 2, 1e-5f));
  // The limit is in radians: PI / 4 is half of the 90 degree turn.
  EXPECT_TRUE(near3(Vector3::RotateTowards(Vector3::forward, Vector3::right, Mathf::PI / 4, 0),
                    Vector3{1, 0, 1}.normalized(), 1e-5f));
  Vector3 velocity;
  Vector3 p = a;
  // The 200 steps of 1/60 cover over 3 seconds, more than 16 smooth times; velocity has to persist
  // between them.
  for (int i = 0; i < 200; ++i) p = Vector3::SmoothDamp(p, b, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
  EXPECT_TRUE(near3(p, b, 1e-3f));
}

TEST(Vector3, EqualityIsApproximate) {
  EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1, 2, 3.000001f}));
  EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1, 2, 3.001f}));
  EXPECT_TRUE((Vector3::forward == Vector3{0, 0, 1}));
}

TEST(Vector2, AnglesAndHelpers) {
  EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
  // Counter-clockwise is positive here, with no axis argument to choose the side.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
  EXPECT_TRUE((Vector2::MoveTowards({0, 0}, {0, 10}, 4) == Vector2{0, 4}));
  EXPECT_TRUE((Vector2::Lerp({0, 0}, {2, 2}, 3) == Vector2{2, 2}));
  EXPECT_TRUE((Vector2{0, 5}.normalized() == Vector2::up));
}

TEST(Vector4, ArithmeticAndConversions) {
  const Vector4 v{1, 2, 3, 4};
  EXPECT_FLOAT_EQ(Vector4::Dot(v, Vector4::one), 10.0f);
  EXPECT_TRUE(((v + v) * 0.5f == v));
  // The conversion drops w without dividing by it; a division would give (0.25, 0.5, 0.75).
  EXPECT_TRUE(near3(static_cast<Vector3>(v), {1, 2, 3}, 0));
  EXPECT_TRUE((Vector4::Lerp(Vector4::zero, v, 2) == v));
  EXPECT_FLOAT_EQ((Vector4{0, 0, 3, 4}.magnitude()), 5.0f);
}

}  // namespace
}  // namespace sl

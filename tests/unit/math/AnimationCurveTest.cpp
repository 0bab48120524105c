#include "MathTestUtil.h"

namespace sl {
namespace {

TEST(AnimationCurve, SteeringCurveWithFlatKeys) {
  const AnimationCurve steer({{0, 20, 0, 0}, {100, 1, 0, 0}});
  const struct {
    float t, value;
  } cases[] = {{0, 20}, {50, 10.5f}, {100, 1}, {-5, 20}, {250, 1}, {25, 20 - 19 * 0.15625f}};
  for (const auto& c : cases) EXPECT_NEAR(steer.Evaluate(c.t), c.value, 1e-4f) << "t=" << c.t;
}

TEST(AnimationCurve, HermiteFollowsTangents) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f);
  // Tangents are per unit time, not per segment.
  const AnimationCurve slope({{0, 0, 0, 1}, {10, 10, 1, 0}});
  EXPECT_NEAR(slope.Evaluate(5), 5.0f, 1e-4f);
  EXPECT_NEAR(slope.Evaluate(2.5f), 2.5f, 1e-4f);
  // An infinite tangent makes a step.
  const AnimationCurve step({{0, 1, 0, INFINITY}, {1, 2, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, EdgeCasesAndEditing) {
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
  EXPECT_EQ(AnimationCurve({{2, 7}}).Evaluate(-100), 7.0f);
  // Keys given out of order are sorted.
  AnimationCurve c({{10, 1}, {0, 0}});
  EXPECT_EQ(c[0].time, 0.0f);
  EXPECT_EQ(c.AddKey(5, 3), 1);
  EXPECT_EQ(c.AddKey(5, 9), -1) << "a second key at the same time is refused";
  EXPECT_NEAR(c.Evaluate(5), 3.0f, 1e-6f);
  EXPECT_NEAR(c[1].inTangent, 0.1f, 1e-6f) << "auto tangent from the neighbours";
  EXPECT_EQ(c.MoveKey(1, {20, 4}), 2);
  c.RemoveKey(0);
  c.RemoveKey(99);
  EXPECT_EQ(c.length(), 2);
  EXPECT_EQ(c[0].time, 10.0f);
  c.setAllLinear();
  EXPECT_NEAR(c.Evaluate(15), 2.5f, 1e-5f);
  c.setFlatTangents(0);
  EXPECT_EQ(c[0].outTangent, 0.0f);
  const AnimationCurve flat = AnimationCurve::Constant(0, 1, 4);
  EXPECT_EQ(flat.Evaluate(0.5f), 4.0f);
  EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.5f), 0.5f, 1e-6f);
}

// A NaN time (from a NaN upstream) falls between no two keys; it must not read past them.
TEST(AnimationCurve, NaNTimeReadsTheFirstKey) {
  const AnimationCurve curve({{0, 2}, {1, 5}, {2, 3}});
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 2.0f);
}

}  // namespace
}  // namespace sl

/*
 * Exercises the scalar Mathf helpers one family at a time, from rounding and saturating conversion
 * through interpolation, wrapped angles and periodic functions to damped motion. The tests share
 * no state. Within the damping test a velocity is carried from call to call, and it is set back to
 * 0 before each new motion.
 */
#include "MathTestUtil.h"

#include <climits>

namespace sl {
namespace {

TEST(Mathf, RoundsHalvesToEven) {
  const struct {
    float in, out;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
               {2.4999998f, 2}, {2.5000002f, 3}, {-2.6f, -3}, {7.0f, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
  }
}

TEST(Mathf, IntegerConversionsSaturate) {
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
  // 1e20 does not fit an int, and casting such a float is undefined in C++, so the conversion has
  // to clamp; NaN has no nearest limit and gives 0.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
}

TEST(Mathf, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, ClampAndInterpolate) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
  EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20.0f);
  EXPECT_EQ(Mathf::Lerp(10, 20, -1.0f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25.0f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(Mathf, AnglesWrapTheShortWay) {
  const struct {
    float a, b, delta;
  } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 190, -170}, {720, 30, 30}, {-30, 30, 60}};
  // A difference beyond a half turn is taken the other way round: 0 to 190 becomes 190 - 360 =
  // -170. The exact half turn from 0 to 180 stays positive.
  for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);  // through 0, unwrapped result
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 3.0f), 370.0f, 1e-4f);  // t clamped
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(Mathf, RepeatAndPingPong) {
  EXPECT_NEAR(Mathf::Repeat(370, 360), 10.0f, 1e-4f);
  EXPECT_NEAR(Mathf::Repeat(-10, 360), 350.0f, 1e-4f);
  // The period is twice the length: 3 is 1 past the peak at 2 and comes back down to 1, while 5 is
  // 1 into the next period of 4.
  EXPECT_NEAR(Mathf::PingPong(3, 2), 1.0f, 1e-6f);
  EXPECT_NEAR(Mathf::PingPong(5, 2), 1.0f, 1e-6f);
  EXPECT_NEAR(Mathf::PingPong(1.5f, 2), 1.5f, 1e-6f);
}

TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
  float value = 0, velocity = 0;
  float previous = value;
  for (int i = 0; i < 300; ++i) {
    // Five simulated seconds are nearly 17 smooth times of 0.3, enough to settle; on the way no
    // value may pass 10 or drop below the one before.
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    EXPECT_LE(value, 10.0f);
    EXPECT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  // A speed limit caps the first step's travel.
  velocity = 0;
  // At most 5 units per second for 0.1 seconds allows 0.5 units, however far the target is.
  const float step = Mathf::SmoothDamp(0, 1000, velocity, 0.1f, 5.0f, 0.1f);
  EXPECT_LT(step, 0.5f + 1e-4f);
  // Angles go the short way: 350 towards 10 rises through 360.
  velocity = 0;
  EXPECT_GT(Mathf::SmoothDampAngle(350, 10, velocity, 0.2f, Mathf::Infinity, 0.05f), 350.0f);
}

}  // namespace
}  // namespace sl

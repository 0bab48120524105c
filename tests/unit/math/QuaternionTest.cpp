#include "MathTestUtil.h"

#include <random>

namespace sl {
namespace {

struct EulerCase {
  Vector3 in;        // degrees handed to Euler
  Vector3 readback;  // what eulerAngles gives
};

TEST(QuaternionEuler, ReadsBackNormalisedAngles) {
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 0, 0}, {30, 0, 0}},
      {{0, 45, 0}, {0, 45, 0}},
      {{0, 0, 60}, {0, 0, 60}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 400, 0}, {0, 40, 0}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      {{89, 10, 5}, {89, 10, 5}},
      // Pitch past the vertical reads as (180 - pitch, yaw + 180, roll + 180).
      {{100, 0, 0}, {80, 180, 180}},
      {{120, 30, 10}, {60, 210, 190}},
      {{-100, 0, 0}, {280, 180, 180}},
      {{180, 0, 0}, {0, 180, 180}},
      // Straight up/down: yaw and roll share an axis, all of it reads as yaw.
      {{90, 0, 0}, {90, 0, 0}},
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 10}, {90, 20, 0}},
      {{-90, 30, 10}, {270, 40, 0}},
  };
  for (const auto& c : cases) {
    const Vector3 got = Quaternion::Euler(c.in).eulerAngles();
    EXPECT_TRUE(near3(got, c.readback, 2e-3f)) << "Euler" << c.in;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(got[i], 0.0f) << "Euler" << c.in;
      EXPECT_LT(got[i], 360.0f) << "Euler" << c.in;
    }
    // Whatever the readback, it is the same rotation.
    EXPECT_TRUE(sameRotation(Quaternion::Euler(got), Quaternion::Euler(c.in))) << "Euler" << c.in;
  }
}

TEST(QuaternionEuler, TinyNegativeAnglesReadBackBelow360) {
  // -1e-6 degrees must not come back as 360 (the float nearest to 359.999999).
  const Vector3 e = Quaternion::Euler(-1e-6f, -1e-6f, -1e-6f).eulerAngles();
  for (int i = 0; i < 3; ++i) EXPECT_LT(e[i], 360.0f);
}

TEST(QuaternionEuler, AnyRotationReadsBackAsItself) {
  // Arbitrary and near-vertical orientations (the crash checks read these): the readback is the
  // same rotation, with pitch inside [-90, 90].
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1, 1), angle(-720, 720), jitter(-1e-3f, 1e-3f);
  for (int i = 0; i < 2000; ++i) {
    const Quaternion q = i % 2 ? Quaternion{unit(rng), unit(rng), unit(rng), unit(rng)}.normalized()
                               : Quaternion::Euler((i % 4 ? 90.0f : -90.0f) + jitter(rng), angle(rng), angle(rng));
    const Vector3 e = q.eulerAngles();
    EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << q;
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(e)), 1e-3f) << q << " read " << e;
  }
}

TEST(QuaternionEuler, WholeTurnsAndZeroAxesChangeNoBit) {
  // Angles already inside a period, and zero ones, skip the library calls; the long way round
  // (whole double turns added, the reduction) must give the very same bits.
  const float angles[] = {0.0f, -0.0f, 30.0f, -45.5f, 0.25f, 359.0f, 719.5f, -719.5f};
  const float turns[] = {720.0f, -720.0f, 2160.0f};
  for (float a : angles)
    for (float t : turns)
      for (int axis = 0; axis < 3; ++axis) {
        Vector3 in, far;
        in[axis] = a;
        far[axis] = a + t;  // exact: every sum here is a float
        EXPECT_TRUE(Quaternion::Euler(far).exactlyEquals(Quaternion::Euler(in))) << "Euler" << in << " + " << t;
        Vector3 twoAxes = in;
        twoAxes[(axis + 1) % 3] = t;  // a zero turn the long way round on another axis
        EXPECT_TRUE(Quaternion::Euler(twoAxes).exactlyEquals(Quaternion::Euler(in))) << "Euler" << twoAxes;
      }
  // One-axis turns read back exactly, the zero axes as exact zeros.
  const Vector3 oneAxis[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {0, 271.5f, 0}};
  for (const Vector3& e : oneAxis) EXPECT_EQ(Quaternion::Euler(e).eulerAngles(), e) << e;
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
  const Vector3 angles[] = {{10, 20, 30}, {-45, 120, 75}, {100, 200, 300}, {0, 90, 45}};
  for (const Vector3& a : angles) {
    const Quaternion composed = Quaternion::AngleAxis(a.y, Vector3::up) *
                                Quaternion::AngleAxis(a.x, Vector3::right) *
                                Quaternion::AngleAxis(a.z, Vector3::forward);
    EXPECT_TRUE(sameRotation(Quaternion::Euler(a), composed)) << a;
  }
}

TEST(QuaternionRotate, LeftHandedTurns) {
  struct Case {
    Quaternion q;
    Vector3 v, expected;
  };
  const Case cases[] = {
      {Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},  // yaw right
      {Quaternion::Euler(0, 90, 0), Vector3::right, Vector3::back},
      {Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},   // pitch nose down
      {Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},       // roll
      {Quaternion::Euler(0, 0, 90), Vector3::up, Vector3::left},
      {Quaternion::identity, Vector3{1, 2, 3}, Vector3{1, 2, 3}},
  };
  for (const auto& c : cases) EXPECT_TRUE(near3(c.q * c.v, c.expected, 1e-6f)) << c.q << " * " << c.v;
  EXPECT_TRUE(near3(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right, 0));
}

TEST(QuaternionCompose, RightOperandAppliesFirst) {
  const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up);
  const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right);
  // Pitch first: forward -> down, and yaw leaves down alone.
  EXPECT_TRUE(near3((yaw * pitch) * Vector3::forward, Vector3::down, 1e-6f));
  // Yaw first: forward -> right, and pitch about right leaves it alone.
  EXPECT_TRUE(near3((pitch * yaw) * Vector3::forward, Vector3::right, 1e-6f));
  const Vector3 v{0.3f, -1.2f, 2.0f};
  EXPECT_TRUE(near3((yaw * pitch) * v, yaw * (pitch * v), 1e-5f));
}

TEST(QuaternionAngleAxis, RoundTripsAndInverts) {
  const struct {
    float angle;
    Vector3 axis;
  } cases[] = {{30, {0, 1, 0}}, {170, {1, 1, 0}}, {270, {0, 0, 1}}, {0.01f, {1, 0, 0}}};
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::AngleAxis(c.angle, c.axis);
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, c.angle, 1e-3f);
    EXPECT_TRUE(near3(axis, c.axis.normalized(), 1e-4f));
    EXPECT_TRUE(sameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
  }
  float angle = -1;
  Vector3 axis;
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(near3(axis, Vector3::right, 0));
  EXPECT_TRUE(sameRotation(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity));
}

TEST(QuaternionAngle, MeasuresRelativeRotation) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 30, 0)), 30.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 0, 0.01f)), 0.01f, 1e-4f);
  // q and -q are the same orientation.
  const Quaternion q = Quaternion::Euler(20, 40, 60);
  EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-4f);
}

TEST(QuaternionFromTo, TurnsOneDirectionOntoAnother) {
  const Vector3 pairs[][2] = {{Vector3::forward, Vector3::right},
                              {Vector3{1, 2, 3}, Vector3{-2, 0.5f, 1}},
                              {Vector3::up, Vector3::down},            // opposite
                              {Vector3::forward, Vector3::back},       // opposite
                              {Vector3{0, 0, 2}, Vector3{0, 0, 5}}};  // same
  for (const auto& p : pairs) {
    const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
    EXPECT_TRUE(near3(q * p[0].normalized(), p[1].normalized(), 1e-5f)) << p[0] << " -> " << p[1];
    EXPECT_NEAR(q.normalized().w * q.normalized().w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-5f);
  }
}

TEST(QuaternionLookRotation, BuildsForwardAndUp) {
  const struct {
    Vector3 forward, up;
  } cases[] = {{Vector3::forward, Vector3::up}, {Vector3::right, Vector3::up},
               {Vector3{1, 1, 1}, Vector3::up}, {Vector3{0, -1, 1}, Vector3::up},
               {Vector3::back, Vector3{1, 1, 0}}};
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(near3(q * Vector3::forward, c.forward.normalized(), 1e-5f)) << c.forward;
    const Vector3 up = q * Vector3::up;
    EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << "up stays on the upwards side";
  }
  EXPECT_TRUE(sameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(sameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
  // Looking straight up: still faces that way.
  EXPECT_TRUE(near3(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up, 1e-5f));
}

TEST(QuaternionInterpolation, ClampsAndTakesShortWay) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 50, 0)));
  EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  EXPECT_TRUE(sameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 170, 0)));
  EXPECT_TRUE(sameRotation(Quaternion::Lerp(a, b, 5.0f), b));
  EXPECT_TRUE(sameRotation(Quaternion::LerpUnclamped(a, b, 0.5f), Quaternion::Euler(0, 50, 0), 1e-4f));
  // 350 -> 10 goes through 0, not through 180.
  EXPECT_TRUE(sameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                           Quaternion::identity));
  const Quaternion mid = Quaternion::Slerp(a, b, 0.25f);
  EXPECT_NEAR(Quaternion::Angle(a, mid), 20.0f, 1e-3f);
}

TEST(QuaternionInterpolation, RotateTowardsStepsAndStops) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-3f);
  EXPECT_TRUE(sameRotation(Quaternion::RotateTowards(a, b, 120), b));
  EXPECT_TRUE(sameRotation(Quaternion::RotateTowards(b, b, 5), b));
}

TEST(QuaternionNormalize, FixesLengthOrFallsBackToIdentity) {
  const Quaternion q = Quaternion{0, 2, 0, 2}.normalized();
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
  EXPECT_TRUE((Quaternion{0, 0, 0, 0}.normalized().exactlyEquals(Quaternion::identity)));
  EXPECT_TRUE(Quaternion{}.exactlyEquals(Quaternion::identity));
}

TEST(QuaternionNormalize, KeepsUnitOnesBitForBitAndFixesTheRest) {
  // A rotation that is unit to float precision comes back unchanged (so normalising twice, or
  // writing back what was read, changes nothing); one off by more is brought back to length 1.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(-1, 1);
  for (int i = 0; i < 500; ++i) {
    const Quaternion raw{unit(rng), unit(rng), unit(rng), unit(rng)};
    const Quaternion q = raw.normalized();
    EXPECT_TRUE(q.normalized().exactlyEquals(q)) << raw;
    EXPECT_TRUE((q * q).normalized().exactlyEquals(q * q)) << raw;  // a product of unit ones
    for (float scale : {1.0f + 1e-5f, 1.0f - 1e-5f, 3.0f, 1e-3f}) {
      const Quaternion off{q.x * scale, q.y * scale, q.z * scale, q.w * scale};
      const Quaternion fixed = off.normalized();
      EXPECT_NEAR(std::sqrt(Quaternion::Dot(fixed, fixed)), 1.0f, 2.5e-7f) << off;
      EXPECT_TRUE(sameRotation(fixed, q, 1e-6f)) << off;
    }
  }
}

}  // namespace
}  // namespace sl

#include "platform/engine/anim/IKSolver.h"

#include <cmath>

#include <gtest/gtest.h>

namespace sl {
namespace {

// An arm along +X: shoulder at the origin, elbow at 1, wrist at 2, slightly bent forward so the
// elbow has a direction to keep.
TwoBoneChain arm() {
  TwoBoneChain c;
  c.upper = {0, 0, 0};
  c.mid = {0.99f, 0, 0.14f};
  c.end = c.mid + Vector3{1, 0, 0};
  c.upperRot = Quaternion::identity;
  c.midRot = Quaternion::identity;
  return c;
}

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST(IKSolver, ReachesReachableTargetsExactlyAndKeepsBoneLengths) {
  const TwoBoneChain c = arm();
  const float l1 = Vector3::Distance(c.upper, c.mid), l2 = Vector3::Distance(c.mid, c.end);
  for (const Vector3 target : {Vector3{1.2f, 0.5f, 0.3f}, Vector3{0.2f, -1.1f, 0.4f}, Vector3{-0.5f, 0.8f, -0.9f}}) {
    SCOPED_TRACE(testing::Message() << target.x << "," << target.y << "," << target.z);
    const TwoBoneSolution s = IKSolver::solveTwoBone(c, target, c.mid);
    EXPECT_TRUE(s.reached);
    EXPECT_NEAR(Vector3::Distance(s.end, target), 0, 1e-4f);
    // The rotations carry the bones there: apply them to the original bone vectors.
    const Vector3 mid = c.upper + s.upperRot * (c.mid - c.upper);
    const Vector3 end = mid + s.midRot * (c.end - c.mid);
    EXPECT_NEAR(Vector3::Distance(mid, s.mid), 0, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(end, target), 0, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(c.upper, s.mid), l1, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(s.mid, s.end), l2, 1e-4f);
  }
}

TEST(IKSolver, KeepsTheBendOnTheHintSide) {
  const TwoBoneChain c = arm();
  const TwoBoneSolution s = IKSolver::solveTwoBone(c, {1.5f, 0, 0}, {1, 0, 5});
  EXPECT_GT(s.mid.z, 0.1f);
  const TwoBoneSolution flipped = IKSolver::solveTwoBone(c, {1.5f, 0, 0}, {1, 0, -5});
  EXPECT_LT(flipped.mid.z, -0.1f);
}

TEST(IKSolver, StretchesTowardUnreachableTargetsWithoutNaN) {
  TwoBoneChain straight = arm();
  straight.mid = {1, 0, 0};  // fully straight: no bend direction to keep
  straight.end = {2, 0, 0};
  for (const TwoBoneChain& c : {arm(), straight}) {
    const Vector3 target{0, 10, 0};
    const TwoBoneSolution s = IKSolver::solveTwoBone(c, target, c.mid);
    EXPECT_FALSE(s.reached);
    ASSERT_TRUE(finite(s.end) && finite(s.mid) && finite(s.upperRot) && finite(s.midRot));
    const float reach = Vector3::Distance(c.upper, c.mid) + Vector3::Distance(c.mid, c.end);
    EXPECT_NEAR(Vector3::Distance(s.end, c.upper + Vector3{0, reach, 0}), 0, 1e-3f);
  }
  // A target on the shoulder and one inside the folded reach stay finite too.
  for (const Vector3 target : {Vector3{0, 0, 0}, Vector3{0.0001f, 0, 0}}) {
    const TwoBoneSolution s = IKSolver::solveTwoBone(arm(), target, arm().mid);
    EXPECT_TRUE(finite(s.end) && finite(s.upperRot) && finite(s.midRot));
  }
}

TEST(IKSolver, LookAtTurnsByTheWeightWithinTheClamp) {
  struct Case {
    float weight, clamp, expectedDegrees;
  };
  // A target 90 degrees to the right of a head looking along +Z.
  for (const Case& k : {Case{0.35f, 0.5f, 31.5f}, Case{1, 0.5f, 90}, Case{1, 0.75f, 45}, Case{0, 0, 0},
                        Case{0.5f, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "weight " << k.weight << " clamp " << k.clamp);
    const Quaternion turn = IKSolver::lookAtTurn({0, 1.7f, 0}, Vector3::forward, {3, 1.7f, 0}, k.weight, k.clamp);
    const Vector3 f = turn * Vector3::forward;
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, f, Vector3::up), k.expectedDegrees, 1e-3f);
  }
  // Behind the head and unclamped: turns most of the way round without NaN.
  const Quaternion back = IKSolver::lookAtTurn({0, 0, 0}, Vector3::forward, {0.01f, 0, -3}, 0.5f, 0);
  EXPECT_TRUE(finite(back));
}

}  // namespace
}  // namespace sl

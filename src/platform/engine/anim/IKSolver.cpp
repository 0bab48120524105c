#include "platform/engine/anim/IKSolver.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kTiny = 1e-6f;

// A unit vector perpendicular to `dir` pointing as much as possible along `v`; zero if v is
// (nearly) parallel to dir.
Vector3 perpendicular(const Vector3& v, const Vector3& dir) {
  const Vector3 p = v - dir * Vector3::Dot(v, dir);
  const float len = p.magnitude();
  return len < 1e-5f ? Vector3::zero : p / len;
}

// Quaternion::FromToRotation(from, to) for the joints' turns: the half-way quaternion
// (a x b, |a||b| + a.b) normalised once, without normalising a and b first. Zero and opposite
// vectors are left to FromToRotation's own rules.
Quaternion turnOnto(const Vector3& from, const Vector3& to) {
  const double ax = from.x, ay = from.y, az = from.z, bx = to.x, by = to.y, bz = to.z;
  const double aa = ax * ax + ay * ay + az * az, bb = bx * bx + by * by + bz * bz;
  const double lengths = std::sqrt(aa * bb);
  const double dot = ax * bx + ay * by + az * bz;
  if (aa < 1e-24 || bb < 1e-24 || dot < (-1.0 + 1e-12) * lengths) return Quaternion::FromToRotation(from, to);
  const double x = ay * bz - az * by, y = az * bx - ax * bz, z = ax * by - ay * bx, w = lengths + dot;
  const double inv = 1.0 / std::sqrt(x * x + y * y + z * z + w * w);
  return {static_cast<float>(x * inv), static_cast<float>(y * inv), static_cast<float>(z * inv),
          static_cast<float>(w * inv)};
}

}  // namespace

TwoBoneSolution IKSolver::solveTwoBone(const TwoBoneChain& c, const Vector3& target, const Vector3& hint) {
  TwoBoneSolution out{c.upperRot, c.midRot, c.mid, c.end, false};
  const float l1 = Vector3::Distance(c.upper, c.mid);
  const float l2 = Vector3::Distance(c.mid, c.end);
  const Vector3 toTarget = target - c.upper;
  const float dist = toTarget.magnitude();
  if (l1 < kTiny || l2 < kTiny || dist < kTiny || !std::isfinite(dist)) return out;
  const Vector3 dir = toTarget / dist;

  const float reachMax = l1 + l2;
  const float reachMin = std::fabs(l1 - l2);
  out.reached = dist <= reachMax * (1 + 1e-6f) && dist >= reachMin * (1 - 1e-6f);
  const float d = std::clamp(dist, reachMin, reachMax);

  // The bend direction: the hint's offset from the upper-to-target line; failing that the current
  // knee's; failing that (a straight limb aimed at the target) an axis of the upper bone.
  Vector3 pole = perpendicular(hint - c.upper, dir);
  if (pole == Vector3::zero) pole = perpendicular(c.mid - c.upper, dir);
  if (pole == Vector3::zero) pole = perpendicular(c.upperRot * Vector3::forward, dir);
  if (pole == Vector3::zero) pole = perpendicular(c.upperRot * Vector3::up, dir);

  // Law of cosines: the mid joint sits `a` along the line and `h` off it.
  const float a = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
  const float h = std::sqrt(std::max(0.0f, l1 * l1 - a * a));
  const Vector3 midGoal = c.upper + dir * a + pole * h;
  const Vector3 endGoal = c.upper + dir * d;

  const Quaternion turnUpper = turnOnto(c.mid - c.upper, midGoal - c.upper);
  const Vector3 endAfterUpper = c.upper + turnUpper * (c.end - c.upper);
  const Quaternion turnMid = turnOnto(endAfterUpper - midGoal, endGoal - midGoal);
  out.upperRot = Quaternion::Normalize(turnUpper * c.upperRot);
  out.midRot = Quaternion::Normalize(turnMid * turnUpper * c.midRot);
  out.mid = midGoal;
  out.end = endGoal;
  return out;
}

Quaternion IKSolver::lookAtTurn(const Vector3& position, const Vector3& forward, const Vector3& target, float weight,
                                float clampWeight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  const Vector3 toTarget = target - position;
  if (weight <= 0 || toTarget.sqrMagnitude() < kTiny * kTiny || forward.sqrMagnitude() < kTiny * kTiny)
    return Quaternion::identity;
  const float angle = Vector3::Angle(forward, toTarget);
  if (angle < 1e-4f) return Quaternion::identity;
  const float maxAngle = 180.0f * (1.0f - std::clamp(clampWeight, 0.0f, 1.0f));
  const float turned = std::min(angle, maxAngle) * weight;
  // Part of the shortest turn is a turn about the axis square to both directions (what a slerp
  // from no turn to the full one gives, without its trigonometry). Nearly opposite directions
  // have no such axis to speak of; the full turn then picks one.
  const Vector3 axis = Vector3::Cross(forward, toTarget);
  if (axis.sqrMagnitude() > 1e-8f * forward.sqrMagnitude() * toTarget.sqrMagnitude())
    return Quaternion::AngleAxis(turned, axis);
  return Quaternion::SlerpUnclamped(Quaternion::identity, Quaternion::FromToRotation(forward, toTarget), turned / angle);
}

}  // namespace sl

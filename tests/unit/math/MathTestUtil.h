#pragma once
// Shared expectations for the maths tests: angles compare modulo 360, rotations up to sign.
#include "platform/engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace sl {

inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
  return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

inline ::testing::AssertionResult near3(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b << " within " << tol;
}

// Same rotation: q and -q both count.
inline ::testing::AssertionResult sameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-5f) {
  const float d = std::fabs(Quaternion::Dot(a.normalized(), b.normalized()));
  if (1.0f - d <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " differ (|dot| " << d << ")";
}

}  // namespace sl

#include "platform/engine/math/Quaternion.h"

#include "platform/engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;

// Quaternions are built and read back in double, so that the float result is the rounding of
// a nearly exact value: Euler(0, 90, 0) reads back 90, not 89.99999.
struct DQuat {
  double x, y, z, w;
};

DQuat mul(const DQuat& a, const DQuat& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion toFloat(const DQuat& q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

// Half-angle sine and cosine of an angle in degrees, reduced first so that 720.5 is as exact
// as 0.5.
//
// The short cuts give the very bits of the full path: sin(+-0) is +-0 and cos(0) is 1 exactly,
// and fmod returns its argument unchanged when that already lies inside the period. A zero angle
// (the other two axes of a one-axis turn) then costs no library call at all.
void halfAngle(double degrees, double& s, double& c) {
  if (degrees == 0.0) {
    s = degrees;  // keeps the sign of a -0, as sin(-0) does
    c = 1.0;
    return;
  }
  const double reduced = std::fabs(degrees) < 720.0 ? degrees : std::fmod(degrees, 720.0);
  const double half = reduced * 0.5 * kDeg2Rad;
  s = std::sin(half);
  c = std::cos(half);
}

// atan2, skipping the library call where its result is exact: atan2(+-0, x > 0) is +-0.
double atan2Exact(double y, double x) { return y == 0.0 && x > 0.0 ? y : std::atan2(y, x); }

// Degrees into [0, 360), without -0 and without a float that rounds up to 360.
float normalizeAngle(double degrees) {
  double a = std::fabs(degrees) < 360.0 ? degrees : std::fmod(degrees, 360.0);
  if (a < 0.0) a += 360.0;
  float f = static_cast<float>(a);
  if (f >= 360.0f || f == 0.0f) f = 0.0f;
  return f;
}

DQuat fromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Rotation matrix with columns right, up, forward -> quaternion (Shepperd's method: divide by
  // the largest of the four candidates to keep the square root well away from zero).
  const double m00 = r.x, m10 = r.y, m20 = r.z;
  const double m01 = u.x, m11 = u.y, m21 = u.z;
  const double m02 = f.x, m12 = f.y, m22 = f.z;
  const double trace = m00 + m11 + m22;
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
  }
  if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  }
  if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  }
  const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
  return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  double sx, cx, sy, cy, sz, cz;
  halfAngle(x, sx, cx);
  halfAngle(y, sy, cy);
  halfAngle(z, sz, cz);
  const DQuat qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
  return toFloat(mul(mul(qy, qx), qz));
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const double ax = axis.x, ay = axis.y, az = axis.z;
  const double len = std::sqrt(ax * ax + ay * ay + az * az);
  if (len < 1e-12) return identity;
  double s, c;
  halfAngle(angle, s, c);
  s /= len;
  return toFloat({ax * s, ay * s, az * s, c});
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const double la = std::sqrt(static_cast<double>(from.x) * from.x + static_cast<double>(from.y) * from.y +
                              static_cast<double>(from.z) * from.z);
  const double lb = std::sqrt(static_cast<double>(to.x) * to.x + static_cast<double>(to.y) * to.y +
                              static_cast<double>(to.z) * to.z);
  if (la < 1e-12 || lb < 1e-12) return identity;
  const double ax = from.x / la, ay = from.y / la, az = from.z / la;
  const double bx = to.x / lb, by = to.y / lb, bz = to.z / lb;
  const double dot = ax * bx + ay * by + az * bz;
  if (dot < -1.0 + 1e-12) {
    // Opposite: half a turn about any axis perpendicular to from; take the one nearest to up
    // or right, whichever is less parallel to from.
    double px = 0, py = 0, pz = 0;
    if (std::fabs(ay) < 0.9) {  // from x up
      px = az;  pz = -ax;
    } else {  // from x right
      py = az;  pz = -ay;
    }
    const double pl = std::sqrt(px * px + py * py + pz * pz);
    return toFloat({px / pl, py / pl, pz / pl, 0.0});
  }
  // The half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between.
  DQuat q{ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx, 1.0 + dot};
  const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return toFloat({q.x / n, q.y / n, q.z / n, q.w / n});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  Vector3 r = Vector3::Cross(upwards, f);  // left-handed: Cross(up, forward) == right
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
  r.Normalize();
  const Vector3 u = Vector3::Cross(f, r);
  const DQuat q = fromBasis(r, u, f);
  const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return toFloat({q.x / n, q.y / n, q.z / n, q.w / n});
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix of q = qY * qX * qZ, i.e. R = Ry * Rx * Rz:
  //   R[1][2] = -sin(x)           R[1][0] = cos(x) sin(z)   R[1][1] = cos(x) cos(z)
  //   R[0][2] = sin(y) cos(x)     R[2][2] = cos(y) cos(x)
  // Pitch comes from atan2(sin, |cos|), so it lies in [-90, 90]; when the true pitch passed the
  // vertical, cos(x) < 0 flips the signs inside the other two atan2 and yaw and roll come out
  // 180 degrees further, which is the same rotation.
  double qx = x, qy = y, qz = z, qw = w;
  const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (n < 1e-12) return Vector3::zero;
  qx /= n; qy /= n; qz /= n; qw /= n;
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // |cos(x)| from both the row and the column it appears in, for a better rounded value.
  const double cosPitch = std::sqrt(0.5 * (m10 * m10 + m11 * m11 + m02 * m02 + m22 * m22));
  const double pitch = atan2Exact(-m12, cosPitch);
  double yaw, roll;
  // Straight up or down (gimbal lock), yaw and roll turn about the same axis and only their
  // difference (or sum) is defined: read it all as yaw, with roll 0. The threshold is a few
  // float roundings of a unit quaternion, below which the row and column above are noise.
  if (cosPitch < 1e-6) {
    roll = 0.0;
    yaw = atan2Exact(-m20, m00);
  } else {
    roll = atan2Exact(m10, m11);
    yaw = atan2Exact(m02, m22);
  }
  return {normalizeAngle(pitch * kRad2Deg), normalizeAngle(yaw * kRad2Deg), normalizeAngle(roll * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion q = normalized();
  const double vx = q.x, vy = q.y, vz = q.z;
  const double s = std::sqrt(vx * vx + vy * vy + vz * vz);
  if (s < 1e-9) {
    angle = 0.0f;
    axis = Vector3::right;
    return;
  }
  double a = 2.0 * std::atan2(s, static_cast<double>(q.w)) * kRad2Deg;  // [0, 360]
  float fa = static_cast<float>(a);
  angle = fa >= 360.0f ? 0.0f : fa;
  axis = {static_cast<float>(vx / s), static_cast<float>(vy / s), static_cast<float>(vz / s)};
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float sqr = Dot(q, q);
  if (sqr == 1.0f) return {-q.x, -q.y, -q.z, q.w};  // the same bits as dividing by 1
  if (sqr < 1e-20f) return identity;
  return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // Angle of the relative rotation, from atan2 rather than acos of the dot: exact for small
  // angles, where acos throws away half the digits.
  const Quaternion r = Inverse(a.normalized()) * b.normalized();
  const double v = std::sqrt(static_cast<double>(r.x) * r.x + static_cast<double>(r.y) * r.y +
                             static_cast<double>(r.z) * r.z);
  return static_cast<float>(2.0 * std::atan2(v, std::fabs(static_cast<double>(r.w))) * kRad2Deg);
}

Quaternion Quaternion::normalizeOffUnit(const Quaternion& q, double sq) {
  if (sq < 1e-24) return identity;
  const double inv = 1.0 / std::sqrt(sq);
  return toFloat({q.x * inv, q.y * inv, q.z * inv, q.w * inv});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const Quaternion r{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                     a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
  return Normalize(r);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion na = a.normalized();
  Quaternion nb = b.normalized();
  double dot = Dot(na, nb);
  if (dot < 0.0) {  // the shorter way round
    nb = {-nb.x, -nb.y, -nb.z, -nb.w};
    dot = -dot;
  }
  dot = std::min(dot, 1.0);
  const double theta = std::acos(dot);
  const double sinTheta = std::sin(theta);
  double wa, wb;
  if (sinTheta < 1e-6) {  // nearly the same rotation: straight line is exact enough
    wa = 1.0 - t;
    wb = t;
  } else {
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Normalize(toFloat({wa * na.x + wb * nb.x, wa * na.y + wb * nb.y, wa * na.z + wb * nb.z,
                            wa * na.w + wb * nb.w}));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace sl

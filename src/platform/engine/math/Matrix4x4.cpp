/*
 * Builds, combines, inverts and applies 4x4 matrices over the flat column-major array m, with the
 * translation in m[12] to m[14]. TRS and View start from Rotate and write the translation straight
 * into those slots instead of multiplying whole matrices. Reading back goes the other way:
 * rotation divides the axis columns by lossyScale and rebuilds a quaternion from them. The inverse
 * and the determinant are worked out in double and narrowed to float at the end. Apart from
 * SetColumn and SetRow, the functions leave their operands unchanged.
 */
#include "platform/engine/math/Matrix4x4.h"

#include "platform/engine/math/Mathf.h"

#include <cmath>

namespace sl {

void Matrix4x4::SetColumn(int col, const Vector4& v) {
  // col must be 0 to 3, because it goes into the index unchecked.
  m[col * 4] = v.x;
  m[col * 4 + 1] = v.y;
  m[col * 4 + 2] = v.z;
  m[col * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
  // Neighbours in a row lie 4 floats apart in column-major storage.
  m[row] = v.x;
  m[4 + row] = v.y;
  m[8 + row] = v.z;
  m[12 + row] = v.w;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion in double (the 2x2 sub-determinant form): exact enough for projections
  // with a far plane thousands of times the near plane.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  double inv[16];
  // inv collects the cofactors already transposed (the adjugate), so dividing by the determinant
  // is all that remains to be done.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // First row of the adjugate times the first column of the matrix, which reuses four cofactors
  // instead of calling determinant().
  const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Only an exact zero counts as singular, so a nearly singular matrix still gets an inverse, with
  // very large elements. The finite test also sends NaN or infinite input to the zero matrix,
  // which a caller can compare against.
  if (det == 0.0 || !std::isfinite(det)) return zero;
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
  return r;
}

float Matrix4x4::determinant() const {
  // Laplace expansion along the first column, with 2x2 minors of the lower rows.
  const auto& a = *this;
  // s0 to s5 are the 2x2 minors of rows 2 and 3, shared by the four sums below. Casting one factor
  // makes each product double, which holds the product of two floats without rounding.
  const double s0 = (double)a(2, 2) * a(3, 3) - (double)a(3, 2) * a(2, 3);
  const double s1 = (double)a(2, 1) * a(3, 3) - (double)a(3, 1) * a(2, 3);
  const double s2 = (double)a(2, 1) * a(3, 2) - (double)a(3, 1) * a(2, 2);
  const double s3 = (double)a(2, 0) * a(3, 3) - (double)a(3, 0) * a(2, 3);
  const double s4 = (double)a(2, 0) * a(3, 2) - (double)a(3, 0) * a(2, 2);
  const double s5 = (double)a(2, 0) * a(3, 1) - (double)a(3, 0) * a(2, 1);
  // c0 to c3 are the 3x3 minors left after striking out row 0 and column 0, 1, 2 or 3; they are
  // combined with alternating signs.
  const double c0 = a(1, 1) * s0 - a(1, 2) * s1 + a(1, 3) * s2;
  const double c1 = a(1, 0) * s0 - a(1, 2) * s3 + a(1, 3) * s4;
  const double c2 = a(1, 0) * s1 - a(1, 1) * s3 + a(1, 3) * s5;
  const double c3 = a(1, 0) * s2 - a(1, 1) * s4 + a(1, 2) * s5;
  return static_cast<float>(a(0, 0) * c0 - a(0, 1) * c1 + a(0, 2) * c2 - a(0, 3) * c3);
}

// The comparison is exact, so a product such as m * m.inverse() can miss identity by a rounding
// error.
bool Matrix4x4::isIdentity() const { return *this == identity; }

Vector3 Matrix4x4::lossyScale() const {
  const Vector3 c0{m[0], m[1], m[2]}, c1{m[4], m[5], m[6]}, c2{m[8], m[9], m[10]};
  // The triple product has the sign of the upper 3x3 determinant. Lengths cannot tell which axis
  // was mirrored, so X always carries the sign: a scale of (1, -2, 1) reads back as (-1, 2, 1),
  // and two mirrored axes read back as all positive.
  const float sx = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f ? -c0.magnitude() : c0.magnitude();
  return {sx, c1.magnitude(), c2.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
  const Vector3 s = lossyScale();
  // A flattened axis has no direction left to recover, and dividing by its length would give NaN.
  if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return Quaternion::identity;
  // The X column is not needed, since LookRotation derives right from up and forward. That is also
  // how a mirrored X drops out of the result.
  const Vector3 up{m[4] / s.y, m[5] / s.y, m[6] / s.y};
  const Vector3 fwd{m[8] / s.z, m[9] / s.z, m[10] / s.z};
  return Quaternion::LookRotation(fwd, up);
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // An affine matrix has w = 1 here. With Perspective w is the view depth, so a point in the
  // camera's own plane divides by zero and gives no finite result.
  const float inv = 1.0f / w;
  return {x * inv, y * inv, z * inv};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  // Skips the bottom row, so it agrees with MultiplyPoint only when that row is 0, 0, 0, 1.
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
  Matrix4x4 r = identity;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  // q must be of unit length, otherwise the result is not a pure rotation. For 90 degrees about Y,
  // y and w are both about 0.7071, so yy and wy are 1 and column 2 becomes (1, 0, 0): forward
  // turns to right.
  const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r = identity;
  r(0, 0) = 1 - (yy + zz); r(0, 1) = xy - wz;       r(0, 2) = xz + wy;
  r(1, 0) = xy + wz;       r(1, 1) = 1 - (xx + zz); r(1, 2) = yz - wx;
  r(2, 0) = xz - wy;       r(2, 1) = yz + wx;       r(2, 2) = 1 - (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
  Matrix4x4 r = identity;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the columns is the product R * S, which stretches along the object's own axes; scaling
  // the rows would give S * R and stretch along the parent's.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  // If up is parallel to the line of sight, LookRotation falls back to the direct turn from
  // forward, so up no longer decides the roll.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::View(const Vector3& position, const Quaternion& rotation) {
  // Inverse of T * R is R^T * T^-1: transpose the rotation, rotate the negated position.
  Matrix4x4 r = Rotate(rotation).transpose();
  // A camera at (0, 0, -10) without rotation gets t = (0, 0, 10), so the world origin lies at view
  // depth 10. Using the transpose as the inverse relies on a unit rotation.
  const Vector3 t = r.MultiplyVector(-position);
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // Looking down +Z: clip w = z, and depth maps near -> -1, far -> +1.
  const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  const float depth = zFar - zNear;
  // Starts from zeros, not identity: m[15] must stay 0 for w to be exactly z.
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With near 1 and far 3 these two terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and depth 3
  // gives (6 - 3) / 3 = 1. zNear must be above 0, because at 0 the second term vanishes and every
  // depth maps to 1.
  r(2, 2) = (zFar + zNear) / depth;
  r(2, 3) = -2.0f * zFar * zNear / depth;
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = identity;
  // Each axis is scaled to length 2 and then shifted to centre on 0: for 0 to 800, x = 0 gives -1
  // and x = 800 gives 1. Opposite bounds must differ. Passing bottom 600 and top 0 flips Y,
  // putting y = 0 at the upper edge.
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  // Each result column is a applied to the same column of b.
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row)
      r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
  return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  // 0 and -0 compare equal, while a matrix holding a NaN is unequal even to itself.
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

}  // namespace sl

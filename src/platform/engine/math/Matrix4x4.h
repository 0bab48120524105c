#pragma once
// A 4x4 matrix acting on column vectors, stored column-major (m[col * 4 + row]) so that it can
// go to OpenGL as it is (glUniformMatrix4fv with transpose = GL_FALSE).
//
//   Matrix4x4 model = Matrix4x4::TRS(position, rotation, scale);
//   Matrix4x4 view = Matrix4x4::View(cameraPosition, cameraRotation);
//   Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000);
//   Matrix4x4 mvp = proj * view * model;      // applied right to left
//
// View and clip space. Our view space is the camera's own left-handed frame: +X right, +Y up,
// +Z the way the camera looks, exactly like the world. Perspective and Ortho map view depth
// z = near .. far to normalised depth -1 .. 1 (OpenGL clip space; the perspective puts w = z).
// OpenGL's normalised device space is itself left-handed (x right, y up, z into the screen), so
// nothing is mirrored on the way: a face wound clockwise as the camera sees it in the world is
// clockwise on screen. Meshes wound clockwise on their front (the left-handed habit) therefore
// want glFrontFace(GL_CW).
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace sl {

struct Matrix4x4 {
  float m[16] = {};  // column-major: m[col * 4 + row]; value-initialised to all zeros

  static const Matrix4x4 zero;
  static const Matrix4x4 identity;

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
  Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
  void SetColumn(int col, const Vector4& v);
  void SetRow(int row, const Vector4& v);
  const float* data() const { return m; }  // 16 floats, column-major

  // --- properties --------------------------------------------------------------------------------
  Matrix4x4 transpose() const;
  // Full inverse (any invertible matrix, projections too); zero for a singular matrix.
  Matrix4x4 inverse() const;
  float determinant() const;
  bool isIdentity() const;
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }  // translation column
  // Rotation of an affine TRS matrix (scale removed per column; a negative determinant turns
  // the X axis round).
  Quaternion rotation() const;
  Vector3 lossyScale() const;  // lengths of the first three columns, X negated if mirrored

  // --- applying ----------------------------------------------------------------------------------
  Vector3 MultiplyPoint(const Vector3& p) const;     // full projective: divides by w
  Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine only: rotation, scale, translation
  Vector3 MultiplyVector(const Vector3& v) const;    // upper 3x3 only: no translation

  // --- building ----------------------------------------------------------------------------------
  static Matrix4x4 Translate(const Vector3& t);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& s);
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);  // T * R * S
  // Pose of an object at `from` looking at `to` (its local-to-world matrix, like TRS).
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up);
  // World -> view: the inverse of a camera's pose at position/rotation, without scale.
  static Matrix4x4 View(const Vector3& position, const Quaternion& rotation);
  // Perspective projection: vertical field of view in degrees, aspect = width / height.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  // Orthographic projection of the box left..right, bottom..top, zNear..zFar in view space.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);  // b applies first
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);  // exact, element by element
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace sl

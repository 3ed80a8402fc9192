#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 transform stored column-major (m[column * 4 + row]), the layout
// OpenGL takes as is. Projections follow the OpenGL clip convention, which
// looks down -z; our world is left-handed with +z forward, so a camera's view
// matrix is Scale({1, 1, -1}) * TRS(position, rotation, One()).Inverse().
struct Matrix4x4 {
  // Zero-initialised like the other value types; use Identity() for "no transform".
  float m[16] = {};

  constexpr Matrix4x4() = default;
  // Builds from four columns.
  Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
            const Vector4& column3);

  static Matrix4x4 Zero() { return {}; }
  static Matrix4x4 Identity();
  static Matrix4x4 Translate(const Vector3& offset);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);
  // Scales, then rotates, then translates.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  // OpenGL-style perspective projection (vertical field of view in degrees).
  // Degenerate parameters are logged and give identity.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  // OpenGL-style orthographic projection; degenerate parameters are logged and give identity.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float& operator()(int row, int column) { return m[column * 4 + row]; }
  float operator()(int row, int column) const { return m[column * 4 + row]; }
  const float* Data() const { return m; }
  // Out-of-range indices are logged and read as zero / ignored.
  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, const Vector4& column);

  // A singular matrix has no inverse and gives the zero matrix.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;

  // Transforms a point with the full matrix, dividing by the resulting w
  // (left undivided when w is 0).
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Transforms a point by an affine matrix (ignores the bottom row; cheaper).
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // Transforms a direction: rotation and scale only, no translation.
  Vector3 MultiplyVector(const Vector3& vector) const;

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
};

}  // namespace engine

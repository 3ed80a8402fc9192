/*
 * Builds transform and projection matrices, inverts and multiplies them, and applies them to
 * points and directions. The builders fill a fresh matrix, starting from zeros or from Identity(),
 * and return it by value. Vectors are columns on the right of the matrix, so translation sits in
 * column 3 and a product A * B applies B first. Bad projection parameters and bad indices are
 * logged and answered with a fallback value, while a singular matrix yields zeros from Inverse()
 * without a log entry.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

Matrix4x4::Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                     const Vector4& column3) {
  SetColumn(0, column0);
  SetColumn(1, column1);
  SetColumn(2, column2);
  SetColumn(3, column3);
}

Matrix4x4 Matrix4x4::Identity() {
  Matrix4x4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
  Matrix4x4 r = Identity();
  r(0, 3) = offset.x;
  r(1, 3) = offset.y;
  r(2, 3) = offset.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
  // The entries below form a pure rotation only for a unit quaternion, so it is normalised first.
  // A 90 degree turn about y has wy = yy = 0.5, giving r(0, 2) = 1 and r(2, 0) = -1, which takes
  // +z to +x.
  const Quaternion q = rotation.Normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r = Identity();
  r(0, 0) = 1.0f - 2.0f * (yy + zz);
  r(0, 1) = 2.0f * (xy - wz);
  r(0, 2) = 2.0f * (xz + wy);
  r(1, 0) = 2.0f * (xy + wz);
  r(1, 1) = 1.0f - 2.0f * (xx + zz);
  r(1, 2) = 2.0f * (yz - wx);
  r(2, 0) = 2.0f * (xz - wy);
  r(2, 1) = 2.0f * (yz + wx);
  r(2, 2) = 1.0f - 2.0f * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
  Matrix4x4 r = Identity();
  r(0, 0) = scale.x;
  r(1, 1) = scale.y;
  r(2, 2) = scale.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 r = Rotate(rotation);
  // Scaling each rotation column by one factor equals Rotate * Scale without a full matrix
  // product.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // Written as a negated range test so that a NaN field of view is rejected too.
  if (!(fovDegrees > 0.0f && fovDegrees < 180.0f) || aspect == 0.0f || zNear == zFar) {
    Log::Error("Invalid perspective projection parameters");
    return Identity();
  }
  // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a larger
  // scale.
  const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // Depth maps to -1 at the near plane and 1 at the far one after the divide by w. With zNear 1
  // and zFar 3 the entries are -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3.
  r(2, 2) = (zFar + zNear) / (zNear - zFar);
  r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  // Puts -z into w for the perspective divide; r(3, 3) must stay 0, hence the zero-initialised
  // start.
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  if (left == right || bottom == top || zNear == zFar) {
    Log::Error("Invalid orthographic projection parameters");
    return Identity();
  }
  Matrix4x4 r = Identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (zFar - zNear);
  // Centres the box after scaling: left 0 and right 10 give scale 0.2 and offset -1, so x runs
  // from -1 to 1.
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Vector4 Matrix4x4::GetColumn(int index) const {
  if (index < 0 || index > 3) {
    Log::Error("Invalid Matrix4x4 column index");
    return Vector4::Zero();
  }
  const float* c = m + index * 4;
  return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
  if (index < 0 || index > 3) {
    Log::Error("Invalid Matrix4x4 row index");
    return Vector4::Zero();
  }
  // A row's entries lie four floats apart, since storage runs down the columns.
  return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  if (index < 0 || index > 3) {
    Log::Error("Invalid Matrix4x4 column index");
    return;
  }
  float* c = m + index * 4;
  c[0] = column.x;
  c[1] = column.y;
  c[2] = column.z;
  c[3] = column.w;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan with partial pivoting, in double so chains of TRS inverses stay accurate.
  double a[4][8];
  // The left half holds this matrix and the right half identity; row operations that turn the left
  // into identity turn the right into the inverse.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      a[row][column] = (*this)(row, column);
      a[row][column + 4] = row == column ? 1.0 : 0.0;
    }
  }
  for (int pivot = 0; pivot < 4; ++pivot) {
    int best = pivot;
    for (int row = pivot + 1; row < 4; ++row) {
      if (std::abs(a[row][pivot]) > std::abs(a[best][pivot])) best = row;
    }
    // Even the largest candidate is practically zero, so the columns are dependent; this must come
    // before the division below.
    if (std::abs(a[best][pivot]) < 1e-30) return Zero();
    if (best != pivot) std::swap(a[best], a[pivot]);
    const double scale = 1.0 / a[pivot][pivot];
    for (double& value : a[pivot]) value *= scale;
    // Clears the pivot column above and below the pivot, so no back substitution is needed.
    for (int row = 0; row < 4; ++row) {
      if (row == pivot || a[row][pivot] == 0.0) continue;
      // Copied first, because the loop overwrites a[row][pivot] when it reaches the pivot column.
      const double factor = a[row][pivot];
      for (int column = 0; column < 8; ++column) a[row][column] -= factor * a[pivot][column];
    }
  }
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) r(row, column) = static_cast<float>(a[row][column + 4]);
  }
  return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) r(column, row) = (*this)(row, column);
  }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
  // The w of 1 lets column 3 add its translation.
  const Vector4 v = *this * Vector4(point, 1.0f);
  if (v.w == 0.0f) return v.ToVector3();
  return v.ToVector3() / v.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
  const Matrix4x4& t = *this;
  return {t(0, 0) * point.x + t(0, 1) * point.y + t(0, 2) * point.z + t(0, 3),
          t(1, 0) * point.x + t(1, 1) * point.y + t(1, 2) * point.z + t(1, 3),
          t(2, 0) * point.x + t(2, 1) * point.y + t(2, 2) * point.z + t(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
  const Matrix4x4& t = *this;
  return {t(0, 0) * vector.x + t(0, 1) * vector.y + t(0, 2) * vector.z,
          t(1, 0) * vector.x + t(1, 1) * vector.y + t(1, 2) * vector.z,
          t(2, 0) * vector.x + t(2, 1) * vector.y + t(2, 2) * vector.z};
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Sums go into a separate result, so operands stay intact even when both are the same
      // matrix.
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, column);
      r(row, column) = sum;
    }
  }
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  const Matrix4x4& t = *this;
  return {t(0, 0) * v.x + t(0, 1) * v.y + t(0, 2) * v.z + t(0, 3) * v.w,
          t(1, 0) * v.x + t(1, 1) * v.y + t(1, 2) * v.z + t(1, 3) * v.w,
          t(2, 0) * v.x + t(2, 1) * v.y + t(2, 2) * v.z + t(2, 3) * v.w,
          t(3, 0) * v.x + t(3, 1) * v.y + t(3, 2) * v.z + t(3, 3) * v.w};
}

}  // namespace engine

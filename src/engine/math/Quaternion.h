#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A rotation in the left-handed world. Euler angles are degrees applied z
// first, then x, then y (q = qy * qx * qz); a positive turn about +y takes +z
// toward +x. q1 * q2 rotates by q2 first, then by q1.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
  Vector3 EulerAngles() const;

  // Rotation of the given degrees about axis (normalised here); a zero axis gives identity.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Degrees in [0, 360] and a unit axis; the identity reports 0 about Right.
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  // Rotation whose Forward is along forward and whose Up leans towards up.
  // A zero forward is logged and gives identity; an up parallel to forward
  // falls back to the shortest turn from Forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  // Shortest rotation taking the direction from to the direction to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The rotation undoing q; a zero quaternion gives identity.
  static Quaternion Inverse(const Quaternion& q) {
    const float sqrNorm = Dot(q, q);
    if (sqrNorm < 1e-20f) return Identity();
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
  }
  // Unit-length copy; a (nearly) zero quaternion normalises to identity.
  Quaternion Normalized() const {
    const float norm = std::sqrt(Dot(*this, *this));
    if (norm < 1e-6f) return Identity();
    return {x / norm, y / norm, z / norm, w / norm};
  }
  void Normalize() { *this = Normalized(); }

  // Angle in degrees (0..180) between two unit rotations; q and -q are 0 apart.
  static float Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > kSameRotationDot ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
  }

  // Normalised linear blend along the short way round; t is clamped.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Constant-speed blend along the short way round; t is clamped.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from towards to by at most maxDegrees, landing exactly on to; a
  // negative step turns away.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
  // Rotates a point or direction (the quaternion is assumed unit length).
  Vector3 operator*(const Vector3& v) const {
    const Vector3 axis{x, y, z};
    const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * w + Vector3::Cross(axis, t);
  }
  // Approximate: equal when the 4D dot is above 0.999999, so -q (the same
  // rotation with flipped signs) compares unequal; use Angle() to compare rotations.
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > kSameRotationDot; }
  bool operator!=(const Quaternion& o) const { return !(*this == o); }

 private:
  static constexpr float kSameRotationDot = 0.999999f;
};

}  // namespace engine

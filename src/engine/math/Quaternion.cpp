#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Below this |cos(pitch)| the pitch is taken as +-90 degrees, where yaw and
// roll turn about the same axis and only their sum is defined. It sits well
// above the rounding noise of a float quaternion, so Euler(90, y, 0) comes
// back as (90, y, 0).
constexpr double kGimbalCosine = 1e-5;
// Blends closer than this fall back to a normalised lerp, where slerp's sine ratio loses precision.
constexpr float kSlerpLinearDot = 0.9995f;

// Columns are the images of Right, Up and Forward (an orthonormal basis).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float WrapDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  auto result = static_cast<float>(degrees) + 0.0f;  // + 0 turns -0 into 0
  // A hair below zero wraps to a value that rounds up to 360 in float.
  return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
  const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
  const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
  // A turn about one axis alone is that axis's own quaternion: the products
  // below would only add and take away zeros (bit for bit, signed zeros
  // included, while the angle is finite), at the cost of two products.
  if (hy == 0.0f && hz == 0.0f && std::isfinite(hx) && hx != 0.0f) return {std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
  if (hx == 0.0f && hz == 0.0f && std::isfinite(hy) && hy != 0.0f) return {0.0f, std::sin(hy), 0.0f, std::cos(hy)};
  if (hx == 0.0f && hy == 0.0f && std::isfinite(hz) && hz != 0.0f) return {0.0f, 0.0f, std::sin(hz), std::cos(hz)};
  // Single-axis turns leave two angles at 0, whose sine is the angle itself
  // (sign included) and whose cosine is 1: no call needed for them.
  const Quaternion qx = hx == 0.0f ? Quaternion{hx, 0.0f, 0.0f, 1.0f}
                                   : Quaternion{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
  const Quaternion qy = hy == 0.0f ? Quaternion{0.0f, hy, 0.0f, 1.0f}
                                   : Quaternion{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
  const Quaternion qz = hz == 0.0f ? Quaternion{0.0f, 0.0f, hz, 1.0f}
                                   : Quaternion{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
  // Normalised in double: near +-90 degrees pitch the float rounding of a unit
  // quaternion would swamp the tiny matrix entries that fix yaw and roll.
  const double norm = std::sqrt(double{x} * x + double{y} * y + double{z} * z + double{w} * w);
  if (norm < 1e-12) return Vector3::Zero();
  const double qx = x / norm, qy = y / norm, qz = z / norm, qw = w / norm;
  // Rotation matrix entries of Ry(yaw) * Rx(pitch) * Rz(roll); m12 = -sin(pitch).
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m01 = 2.0 * (qx * qy - qw * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // atan2 rather than asin(-m12): asin loses half its digits near +-90 degrees.
  const double cosPitch = std::hypot(m10, m11);
  const double pitch = std::atan2(-m12, cosPitch);
  double yaw = 0.0;
  double roll = 0.0;
  if (cosPitch > kGimbalCosine) {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else if (m12 < 0.0) {
    // Looking straight down: the top row holds cos/sin of yaw - roll; give it all to yaw.
    yaw = std::atan2(m01, m00);
  } else {
    yaw = std::atan2(-m01, m00);
  }
  constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(pitch * kToDegrees), WrapDegrees(yaw * kToDegrees),
          WrapDegrees(roll * kToDegrees)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unit = axis.Normalized();
  if (unit.SqrMagnitude() == 0.0f) return Identity();
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion n = Normalized();
  const float w = Mathf::Clamp(n.w, -1.0f, 1.0f);
  degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
  const float s = std::sqrt(1.0f - w * w);
  if (s < 1e-6f) {
    axis = Vector3::Right();
    return;
  }
  axis = Vector3{n.x / s, n.y / s, n.z / s};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) {
    Log::Warning("Look rotation viewing vector is zero");
    return Identity();
  }
  const Vector3 right = Vector3::Cross(up, f).Normalized();
  if (right.SqrMagnitude() == 0.0f) return FromToRotation(Vector3::Forward(), f);
  return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
  const float dot = Vector3::Dot(a, b);
  if (dot > kSameRotationDot) return Identity();
  if (dot < -kSameRotationDot) {
    // Any axis across a will do; turning about Up keeps level directions level.
    Vector3 axis = Vector3::ProjectOnPlane(Vector3::Up(), a).Normalized();
    if (axis.SqrMagnitude() == 0.0f) axis = Vector3::ProjectOnPlane(Vector3::Right(), a).Normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + dot}.Normalized();
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float dot = Dot(a, b);
  float sign = 1.0f;
  if (dot < 0.0f) {
    dot = -dot;
    sign = -1.0f;
  }
  if (dot > kSlerpLinearDot) return LerpUnclamped(a, b, t);
  const float theta = std::acos(Mathf::Min(dot, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta * sign;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f || maxDegrees >= angle) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace engine

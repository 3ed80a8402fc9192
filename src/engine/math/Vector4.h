#pragma once

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A four-component vector: homogeneous points for the matrices and packed
// shader parameters.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float xValue, float yValue, float zValue = 0.0f, float wValue = 0.0f)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}
  constexpr explicit Vector4(const Vector3& v, float wValue = 0.0f)
      : x(v.x), y(v.y), z(v.z), w(wValue) {}
  constexpr explicit Vector4(Vector2 v, float zValue = 0.0f, float wValue = 0.0f)
      : x(v.x), y(v.y), z(zValue), w(wValue) {}
  // Drops w (no perspective divide).
  constexpr Vector3 ToVector3() const { return {x, y, z}; }
  constexpr Vector2 ToVector2() const { return {x, y}; }

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Index 0..3 is x, y, z, w; any other index is logged and reads as 0.
  float operator[](int index) const {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: Log::Error("Invalid Vector4 index"); return 0.0f;
    }
  }
  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: {
        // A write through a bad index lands somewhere harmless instead of past the struct.
        static float discard;
        Log::Error("Invalid Vector4 index");
        discard = 0.0f;
        return discard;
      }
    }
  }

  float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit-length copy; vectors shorter than 1e-5 normalise to zero.
  Vector4 Normalized() const {
    const float magnitude = Magnitude();
    if (magnitude > 1e-5f) return *this / magnitude;
    return Zero();
  }
  void Normalize() { *this = Normalized(); }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
  Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
  Vector4& operator*=(float s) { return *this = *this * s; }
  Vector4& operator/=(float s) { return *this = *this / s; }
  // Approximate: equal when the squared distance is below 1e-10 (a distance under 1e-5).
  bool operator==(const Vector4& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
  bool operator!=(const Vector4& o) const { return !(*this == o); }

  static float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
  static Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
  // Steps current towards target by at most maxDistanceDelta without overshooting.
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
  }
  // The part of v along onNormal; zero for a zero normal.
  static Vector4 Project(const Vector4& v, const Vector4& onNormal) {
    const float sqrMagnitude = Dot(onNormal, onNormal);
    if (sqrMagnitude < Mathf::Epsilon) return Zero();
    return onNormal * (Dot(v, onNormal) / sqrMagnitude);
  }
};

constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

}  // namespace engine

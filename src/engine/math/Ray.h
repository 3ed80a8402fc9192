#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line from an origin along a unit direction: picking and line-of-sight tests.
class Ray {
 public:
  constexpr Ray() = default;
  // The direction is normalised here; a zero direction stays zero.
  Ray(const Vector3& origin, const Vector3& direction)
      : origin_(origin), direction_(direction.Normalized()) {}

  const Vector3& Origin() const { return origin_; }
  const Vector3& Direction() const { return direction_; }
  void SetOrigin(const Vector3& origin) { origin_ = origin; }
  void SetDirection(const Vector3& direction) { direction_ = direction.Normalized(); }

  // The point distance units along the ray.
  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector3 origin_;
  Vector3 direction_ = Vector3::Forward();
};

}  // namespace engine

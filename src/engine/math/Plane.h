#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// An infinite plane: the points p with Dot(normal, p) + distance == 0, with
// normal of unit length. Ground picking and half-space tests.
struct Plane {
  Vector3 normal = Vector3::Up();
  float distance = 0.0f;

  constexpr Plane() = default;
  // The plane through point with the given normal (normalised here).
  Plane(const Vector3& inNormal, const Vector3& point)
      : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, point)) {}
  // The plane with the given normal (normalised here) and signed offset from the origin.
  Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(const Vector3& point) const {
    return Vector3::Dot(normal, point) + distance;
  }

  // True when the ray meets the plane ahead of its origin; enter is the
  // distance along the ray. A ray parallel to the plane gets enter 0; one
  // pointing away gets the negative distance behind its origin and false.
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.Direction(), normal);
    const float toPlane = -Vector3::Dot(ray.Origin(), normal) - distance;
    if (Mathf::Approximately(along, 0.0f)) {
      enter = 0.0f;
      return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
  }
};

}  // namespace engine

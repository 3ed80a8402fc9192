#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ShapeGeometry.h"

// Exact ray, sphere-cast and sphere-overlap tests against one collider shape,
// worked out in the shape's own frame. Directions are unit length.
namespace engine::physics_detail {

struct ShapePose {
  Vector3 position;
  Quaternion rotation;
};

struct CastHit {
  float distance = 0.0f;
  Vector3 point;
  Vector3 normal;
  // The cast sphere already overlapped the shape where it started.
  bool startsInside = false;
};

// False when the origin lies inside the shape or nothing is hit within maxDistance.
bool RayCast(const ShapeGeometry& shape, const ShapePose& pose, const Vector3& origin,
             const Vector3& direction, float maxDistance, CastHit& hit);
// A sphere of the radius moved along the direction; a sphere that starts
// overlapping the shape reports startsInside at distance 0.
bool SphereCast(const ShapeGeometry& shape, const ShapePose& pose, const Vector3& origin,
                float radius, const Vector3& direction, float maxDistance, CastHit& hit);
// Touching counts.
bool SphereOverlaps(const ShapeGeometry& shape, const ShapePose& pose, const Vector3& center,
                    float radius);

}  // namespace engine::physics_detail

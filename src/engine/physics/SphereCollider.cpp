/*
 * Validates the radius and turns it into a world-sized sphere for the physics queries.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  // The negated test also catches NaN.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) {
    Log::Error("SphereCollider radius must be a finite value not below 0, got " +
               std::to_string(radius));
    return;
  }
  radius_ = radius;
  MarkChanged();
}

ShapeGeometry SphereCollider::WorldGeometry(const Vector3& lossyScale) const {
  // The largest absolute axis scale keeps the shape a sphere: radius 0.5 under scale (1, -3, 2)
  // becomes 1.5.
  const float scale = Mathf::Max(Mathf::Abs(lossyScale.x),
                                 Mathf::Max(Mathf::Abs(lossyScale.y), Mathf::Abs(lossyScale.z)));
  ShapeGeometry geometry;
  geometry.kind = ShapeKind::Sphere;
  geometry.size = Vector3(radius_ * scale, 0.0f, 0.0f);
  return geometry;
}

}  // namespace engine

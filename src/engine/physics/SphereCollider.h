#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// A ball-shaped collider; its radius grows with the largest axis of the world scale.
class SphereCollider : public ComponentClone<SphereCollider, Collider> {
 public:
  float Radius() const { return radius_; }
  // A negative radius is logged and ignored.
  void SetRadius(float radius);

 protected:
  ShapeGeometry WorldGeometry(const Vector3& lossyScale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine

#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// A box-shaped collider, turned with its object and stretched by its world scale.
class BoxCollider : public ComponentClone<BoxCollider, Collider> {
 public:
  // Full edge lengths in the object's local units.
  Vector3 Size() const { return size_; }
  // Negative edges are logged and ignored.
  void SetSize(const Vector3& size);

 protected:
  ShapeGeometry WorldGeometry(const Vector3& lossyScale) const override;

 private:
  Vector3 size_ = Vector3::One();
};

}  // namespace engine

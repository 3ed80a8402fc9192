#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// A pill-shaped collider along one local axis: the height counts the round
// ends, so a height below twice the radius gives a sphere.
class CapsuleCollider : public ComponentClone<CapsuleCollider, Collider> {
 public:
  float Radius() const { return radius_; }
  // A negative radius is logged and ignored.
  void SetRadius(float radius);
  float Height() const { return height_; }
  // A negative height is logged and ignored.
  void SetHeight(float height);
  // 0 = x, 1 = y, 2 = z; another value is logged and ignored.
  int Direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  ShapeGeometry WorldGeometry(const Vector3& lossyScale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine

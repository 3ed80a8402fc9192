#pragma once

#include <memory>

#include "engine/physics/ShapeGeometry.h"

class btConvexShape;

namespace engine {

// The Bullet shape of one collider, resized in place when the collider's size
// or scale changes so that a growing creature allocates nothing.
class ColliderShape {
 public:
  explicit ColliderShape(const ShapeGeometry& geometry);
  ~ColliderShape();
  ColliderShape(const ColliderShape&) = delete;
  ColliderShape& operator=(const ColliderShape&) = delete;

  // True when the geometry differed and the shape changed.
  bool Resize(const ShapeGeometry& geometry);
  const ShapeGeometry& Geometry() const { return geometry_; }
  btConvexShape* Get() const { return shape_.get(); }

 private:
  ShapeGeometry geometry_;
  std::unique_ptr<btConvexShape> shape_;
};

}  // namespace engine

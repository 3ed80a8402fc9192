/*
 * Builds a Bullet sphere, box or capsule from a geometry and later rewrites its dimensions in
 * place. The constructor picks the concrete type by kind, and Resize casts back to a type by the
 * new geometry's kind, so a shape has to keep the kind it was built with. The two subclasses give
 * access to Bullet's protected dimension fields.
 */
#include "engine/physics/ColliderShape.h"

// Subclassing Bullet's shapes compiles their inline members here, where an
// optimised build warns about Bullet's own code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Bullet boxes keep their margin inside the given extents; these setters
// redo what the constructors do, so a resize matches a fresh shape.
class ResizableBox : public btBoxShape {
 public:
  explicit ResizableBox(const btVector3& halfExtents) : btBoxShape(halfExtents) {}
  void SetHalfExtents(const btVector3& halfExtents) {
    // The default margin comes back first because setSafeMargin can only lower it; a box that was
    // once thin would otherwise keep its small margin after growing. With half extents of 0.1 the
    // dimensions are 0.06 at margin 0.04, then setSafeMargin makes them 0.09 at margin 0.01.
    btConvexInternalShape::setMargin(CONVEX_DISTANCE_MARGIN);
    const btScalar margin = getMargin();
    m_implicitShapeDimensions = halfExtents - btVector3(margin, margin, margin);
    setSafeMargin(halfExtents);
  }
};

class ResizableCapsule : public btCapsuleShape {
 public:
  ResizableCapsule(float radius, float halfLength, int axis) { Set(radius, halfLength, axis); }
  void Set(float radius, float halfLength, int axis) {
    m_upAxis = axis;
    m_collisionMargin = radius;
    // The up axis is overwritten next: radius 0.5, half length 1 and axis 1 give (0.5, 1, 0.5).
    m_implicitShapeDimensions.setValue(radius, radius, radius);
    m_implicitShapeDimensions[axis] = halfLength;
  }
};

}  // namespace

ColliderShape::ColliderShape(const ShapeGeometry& geometry) : geometry_(geometry) {
  switch (geometry.kind) {
    case ShapeKind::Sphere: shape_ = std::make_unique<btSphereShape>(geometry.size.x); break;
    case ShapeKind::Box:
      shape_ = std::make_unique<ResizableBox>(
          btVector3(geometry.size.x, geometry.size.y, geometry.size.z));
      break;
    case ShapeKind::Capsule:
      shape_ = std::make_unique<ResizableCapsule>(geometry.size.x, geometry.size.y, geometry.axis);
      break;
  }
}

ColliderShape::~ColliderShape() = default;

bool ColliderShape::Resize(const ShapeGeometry& geometry) {
  if (geometry.SameAs(geometry_)) return false;
  geometry_ = geometry;
  switch (geometry.kind) {
    case ShapeKind::Sphere:
      static_cast<btSphereShape*>(shape_.get())->setUnscaledRadius(geometry.size.x);
      break;
    case ShapeKind::Box:
      static_cast<ResizableBox*>(shape_.get())
          ->SetHalfExtents(btVector3(geometry.size.x, geometry.size.y, geometry.size.z));
      break;
    case ShapeKind::Capsule:
      static_cast<ResizableCapsule*>(shape_.get())
          ->Set(geometry.size.x, geometry.size.y, geometry.axis);
      break;
  }
  return true;
}

}  // namespace engine

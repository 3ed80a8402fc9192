#pragma once

#include "engine/math/Vector3.h"

namespace engine {

enum class ShapeKind { Sphere, Box, Capsule };

// The world-sized shape of a collider, its scale already applied. A sphere
// keeps its radius in size.x; a box its half extents; a capsule its radius in
// size.x and the half length of its straight part in size.y, along axis.
struct ShapeGeometry {
  ShapeKind kind = ShapeKind::Sphere;
  Vector3 size;
  int axis = 1;

  // Exact: any change, however small, resizes the shape.
  bool SameAs(const ShapeGeometry& o) const {
    return kind == o.kind && axis == o.axis && size.x == o.size.x && size.y == o.size.y &&
           size.z == o.size.z;
  }
  // The radius of the largest sphere about the centre that fits inside.
  float InscribedRadius() const {
    switch (kind) {
      case ShapeKind::Sphere: return size.x;
      case ShapeKind::Box: return Mathf::Min(size.x, Mathf::Min(size.y, size.z));
      case ShapeKind::Capsule: return size.x;
    }
    return 0.0f;
  }
};

}  // namespace engine

/*
 * Checks box edges before storing them and turns them into world-space half extents for the
 * physics world.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// NaN fails the comparison and infinity the second test; zero passes.
bool ValidEdge(float edge) { return edge >= 0.0f && std::isfinite(edge); }

}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
  if (!ValidEdge(size.x) || !ValidEdge(size.y) || !ValidEdge(size.z)) {
    Log::Error("BoxCollider size must have finite edges not below 0");
    return;
  }
  size_ = size;
  MarkChanged();
}

ShapeGeometry BoxCollider::WorldGeometry(const Vector3& lossyScale) const {
  ShapeGeometry geometry;
  geometry.kind = ShapeKind::Box;
  // Mirrored scales count by magnitude: an edge of 2 at scale -3 gives a half extent of 3.
  geometry.size = Vector3(size_.x * Mathf::Abs(lossyScale.x), size_.y * Mathf::Abs(lossyScale.y),
                          size_.z * Mathf::Abs(lossyScale.z)) *
                  0.5f;
  return geometry;
}

}  // namespace engine

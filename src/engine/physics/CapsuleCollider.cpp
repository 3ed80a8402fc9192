/*
 * Validates capsule settings and converts them into a scaled radius and straight half length. A
 * refused value leaves the old one in place and marks no change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool Valid(float value) { return value >= 0.0f && std::isfinite(value); }

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
  if (!Valid(radius)) {
    Log::Error("CapsuleCollider radius must be a finite value not below 0, got " +
               std::to_string(radius));
    return;
  }
  radius_ = radius;
  MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!Valid(height)) {
    Log::Error("CapsuleCollider height must be a finite value not below 0, got " +
               std::to_string(height));
    return;
  }
  height_ = height;
  MarkChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider direction must be 0, 1 or 2, got " + std::to_string(axis));
    return;
  }
  direction_ = axis;
  MarkChanged();
}

ShapeGeometry CapsuleCollider::WorldGeometry(const Vector3& lossyScale) const {
  const Vector3 scale(Mathf::Abs(lossyScale.x), Mathf::Abs(lossyScale.y), Mathf::Abs(lossyScale.z));
  // The two axes across the capsule, wrapping round: direction 1 gives 2 and 0.
  const int across1 = (direction_ + 1) % 3;
  const int across2 = (direction_ + 2) % 3;
  // The larger cross scale wins, as a capsule's section stays round.
  const float radius = radius_ * Mathf::Max(scale[across1], scale[across2]);
  // Never below the radius, so the straight part cannot turn negative: radius 0.5 and height 2 at
  // scale 1 store 0.5 and 0.5, while height 0.6 stores 0.5 and 0.
  const float halfHeight = Mathf::Max(height_ * scale[direction_] * 0.5f, radius);
  ShapeGeometry geometry;
  geometry.kind = ShapeKind::Capsule;
  geometry.size = Vector3(radius, halfHeight - radius, 0.0f);
  geometry.axis = direction_;
  return geometry;
}

}  // namespace engine

/*
 * Looks for colliders inside a sphere or box placed by the object's transform, and tests single
 * points against boxes. Each Update empties the result buffer, runs the query for the chosen shape
 * and reports each hit through OnDetectCollision, or a single OnDetectNothing when there is none.
 * Awake must come first, as it sizes the buffer and stores the transform the queries use. The
 * point tests need neither the buffer nor a query.
 */
#include "game/actors/CollisionDetector.h"

#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

CollisionDetector::CollisionDetector(const CollisionDetector& other) : ComponentClone(other), CollisionDetectorSettings(other) {}

void CollisionDetector::Awake() {
  ownTransform = GetTransform();
  if (resultLength < 0) {
    engine::Log::Warning("CollisionDetector: result length " + std::to_string(resultLength) +
                         " on " + GetGameObject()->Name() + " taken as 0");
    resultLength = 0;
  }
  // The buffer is also the limit on hits: a length of 8 reports at most eight colliders per query,
  // and a length of 0 leaves no room for one.
  results.assign(static_cast<std::size_t>(resultLength), nullptr);
  detectPlayer = false;
}

void CollisionDetector::InitBySphere(int mask, float sphereRadius) {
  shape = DetectShape::Sphere;
  layerMask = mask;
  radius = sphereRadius;
}

// Can be called apart from Update, but does not empty the buffer itself: entries from
// detectedCount onwards may be left from an earlier query.
bool CollisionDetector::DetectCollision() {
  // Before the creation step there is no placement to query from.
  if (ownTransform == nullptr) {
    detectedCount = 0;
    return false;
  }
  switch (shape) {
    case DetectShape::Sphere:
      detectedCount = SphereQuery();
      break;
    case DetectShape::Box:
      detectedCount = BoxQuery();
      break;
    default:
      detectedCount = 0;
      break;
  }
  return detectedCount > 0;
}

int CollisionDetector::SphereQuery() {
  const engine::Vector3 centre = ownTransform->TransformPoint(centerOffset);
  // The x scale alone sizes the sphere: a radius of 2 under scale (3, 1, 1) becomes 6.
  const float worldRadius = radius * ownTransform->LossyScale().x;
  // Callers move things by their transforms within the same phase.
  engine::Physics::SyncTransforms();
  return engine::Physics::OverlapSphereNonAlloc(centre, worldRadius, std::span<engine::Collider*>(results),
                                                layerMask);
}

int CollisionDetector::BoxQuery() {
  const engine::Vector3 centre = ownTransform->TransformPoint(centerOffset);
  // Scaled per axis, then halved because the query takes half extents: size (2, 4, 6) under scale
  // (2, 1, 1) gives (2, 2, 3).
  const engine::Vector3 halfExtents = engine::Vector3::Scale(ownTransform->LossyScale(), size) * 0.5f;
  engine::Physics::SyncTransforms();
  return engine::Physics::OverlapBoxNonAlloc(centre, halfExtents, std::span<engine::Collider*>(results),
                                             ownTransform->Rotation(), layerMask);
}

void CollisionDetector::Update() {
  // The loop below walks the whole buffer and skips nulls, so without this a query with fewer hits
  // would report old colliders again.
  for (engine::Collider*& entry : results) entry = nullptr;
  detected = DetectCollision();
  if (!detected) {
    OnDetectNothing.Invoke();
    detectPlayer = false;
    return;
  }
  for (std::size_t i = 0; i < results.size(); ++i) {
    engine::Collider* entry = results[i];
    if (entry == nullptr) continue;
    OnDetectCollision.Invoke(entry->GetGameObject());
    detectPlayer = true;
  }
}

bool CollisionDetector::PointInOABB(const engine::Vector3& point, const engine::BoxCollider& box) {
  const engine::Transform* frame = box.GetTransform();
  if (frame == nullptr) return false;
  // In the box's own space its rotation and scale drop out, so the unscaled size can be compared
  // axis by axis.
  const engine::Vector3 p = frame->InverseTransformPoint(point) - box.Center();
  const engine::Vector3 half = box.Size() * 0.5f;
  // Strict comparisons: with a size of 2, a point at exactly 1 from the centre is outside.
  return -half.x < p.x && p.x < half.x && -half.y < p.y && p.y < half.y && -half.z < p.z && p.z < half.z;
}

// Tests against this detector's own box in local space. Unlike the static overload, a point on a
// face counts as inside, and an axis that is not checked accepts any value.
bool CollisionDetector::PointInOABB(const engine::Vector3& point, bool checkX, bool checkY, bool checkZ) const {
  const engine::Transform* frame = GetTransform();
  if (frame == nullptr) return false;
  const engine::Vector3 p = frame->InverseTransformPoint(point) - centerOffset;
  const engine::Vector3 half = size * 0.5f;
  if (checkX && (p.x < -half.x || p.x > half.x)) return false;
  if (checkY && (p.y < -half.y || p.y > half.y)) return false;
  if (checkZ && (p.z < -half.z || p.z > half.z)) return false;
  return true;
}

bool CollisionDetector::CheckInsideDetector(const engine::Vector3& point, bool checkX, bool checkY,
                                            bool checkZ) const {
  const engine::Transform* frame = GetTransform();
  if (frame == nullptr) return false;
  // Works along the world axes, so rotation plays no part, and the offset is added unscaled. At x
  // position 10 with offset 1, scale 2 and size 4, the centre is 11 and the half extent 4, so x
  // from 7 to 15 passes.
  const engine::Vector3 centre = frame->Position() + centerOffset;
  const engine::Vector3 half = engine::Vector3::Scale(frame->LossyScale(), size) * 0.5f;
  if (checkX && (point.x < centre.x - half.x || point.x > centre.x + half.x)) return false;
  if (checkY && (point.y < centre.y - half.y || point.y > centre.y + half.y)) return false;
  if (checkZ && (point.z < centre.z - half.z || point.z > centre.z + half.z)) return false;
  return true;
}

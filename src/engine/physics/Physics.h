#pragma once

#include <span>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The scene's view of the physics world: gravity, which layers collide, the
// step, and the queries game code asks between steps.
//
// Queries see every collider that is enabled on an active object and on a layer
// of the mask, triggers too unless told to ignore them. A ray or cast starting
// inside a collider does not hit it, except that the buffer form of the sphere
// cast reports colliders the sphere already overlaps at distance 0, with point
// zero and the normal against the cast. Buffer forms write only the first count
// slots (later slots keep what they held) and return the count; hits come
// nearest first, ties by collider id, and when the buffer is short the nearest
// are kept. Overlaps come in collider id order (the lowest ids when short).
class Physics {
 public:
  Physics() = delete;

  static constexpr int kAllLayers = ~0;
  static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);

  // Layers are 0..31; others are logged and ignored. Symmetric.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // The first hit along the ray within maxDistance (any length; the direction
  // is normalised). False and hit untouched when nothing is hit.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                             float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // A sphere of the radius moved from origin along direction.
  static int SphereCastNonAlloc(
      const Vector3& origin, float radius, const Vector3& direction, std::span<RaycastHit> results,
      float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static int SphereCastNonAlloc(
      const Ray& ray, float radius, std::span<RaycastHit> results,
      float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Colliders touching or inside the sphere.
  static int OverlapSphereNonAlloc(
      const Vector3& center, float radius, std::span<Collider*> results, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Colliders touching or inside the box of the half extents, turned by orientation.
  static int OverlapBoxNonAlloc(
      const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
      const Quaternion& orientation = Quaternion::Identity(), int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // Hands every transform change made since the last sync to the physics
  // world now. Queries do it themselves once per frame phase, after physics
  // settings change and after a step; a query right after moving an object
  // by its transform in the same phase calls this first.
  static void SyncTransforms();

  // One simulation step of dt seconds, then the contact calls it caused. The
  // runtime calls it at every fixed step with the fixed step length.
  static void Simulate(float dt);

  // A fresh world: no colliders, bodies or contacts, default gravity, every
  // layer colliding with every other.
  static void ResetForTests();
};

}  // namespace engine

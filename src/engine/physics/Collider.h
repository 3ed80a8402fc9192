#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

// The scene data of a Collider, copied whole with it.
struct ColliderSettings {
  bool isTrigger_ = false;
  Vector3 center_;
};

// The base of the shapes the physics world sees: a solid collider takes part
// in contacts and queries, a trigger only reports what enters it. It follows
// its object's transform and world scale, and belongs to the nearest rigid
// body up the hierarchy (none: a static collider).
class Collider : public Behaviour, protected ColliderSettings {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The shape's centre in the object's local space.
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The nearest rigid body on this object or up the hierarchy; null when there is none.
  Rigidbody* AttachedRigidbody() const;
  // Stable for the collider's life and in registration order; the physics
  // world orders hits and contacts by it. 0 until the collider first becomes
  // active and enabled.
  std::uint32_t ColliderId() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider() = default;
  // A copy takes the settings, not the registration.
  Collider(const Collider& other);

  // The shape with the given world (lossy) scale applied.
  virtual ShapeGeometry WorldGeometry(const Vector3& lossyScale) const = 0;
  // Settings changed: queries sync before they run, and the next sync reads
  // this collider afresh.
  void MarkChanged();

 private:
  friend class PhysicsWorld;

  void Unregister();

  ColliderProxy* proxy_ = nullptr;
  // Counts setting changes, for the sync's check that nothing changed.
  std::uint32_t settingsVersion_ = 0;
};

}  // namespace engine

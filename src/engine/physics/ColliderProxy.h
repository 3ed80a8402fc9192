#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/TransformWatch.h"

class btCollisionObject;

namespace engine {

class Collider;
struct BodyProxy;
class PhysicsWorld;

// What the physics world keeps for one registered collider: its stable id, its
// Bullet shape and object, the body it belongs to and its last synced placement.
// It watches its collider's transform, so a sync looks at it only after a change.
struct ColliderProxy : TransformWatch {
  ColliderProxy(PhysicsWorld& ownerWorld, Collider& ownerCollider, std::uint32_t colliderId);
  ~ColliderProxy() override;

  PhysicsWorld* world;
  Collider* owner;
  std::uint32_t id;

  // Made at the first sync, with the geometry of that moment.
  std::unique_ptr<ColliderShape> shape;
  // Its own Bullet object when it is not a solid part of a rigid body: static
  // colliders and every trigger.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;

  // Enabled on an active object at the last sync.
  bool live = false;
  // In the world's list of proxies that syncs look at: from its collider's
  // enable step until a sync has taken it out of play.
  bool awake = false;
  // Counts the times the collider was switched off, so that contacts from
  // before a switch-off are not continued after it.
  std::uint32_t disables = 0;
  // The nearest rigid body up the hierarchy; a solid collider is a child shape
  // of its compound, at childIndex.
  BodyProxy* body = nullptr;
  int childIndex = -1;
  // The transforms from the collider up to the root, and the world's body
  // count of changes, at the last owner search: while both hold, the owner holds.
  std::uintptr_t chainKey = 0;
  std::uint64_t chainBodiesVersion = 0;
  int layer = 0;
  bool trigger = false;
  // The collider's transform stamp and settings count at the last full read:
  // while both hold, with the layer and the owner, a sync has nothing to do.
  std::uint64_t readStamp = 0;
  std::uint32_t readSettings = 0;
  // The transform's lossy scale at that read.
  Vector3 readScale;
  // Current as the step began writing its body's transform: what a read takes
  // from below the body does not change with it, so the new stamp is taken
  // in place of a read.
  bool followsStep = false;

  // World placement of the shape (its centre applied) for queries and contacts.
  Vector3 worldPosition;
  Quaternion worldRotation;
  // Placement relative to the owning body, when there is one, and the body's
  // pose version it was last placed at.
  Vector3 relativePosition;
  Quaternion relativeRotation;
  bool relativeChanged = true;
  std::uint64_t placedAtPoseVersion = 0;
  bool placed = false;
  // The shape changed size since Bullet last saw its bounds.
  bool resized = false;

 protected:
  void OnTransformChanged() override;
};

}  // namespace engine

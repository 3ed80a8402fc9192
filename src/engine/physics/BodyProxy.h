#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/TransformWatch.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Rigidbody;
struct ColliderProxy;
class PhysicsWorld;

// What the physics world keeps for one registered rigid body: the Bullet body
// with a compound of its solid colliders, and the state one step carries over.
// It watches its body's transform, so a sync looks at it only after a change.
struct BodyProxy : TransformWatch {
  BodyProxy(PhysicsWorld& ownerWorld, Rigidbody& ownerBody, std::uint32_t bodyId);
  ~BodyProxy() override;

  PhysicsWorld* world;
  Rigidbody* owner;
  std::uint32_t id;

  // Several solid colliders go into the compound; a single one is the body's
  // shape itself, and the body's frame sits at that collider's centre (its
  // placement relative to the object is the shape offset). Bullet's pairs
  // with compounds allocate, so the common single case avoids them.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool singleShape = false;
  Vector3 offsetPosition;
  Quaternion offsetRotation;
  // The offset as Bullet transforms, both ways, made when it changes rather
  // than at every placement that needs one.
  btTransform offset = btTransform::getIdentity();
  btTransform offsetInverse = btTransform::getIdentity();
  bool inWorld = false;
  bool live = false;
  // In the world's list of bodies that syncs and steps look at: from the
  // body's enable step until a sync has taken it out of play.
  bool awake = false;
  // Solid colliders in compound order (by collider id).
  std::vector<ColliderProxy*> solids;
  // Every collider this body carries (solid or not), in no order: they are
  // looked at again when the body's pose or liveness changes.
  std::vector<ColliderProxy*> riders;
  // Counts the changes of the Bullet body's placement, so the triggers it
  // carries move only when it did.
  std::uint64_t poseVersion = 1;
  bool compoundDirty = true;
  bool massDirty = true;
  // The children's layers changed: Bullet must look for the body's pairs anew.
  bool needsReAdd = false;
  bool kinematicInBullet = false;
  RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;
  bool constraintsApplied = false;

  // The transform values written after the last step; anything else found
  // there at the next sync is a teleport.
  Vector3 syncedPosition;
  Quaternion syncedRotation;
  bool synced = false;
  // The transform's stamp when those were taken: while it holds, the
  // transform was not written.
  std::uint64_t syncedStamp = 0;
  // The pose version the solid colliders' world placements were taken at.
  std::uint64_t followedPoseVersion = 0;
  // The broadphase proxy and pose version that Bullet's bounds of the body
  // were last worked out for: a kinematic body that has not moved since, in
  // the same proxy, keeps them at the start of a step.
  int boundsProxyId = 0;
  std::uint64_t boundsPoseVersion = 0;

  // Placement and velocity as the step began (after forces), for constraints,
  // fast-motion sweeps and contact reports.
  Vector3 stepStartPosition;
  Quaternion stepStartRotation;
  Vector3 stepVelocity;
  bool movedThisStep = false;
  // Smallest inscribed radius over the solid colliders; 0 without any.
  float sweepRadius = 0.0f;

 protected:
  void OnTransformChanged() override;
};

}  // namespace engine

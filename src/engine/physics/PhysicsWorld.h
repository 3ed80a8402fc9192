#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/IdBits.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerOverlapAlgorithm.h"

namespace engine {

class Collider;
class Rigidbody;
class PhysicsDispatcher;
class PhysicsModule;
class PairFilter;
class SplitBroadphase;
class Transform;

// The Bullet world behind Physics: it registers colliders and bodies, brings
// Bullet in line with the scene before each step and query, runs the step with
// our own force, damping and constraint rules, and reports the contacts. One
// lives at a time; tests replace it with a fresh one.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world, made on first use.
  static PhysicsWorld& Get();
  // The world if one exists (for destructors that must not make one).
  static PhysicsWorld* Existing();
  static void Destroy();

  ColliderProxy* Register(Collider& collider);
  void Unregister(ColliderProxy* proxy);
  BodyProxy* Register(Rigidbody& body);
  void Unregister(BodyProxy* proxy);
  // From an enable step: the proxy takes part in syncs and steps again.
  // Switched-off proxies drop out at the next sync, so thousands of pooled
  // objects waiting inactive cost the frame nothing.
  void Wake(ColliderProxy& proxy);
  void Wake(BodyProxy& proxy);
  // Something the queries see changed: they sync before they run next.
  void MarkDirty() { dirty_ = true; }
  // Something a sync reads for the proxy changed (its transform, its
  // settings, its layer, its liveness): the next sync looks at it. A sync
  // looks at no other proxy, so every such change must come through here.
  void ColliderChanged(ColliderProxy& proxy) { collidersToSync_.Add(proxy.id); }
  void BodyChanged(BodyProxy& proxy) { bodiesToSync_.Add(proxy.id); }
  // After every sync, a pass over every proxy fails loudly if it finds one
  // whose change was not reported. On in debug builds, and in any build run
  // with SEAFEAST_SYNC_CHECK=1.
  static bool ChecksSyncs();
  // Makes sure the runtime calls the world at every fixed step (the runtime
  // forgets its modules when tests reset it).
  void AttachToRuntime();

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity) { gravity_ = gravity; }
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool LayersCollide(int layer1, int layer2) const {
    return (collisionMatrix_[static_cast<std::size_t>(layer1)] >> layer2 & 1u) != 0;
  }

  void Step(float dt);
  void SyncTransforms();
  void SyncIfDirty();

  // What the syncs and steps did, for tests that check that an object that
  // did not change costs a sync nothing.
  struct SyncCounts {
    // Colliders read afresh from their transform and settings.
    std::uint64_t colliderReads = 0;
    // Bodies whose transform was read because it had been written.
    std::uint64_t bodyReads = 0;
    // Bounds handed to Bullet's broadphase.
    std::uint64_t boundsUpdates = 0;
    // Ray and sphere casts that looked only at the objects of their mask's
    // layers instead of walking Bullet's tree.
    std::uint64_t listedCasts = 0;
    // Kinematic bodies that had not moved since their bounds were worked
    // out, whose bounds a step kept.
    std::uint64_t keptBounds = 0;
  };
  const SyncCounts& Counts() const { return counts_; }
  // Bullet's dispatcher, for tests of how it treats pairs.
  PhysicsDispatcher& Dispatcher() { return *dispatcher_; }
  // The broadphase, for tests of how it splits its proxies.
  SplitBroadphase& Broadphase() { return *broadphase_; }

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit& hit);
  int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, std::span<RaycastHit> results);
  int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                    std::span<RaycastHit> results);
  int OverlapSphere(const Vector3& center, float radius, int layerMask,
                    QueryTriggerInteraction triggers, std::span<Collider*> results);
  int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                 int layerMask, QueryTriggerInteraction triggers, std::span<Collider*> results);

  // The group and mask bits of a broadphase proxy: a collider's group is its
  // layer's bit and its mask the layer's row of the matrix; a body's are
  // those of its solid colliders together.
  struct FilterBits {
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
  };
  // The bits Bullet holds for the proxy the collider lives in (its own
  // object's or its body's); none while it is not in the broadphase.
  std::optional<FilterBits> BroadphaseBitsOf(const Collider& collider) const;
  // The Bullet object the collider lives in (its own or its body's), for
  // tests; null while it is not in the broadphase.
  const btCollisionObject* ObjectOf(const Collider& collider) const;

  // Pair rules, for the dispatcher, the broadphase filter and the contact tracker.
  bool ObjectsMayCollide(const btCollisionObject& a, const btCollisionObject& b) const;
  bool CollidersMayTouch(const ColliderProxy& a, const ColliderProxy& b) const;
  // The part of the rules that holds while layers and owners hold, for
  // Bullet's pair cache (objects are re-added when those change).
  bool BroadphaseMayPair(const btCollisionObject& a, const btCollisionObject& b) const;
  // Bullet's bounds of an active object as a step begins: worked out afresh
  // unless it is a kinematic body that has not moved since they last were.
  void StepBounds(btCollisionObject& object);
  // Bullet already has contact points between the two.
  bool AlreadyTouching(const btCollisionObject& a, const btCollisionObject& b) const;
  // The collider behind a Bullet object, with the child index of a compound.
  ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex) const;
  BodyProxy* BodyOf(const btCollisionObject* object) const;
  // The velocity a collider's body had as the step began; zero for static ones.
  Vector3 StepVelocityOf(const ColliderProxy& collider) const;

 private:
  struct QueryHit {
    float distance;
    std::uint32_t id;
    RaycastHit hit;
  };

  // Sync steps, in the order they run; each runs for the proxies that
  // reported a change.
  // Whether the body went out of play.
  bool SyncBodyLiveness(BodyProxy& proxy);
  void SyncCollider(ColliderProxy& proxy);
  // A sync would find nothing to read: the transform's stamp, the settings,
  // the layer and the owner are those of the last read.
  bool ColliderCurrent(const ColliderProxy& proxy, const Transform& transform) const;
  // Only the placement of the collider's own transform changed, and that
  // transform is its body's: what a read takes (shape, placement in the
  // body, role) depends on the scale, not on where the body stands.
  bool OnlyItsBodyMoved(const ColliderProxy& proxy, const Transform& transform) const;
  void SyncBody(BodyProxy& proxy);
  // With always, Bullet's bounds are refreshed even when nothing moved.
  void PlaceStandalone(ColliderProxy& proxy, bool always = false);
  void AttachSolid(ColliderProxy& proxy, BodyProxy& body);
  void DetachSolid(ColliderProxy& proxy);
  void AddStandalone(ColliderProxy& proxy);
  void RemoveStandalone(ColliderProxy& proxy);
  void RebuildCompound(BodyProxy& proxy);
  void ReAdd(BodyProxy& proxy);
  // Every awake collider, for changes that concern them all (a body added or
  // removed, the layer matrix).
  void AllCollidersChanged();
  // The colliders the body carries, for a change of its pose or liveness.
  void RidersChanged(BodyProxy& proxy, bool alsoSync);
  // Which body carries the collider, keeping the bodies' rider lists.
  static void SetCarrier(ColliderProxy& proxy, BodyProxy* body);
  // The check described at ChecksSyncs: what a sync would still find to do.
  void CheckNothingMissed();
  bool ColliderNeedsSync(const ColliderProxy& proxy) const;
  bool BodyNeedsSync(const BodyProxy& proxy) const;
  static bool NeedsPlacing(const ColliderProxy& proxy);
  // The object's pose from the body's, and the way back.
  static btTransform ObjectPose(const BodyProxy& proxy);
  static void SetBodyOffset(BodyProxy& proxy, const Vector3& position, const Quaternion& rotation);
  static btTransform BodyPose(const BodyProxy& proxy, const btTransform& objectPose);
  // Places the Bullet body; keepPrevious leaves Bullet's previous placement
  // alone so that a kinematic body gets the velocity of the move.
  void SetBodyPose(BodyProxy& proxy, const btTransform& pose, bool keepPrevious = false);
  // A child shape's placement in the body's frame.
  static btTransform ChildInBody(const BodyProxy& proxy, std::size_t index);
  FilterBits StandaloneBits(const ColliderProxy& proxy) const;
  FilterBits BodyBits(const BodyProxy& proxy) const;
  void AddBodyToWorld(BodyProxy& proxy);
  void RemoveBodyFromWorld(BodyProxy& proxy);
  // Every object in Bullet's broadphase is listed under each layer bit of its
  // group while the layer has few (areas, walls), so casts whose mask names
  // only such layers test those objects alone instead of walking the tree.
  void ListObject(btCollisionObject& object);
  void UnlistObject(btCollisionObject& object);
  // All the mask's layers together hold few enough objects, and their lists
  // are whole (a layer that outgrew its list is listed again here).
  bool LayersListed(std::uint32_t layers);
  void RelistLayer(int layer);
  void UpdateMass(BodyProxy& proxy);
  void ApplyBodyFlags(BodyProxy& proxy);
  void UpdateBounds(btCollisionObject& object);
  // The body's bounds in Bullet are those of its present pose and proxy.
  static void NoteBounds(BodyProxy& proxy);
  BodyProxy* FindOwner(ColliderProxy& proxy);

  // The step.
  void PrepareBodies(float dt);
  void FinishBodies(float dt);
  void SweepFastBody(BodyProxy& proxy, btTransform& end, btVector3& velocity);
  void FollowBody(BodyProxy& proxy);

  // Queries.
  template <class Visit>
  void VisitCandidates(const btVector3& aabbMin, const btVector3& aabbMax, int layerMask,
                       Visit&& visit);
  template <class Visit>
  void VisitRayCandidates(const btVector3& from, const btVector3& to, const btVector3& expand,
                          int layerMask, Visit&& visit);
  bool Accepts(const ColliderProxy& proxy, int layerMask, QueryTriggerInteraction triggers) const;
  int WriteHits(std::span<RaycastHit> results);
  void FillHit(const ColliderProxy& proxy, RaycastHit& hit) const;

  Vector3 gravity_;
  std::array<std::uint32_t, 32> collisionMatrix_;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<PhysicsDispatcher> dispatcher_;
  std::unique_ptr<TriggerOverlapAlgorithm::Installer> triggerOverlap_;
  std::unique_ptr<SplitBroadphase> broadphase_;
  std::unique_ptr<PairFilter> pairFilter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  // Both in id order, which is registration order.
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  // The awake ones of each, also in id order.
  std::vector<ColliderProxy*> awakeColliders_;
  std::vector<BodyProxy*> awakeBodies_;
  // Each registered proxy at its id (null once gone).
  std::vector<ColliderProxy*> colliderById_;
  std::vector<BodyProxy*> bodyById_;
  // The proxies that reported a change since a sync last looked at them:
  // colliders to read, bodies to read, and the colliders with objects of
  // their own to place in Bullet (those a read found changed, and those
  // carried by a body whose pose moved).
  IdBits collidersToSync_;
  IdBits collidersToPlace_;
  IdBits bodiesToSync_;
  std::uint32_t nextColliderId_ = 1;
  std::uint32_t nextBodyId_ = 1;

  ContactTracker contacts_;
  std::unique_ptr<PhysicsModule> module_;

  // Queries sync first when something changed or the frame moved on to
  // another phase since the last sync.
  bool dirty_ = true;
  bool stepping_ = false;
  std::uint64_t syncedFrame_ = ~0ull;
  std::uint64_t syncedStep_ = ~0ull;
  bool syncedInFixedStep_ = false;

  std::vector<QueryHit> queryHits_;
  std::vector<ColliderProxy*> queryOverlaps_;
  mutable btAlignedObjectArray<btPersistentManifold*> manifoldScratch_;
  std::uint64_t bodiesVersion_ = 1;
  // The bodies' count of changes the awake colliders were last all marked at.
  std::uint64_t sweptBodiesVersion_ = 1;
  SyncCounts counts_;

  static constexpr int kLayerListRoom = 32;
  struct LayerObjects {
    std::array<btCollisionObject*, kLayerListRoom> objects{};
    // Objects in the broadphase with the layer's bit, listed or not.
    int count = 0;
    // The first count entries of objects are all of them.
    bool listed = true;
  };
  std::array<LayerObjects, 32> layerObjects_{};
};

}  // namespace engine

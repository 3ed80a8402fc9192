#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/PhysicsDynamicsWorld.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsSolver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SplitBroadphase.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
// Friction of every collider; Bullet multiplies the two sides' values.
constexpr float kFriction = 0.6f;
// Pooled manifolds and pair algorithms, so the narrow phase never falls back
// to the heap: the busiest stage keeps under 200 pairs touching at once, a
// stage with ten times its fish about 1,100. Each slot costs about 1.1 KB
// whether used or not, so the pool is sized to that with room to spare.
constexpr int kPoolSize = 2048;
constexpr std::size_t kReservedQueryHits = 1024;
// Collision objects in the world at once and overlapping pairs, at their
// working size from the start: Bullet grows its arrays by doubling, and each
// new high in play would be a fresh heap block.
constexpr int kObjectRoom = 4096;
constexpr int kPairRoom = 8192;
constexpr std::size_t kSolidsRoom = 4;

std::unique_ptr<PhysicsWorld>& Instance() {
  static std::unique_ptr<PhysicsWorld> instance;
  return instance;
}

// Room for the broadphase proxies and tree nodes of that many more objects.
// Shapes and compounds take blocks of the proxies' size too, so registering
// colliders eats into a reserve made once; topping it up after each keeps the
// room for play.
void KeepBroadphaseRoom() {
  BulletMemory::Reserve(SplitBroadphase::ProxyBytes(), static_cast<std::size_t>(kObjectRoom));
  BulletMemory::Reserve(sizeof(btDbvtNode), 2 * static_cast<std::size_t>(kObjectRoom));
}

bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameBits(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

Transform* TransformOf(const Component& component) {
  GameObject* object = component.GetGameObject();
  return object ? object->GetTransform() : nullptr;
}

// One collider's object is the other's, or an ancestor of it.
bool SameLine(const Transform* a, const Transform* b) {
  for (const Transform* t = a; t; t = t->Parent()) {
    if (t == b) return true;
  }
  for (const Transform* t = b->Parent(); t; t = t->Parent()) {
    if (t == a) return true;
  }
  return false;
}

bool IsDynamic(const BodyProxy* body) { return body && !body->owner->IsKinematic(); }

float ShapeVolume(const ShapeGeometry& g) {
  constexpr float kBall = 4.0f / 3.0f * Mathf::PI;
  switch (g.kind) {
    case ShapeKind::Sphere: return kBall * g.size.x * g.size.x * g.size.x;
    case ShapeKind::Box: return 8.0f * g.size.x * g.size.y * g.size.z;
    case ShapeKind::Capsule:
      return kBall * g.size.x * g.size.x * g.size.x +
             Mathf::PI * g.size.x * g.size.x * 2.0f * g.size.y;
  }
  return 0.0f;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : gravity_(Physics::kDefaultGravity) {
  collisionMatrix_.fill(~0u);
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
  // A broadphase proxy per object, and a leaf and an inner tree node per proxy.
  KeepBroadphaseRoom();
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher_ = std::make_unique<PhysicsDispatcher>(configuration_.get(), *this);
  triggerOverlap_ = std::make_unique<TriggerOverlapAlgorithm::Installer>(*dispatcher_, *configuration_);
  broadphase_ = std::make_unique<SplitBroadphase>();
  // Stretching a moved proxy's box along its motion lets objects that move
  // every step go several steps between re-insertions into the tree.
  broadphase_->SetVelocityPrediction(1.0f);
  broadphase_->SetApartGroups(SplitBroadphase::LargestApartSet(collisionMatrix_));
  broadphase_->Pairs().Reserve(kPairRoom);
  pairFilter_ = std::make_unique<PairFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  solver_ = std::make_unique<PhysicsSolver>();
  world_ = std::make_unique<PhysicsDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                  configuration_.get(), *this);
  // Gravity, damping and forces are applied by our own step rules.
  world_->setGravity(btVector3(0, 0, 0));
  // Static objects get their bounds updated when they move, not every step.
  world_->setForceUpdateAllAabbs(false);
  world_->getCollisionObjectArray().reserve(kObjectRoom);
  dispatcher_->ReserveManifolds(kPoolSize);
  colliderById_.reserve(kObjectRoom);
  bodyById_.reserve(kObjectRoom);
  queryHits_.reserve(kReservedQueryHits);
  queryOverlaps_.reserve(kReservedQueryHits);
  manifoldScratch_.reserve(16);
  module_ = std::make_unique<PhysicsModule>(*this);
  AttachToRuntime();
}

void PhysicsWorld::AttachToRuntime() { Runtime::AddModule(*module_); }

PhysicsWorld::~PhysicsWorld() {
  contacts_.Clear();
  for (auto& body : bodies_) {
    if (body->inWorld) RemoveBodyFromWorld(*body);
    body->inWorld = false;
    body->owner->proxy_ = nullptr;
  }
  for (auto& collider : colliders_) {
    if (collider->objectInWorld) RemoveStandalone(*collider);
    collider->objectInWorld = false;
    collider->owner->proxy_ = nullptr;
  }
  awakeBodies_.clear();
  awakeColliders_.clear();
  bodies_.clear();
  colliders_.clear();
}

PhysicsWorld& PhysicsWorld::Get() {
  auto& instance = Instance();
  if (!instance) {
    BulletMemory::Install();
    static const bool registered = [] {
      StaticResets::Register([] { PhysicsWorld::Destroy(); });
      return true;
    }();
    (void)registered;
    instance = std::make_unique<PhysicsWorld>();
  }
  return *instance;
}

PhysicsWorld* PhysicsWorld::Existing() { return Instance().get(); }

void PhysicsWorld::Destroy() { Instance().reset(); }

ColliderProxy* PhysicsWorld::Register(Collider& collider) {
  auto proxy = std::make_unique<ColliderProxy>(*this, collider, nextColliderId_++);
  // The shape is made with the proxy, not at its first sync: a pooled object
  // enabled once when it is made then wakes in play without allocating.
  if (Transform* t = TransformOf(collider)) {
    proxy->shape = std::make_unique<ColliderShape>(collider.WorldGeometry(t->LossyScale()));
    proxy->Watch(*t);
    KeepBroadphaseRoom();
  }
  collidersToSync_.Grow(nextColliderId_);
  collidersToPlace_.Grow(nextColliderId_);
  colliderById_.resize(nextColliderId_, nullptr);
  colliderById_[proxy->id] = proxy.get();
  ColliderChanged(*proxy);
  colliders_.push_back(std::move(proxy));
  dirty_ = true;
  return colliders_.back().get();
}

namespace {

template <class Proxy>
void InsertById(std::vector<Proxy*>& list, Proxy& proxy) {
  const auto at = std::lower_bound(list.begin(), list.end(), proxy.id,
                                   [](const Proxy* p, std::uint32_t id) { return p->id < id; });
  list.insert(at, &proxy);
}

template <class Proxy>
void EraseById(std::vector<Proxy*>& list, Proxy& proxy) {
  const auto at = std::lower_bound(list.begin(), list.end(), proxy.id,
                                   [](const Proxy* p, std::uint32_t id) { return p->id < id; });
  if (at != list.end() && *at == &proxy) list.erase(at);
}

// Drops the proxies a sync has taken out of play.
template <class Proxy>
void DropAsleep(std::vector<Proxy*>& list) {
  std::erase_if(list, [](Proxy* p) {
    if (p->live) return false;
    p->awake = false;
    return true;
  });
}

template <class Proxy>
void WakeInto(std::vector<Proxy*>& awake, Proxy& proxy) {
  if (proxy.awake) return;
  proxy.awake = true;
  InsertById(awake, proxy);
}

}  // namespace

void PhysicsWorld::Wake(ColliderProxy& proxy) {
  WakeInto(awakeColliders_, proxy);
  ColliderChanged(proxy);
  dirty_ = true;
}

void PhysicsWorld::Wake(BodyProxy& proxy) {
  WakeInto(awakeBodies_, proxy);
  BodyChanged(proxy);
  dirty_ = true;
}

void PhysicsWorld::AllCollidersChanged() {
  for (ColliderProxy* collider : awakeColliders_) ColliderChanged(*collider);
}

void PhysicsWorld::RidersChanged(BodyProxy& b, bool alsoSync) {
  for (ColliderProxy* rider : b.riders) {
    if (alsoSync) collidersToSync_.Add(rider->id);
    if (rider->objectInWorld) collidersToPlace_.Add(rider->id);
  }
}

void PhysicsWorld::SetCarrier(ColliderProxy& p, BodyProxy* body) {
  if (p.body == body) return;
  if (p.body) std::erase(p.body->riders, &p);
  p.body = body;
  if (body) body->riders.push_back(&p);
}

void PhysicsWorld::Unregister(ColliderProxy* proxy) {
  contacts_.Forget(proxy);
  if (proxy->awake) EraseById(awakeColliders_, *proxy);
  if (proxy->childIndex >= 0) DetachSolid(*proxy);
  RemoveStandalone(*proxy);
  if (proxy->body) BodyChanged(*proxy->body);
  SetCarrier(*proxy, nullptr);
  colliderById_[proxy->id] = nullptr;
  collidersToSync_.Remove(proxy->id);
  collidersToPlace_.Remove(proxy->id);
  const auto at = std::lower_bound(
      colliders_.begin(), colliders_.end(), proxy->id,
      [](const std::unique_ptr<ColliderProxy>& p, std::uint32_t id) { return p->id < id; });
  if (at != colliders_.end() && at->get() == proxy) colliders_.erase(at);
  dirty_ = true;
}

BodyProxy* PhysicsWorld::Register(Rigidbody& body) {
  auto proxy = std::make_unique<BodyProxy>(*this, body, nextBodyId_++);
  // Room for a body's usual few colliders, taken now rather than when they
  // first come alive in play.
  proxy->solids.reserve(kSolidsRoom);
  proxy->riders.reserve(kSolidsRoom);
  if (Transform* t = TransformOf(body)) proxy->Watch(*t);
  bodiesToSync_.Grow(nextBodyId_);
  bodyById_.resize(nextBodyId_, nullptr);
  bodyById_[proxy->id] = proxy.get();
  BodyChanged(*proxy);
  proxy->compound = std::make_unique<btCompoundShape>(false, 4);
  btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, proxy->compound.get(),
                                                btVector3(1, 1, 1));
  info.m_friction = kFriction;
  info.m_restitution = 0.0f;
  info.m_linearDamping = 0.0f;
  info.m_angularDamping = 0.0f;
  info.m_linearSleepingThreshold = 0.0f;
  info.m_angularSleepingThreshold = 0.0f;
  proxy->body = std::make_unique<btRigidBody>(info);
  btRigidBody& rigid = *proxy->body;
  rigid.setUserPointer(proxy.get());
  rigid.setUserIndex(kBodyObject);
  // No gyroscopic terms: a spin about any axis keeps its rate.
  rigid.setFlags(BT_DISABLE_WORLD_GRAVITY);
  rigid.setGravity(btVector3(0, 0, 0));
  rigid.forceActivationState(DISABLE_DEACTIVATION);
  KeepBroadphaseRoom();
  bodies_.push_back(std::move(proxy));
  // Every collider's owner search is out of date (the next sync looks at
  // them all once, however many bodies came).
  ++bodiesVersion_;
  dirty_ = true;
  return bodies_.back().get();
}

void PhysicsWorld::Unregister(BodyProxy* proxy) {
  if (proxy->awake) EraseById(awakeBodies_, *proxy);
  if (proxy->inWorld) RemoveBodyFromWorld(*proxy);
  proxy->inWorld = false;
  for (auto& collider : colliders_) {
    if (collider->body != proxy) continue;
    collider->body = nullptr;
    collider->childIndex = -1;
    collider->chainKey = 0;
    // The next sync takes it up afresh, as a static collider or a part of
    // another body.
    collider->live = false;
    ColliderChanged(*collider);
  }
  proxy->solids.clear();
  proxy->riders.clear();
  bodyById_[proxy->id] = nullptr;
  bodiesToSync_.Remove(proxy->id);
  const auto at = std::lower_bound(
      bodies_.begin(), bodies_.end(), proxy->id,
      [](const std::unique_ptr<BodyProxy>& p, std::uint32_t id) { return p->id < id; });
  if (at != bodies_.end() && at->get() == proxy) bodies_.erase(at);
  ++bodiesVersion_;
  dirty_ = true;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  const auto set = [&](int a, int b) {
    if (ignore) {
      collisionMatrix_[static_cast<std::size_t>(a)] &= ~(1u << b);
    } else {
      collisionMatrix_[static_cast<std::size_t>(a)] |= 1u << b;
    }
  };
  const bool before = LayersCollide(layer1, layer2);
  set(layer1, layer2);
  set(layer2, layer1);
  if (before == LayersCollide(layer1, layer2)) return;
  // The layers that now meet none of their own kind share a tree from the
  // re-adds on, so a moved one is tried against the other objects only.
  broadphase_->SetApartGroups(SplitBroadphase::LargestApartSet(collisionMatrix_));
  // Bullet keeps the pairs it has; re-adding every object makes it look again.
  for (auto& collider : colliders_) {
    if (!collider->objectInWorld) continue;
    RemoveStandalone(*collider);
    AddStandalone(*collider);
    ColliderChanged(*collider);
    collidersToPlace_.Add(collider->id);
  }
  for (auto& body : bodies_) {
    if (!body->inWorld) continue;
    body->needsReAdd = true;
    BodyChanged(*body);
  }
  dirty_ = true;
}

// ---------------------------------------------------------------------------
// Pair rules

bool PhysicsWorld::CollidersMayTouch(const ColliderProxy& a, const ColliderProxy& b) const {
  if (!a.live || !b.live) return false;
  if (a.body && a.body == b.body) return false;
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (a.body && !a.body->owner->DetectCollisions()) return false;
  if (b.body && !b.body->owner->DetectCollisions()) return false;
  // Two solids need a dynamic body between them; a trigger meets anything.
  if (!a.trigger && !b.trigger && !IsDynamic(a.body) && !IsDynamic(b.body)) return false;
  const Transform* ta = TransformOf(*a.owner);
  const Transform* tb = TransformOf(*b.owner);
  return ta && tb && !SameLine(ta, tb);
}

ColliderProxy* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObject) {
    return static_cast<ColliderProxy*>(object->getUserPointer());
  }
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
  const int count = static_cast<int>(body->solids.size());
  if (childIndex >= 0 && childIndex < count)
    return body->solids[static_cast<std::size_t>(childIndex)];
  return count == 1 ? body->solids.front() : nullptr;
}

BodyProxy* PhysicsWorld::BodyOf(const btCollisionObject* object) const {
  if (!object || object->getUserIndex() != kBodyObject) return nullptr;
  return static_cast<BodyProxy*>(object->getUserPointer());
}

bool PhysicsWorld::ObjectsMayCollide(const btCollisionObject& a, const btCollisionObject& b) const {
  const BodyProxy* bodyA = BodyOf(&a);
  const BodyProxy* bodyB = BodyOf(&b);
  if (!bodyA && !bodyB) {
    const ColliderProxy* ca = ColliderOf(&a, -1);
    const ColliderProxy* cb = ColliderOf(&b, -1);
    return ca && cb && CollidersMayTouch(*ca, *cb);
  }
  if (bodyA && bodyB) {
    for (const ColliderProxy* ca : bodyA->solids) {
      for (const ColliderProxy* cb : bodyB->solids) {
        if (CollidersMayTouch(*ca, *cb)) return true;
      }
    }
    return false;
  }
  const BodyProxy* body = bodyA ? bodyA : bodyB;
  const ColliderProxy* single = ColliderOf(bodyA ? &b : &a, -1);
  if (!single) return false;
  for (const ColliderProxy* child : body->solids) {
    if (CollidersMayTouch(*child, *single)) return true;
  }
  return false;
}

bool PhysicsWorld::BroadphaseMayPair(const btCollisionObject& a, const btCollisionObject& b) const {
  const BodyProxy* bodyA = BodyOf(&a);
  const BodyProxy* bodyB = BodyOf(&b);
  const auto pairs = [this](const ColliderProxy& x, const ColliderProxy& y) {
    return !(x.body && x.body == y.body) && LayersCollide(x.layer, y.layer);
  };
  if (!bodyA && !bodyB) {
    const ColliderProxy* ca = ColliderOf(&a, -1);
    const ColliderProxy* cb = ColliderOf(&b, -1);
    return ca && cb && pairs(*ca, *cb);
  }
  if (bodyA && bodyB) {
    for (const ColliderProxy* ca : bodyA->solids) {
      for (const ColliderProxy* cb : bodyB->solids) {
        if (pairs(*ca, *cb)) return true;
      }
    }
    return false;
  }
  const BodyProxy* body = bodyA ? bodyA : bodyB;
  const ColliderProxy* single = ColliderOf(bodyA ? &b : &a, -1);
  if (!single) return false;
  for (const ColliderProxy* child : body->solids) {
    if (pairs(*child, *single)) return true;
  }
  return false;
}

bool PhysicsWorld::AlreadyTouching(const btCollisionObject& a, const btCollisionObject& b) const {
  // Bullet's look-up takes mutable handles but only reads them.
  btBroadphasePair* pair = broadphase_->getOverlappingPairCache()->findPair(
      const_cast<btBroadphaseProxy*>(a.getBroadphaseHandle()),
      const_cast<btBroadphaseProxy*>(b.getBroadphaseHandle()));
  if (!pair || !pair->m_algorithm) return false;
  manifoldScratch_.resize(0);
  pair->m_algorithm->getAllContactManifolds(manifoldScratch_);
  for (int i = 0; i < manifoldScratch_.size(); ++i) {
    if (manifoldScratch_[i]->getNumContacts() > 0) return true;
  }
  return false;
}

Vector3 PhysicsWorld::StepVelocityOf(const ColliderProxy& collider) const {
  return collider.body ? collider.body->stepVelocity : Vector3();
}

// ---------------------------------------------------------------------------
// Sync

void PhysicsWorld::SyncIfDirty() {
  if (dirty_ || syncedFrame_ != Time::FrameCount() || syncedStep_ != Runtime::FixedStepCount() ||
      syncedInFixedStep_ != Time::InFixedStep()) {
    SyncTransforms();
  }
}

void PhysicsWorld::SyncTransforms() {
  // The steps of a pass over every awake proxy, in its order, for the
  // proxies that reported a change; the others would find nothing to do.
  if (sweptBodiesVersion_ != bodiesVersion_) {
    AllCollidersChanged();
    sweptBodiesVersion_ = bodiesVersion_;
  }
  bool bodiesLeft = false;
  bodiesToSync_.ForEach([&](std::uint32_t id) {
    BodyProxy* body = bodyById_[id];
    if (body && body->awake && SyncBodyLiveness(*body)) bodiesLeft = true;
  });
  if (bodiesLeft) DropAsleep(awakeBodies_);
  bool collidersLeft = false;
  collidersToSync_.TakeEach([&](std::uint32_t id) {
    ColliderProxy* collider = colliderById_[id];
    if (!collider || !collider->awake) return;
    SyncCollider(*collider);
    if (!collider->live) collidersLeft = true;
  });
  if (collidersLeft) DropAsleep(awakeColliders_);
  bodiesToSync_.TakeEach([&](std::uint32_t id) {
    BodyProxy* body = bodyById_[id];
    if (!body || !body->awake) return;
    SyncBody(*body);
    // What the body's own sync moved is seen to already.
    bodiesToSync_.Remove(id);
  });
  collidersToPlace_.TakeEach([&](std::uint32_t id) {
    ColliderProxy* collider = colliderById_[id];
    if (collider && collider->awake && collider->objectInWorld) PlaceStandalone(*collider);
  });
  if (ChecksSyncs()) CheckNothingMissed();
  dirty_ = false;
  syncedFrame_ = Time::FrameCount();
  syncedStep_ = Runtime::FixedStepCount();
  syncedInFixedStep_ = Time::InFixedStep();
}

bool PhysicsWorld::ChecksSyncs() {
#ifndef NDEBUG
  static const bool on = true;
#else
  static const bool on = [] {
    const char* value = std::getenv("SEAFEAST_SYNC_CHECK");
    return value != nullptr && value[0] == '1';
  }();
#endif
  return on;
}

bool PhysicsWorld::ColliderNeedsSync(const ColliderProxy& p) const {
  const Collider& collider = *p.owner;
  const Transform* t = TransformOf(collider);
  if (!p.live) return true;
  if (!collider.IsActiveAndEnabled() || !t) return true;
  return TransformWatch::PeekStamp(*t) != p.readStamp || collider.settingsVersion_ != p.readSettings ||
         collider.GetGameObject()->Layer() != p.layer || p.chainBodiesVersion != bodiesVersion_ ||
         (p.body && !p.body->live);
}

bool PhysicsWorld::BodyNeedsSync(const BodyProxy& b) const {
  const Rigidbody& owner = *b.owner;
  const Transform* t = TransformOf(owner);
  if (!b.live || !owner.IsActiveAndEnabled() || !t) return true;
  if (b.compoundDirty || !b.synced || TransformWatch::PeekStamp(*t) != b.syncedStamp) return true;
  if (b.singleShape && !b.solids.empty()) {
    const ColliderProxy& only = *b.solids.front();
    if (!SameBits(only.relativePosition, b.offsetPosition) ||
        !SameBits(only.relativeRotation, b.offsetRotation) || only.resized)
      return true;
  } else {
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
      const ColliderProxy& child = *b.solids[i];
      if (child.resized || !(b.compound->getChildTransform(static_cast<int>(i)) ==
                             ToBt(child.relativePosition, child.relativeRotation)))
        return true;
    }
  }
  if (owner.IsKinematic() != b.kinematicInBullet || !b.constraintsApplied ||
      owner.Constraints() != b.appliedConstraints)
    return true;
  const bool wantsWorld = !b.solids.empty() || !owner.IsKinematic();
  return b.massDirty || wantsWorld != b.inWorld || b.needsReAdd || b.followedPoseVersion != b.poseVersion;
}

bool PhysicsWorld::NeedsPlacing(const ColliderProxy& p) {
  if (!p.objectInWorld) return false;
  if (!p.placed || p.resized) return true;
  return p.body && (p.relativeChanged || p.placedAtPoseVersion != p.body->poseVersion);
}

void PhysicsWorld::CheckNothingMissed() {
  // A change that reached no proxy leaves work a pass over them all would
  // still find; failing at once names the object it was missed on.
  const auto fail = [](const Component& component, const char* what) {
    const GameObject* object = component.GetGameObject();
    Log::Error(std::string("Physics sync missed a change: ") + what + " of '" +
               (object ? object->Name() : "?") + "'");
    std::abort();
  };
  for (const BodyProxy* body : awakeBodies_) {
    if (BodyNeedsSync(*body)) fail(*body->owner, "body");
  }
  for (const ColliderProxy* collider : awakeColliders_) {
    if (ColliderNeedsSync(*collider)) fail(*collider->owner, "collider");
    if (NeedsPlacing(*collider)) fail(*collider->owner, "placement");
  }
}

bool PhysicsWorld::SyncBodyLiveness(BodyProxy& b) {
  const bool live = b.owner->IsActiveAndEnabled() && TransformOf(*b.owner);
  // Its colliders' owner searches and placements depend on it.
  if (live != b.live) RidersChanged(b, true);
  if (live && !b.live) {
    const Transform* t = TransformOf(*b.owner);
    SetBodyPose(b, BodyPose(b, ToBt(t->Position(), t->Rotation().Normalized())));
    b.syncedPosition = t->Position();
    b.syncedRotation = t->Rotation();
    b.syncedStamp = t->ChangeStamp();
    b.synced = true;
  } else if (!live && b.inWorld) {
    RemoveBodyFromWorld(b);
    b.inWorld = false;
  }
  b.live = live;
  return !live;
}

BodyProxy* PhysicsWorld::FindOwner(ColliderProxy& proxy) {
  const Transform* start = TransformOf(*proxy.owner);
  std::uintptr_t key = 0;
  for (const Transform* t = start; t; t = t->Parent()) {
    key = key * 1000003u ^ reinterpret_cast<std::uintptr_t>(t);
  }
  key |= 1;
  // A body that comes alive above a collider brings the collider alive with
  // it, so only a new chain, a collider just switched on, a body gone or a
  // body added or removed somewhere calls for a new search.
  if (proxy.live && key == proxy.chainKey && proxy.chainBodiesVersion == bodiesVersion_ &&
      (!proxy.body || proxy.body->live)) {
    return proxy.body;
  }
  proxy.chainKey = key;
  proxy.chainBodiesVersion = bodiesVersion_;
  Rigidbody* rigidbody = proxy.owner->GetComponentInParent<Rigidbody>();
  BodyProxy* body = rigidbody ? rigidbody->proxy_ : nullptr;
  return body && body->live ? body : nullptr;
}

bool PhysicsWorld::ColliderCurrent(const ColliderProxy& p, const Transform& t) const {
  // Nothing it depends on moved: the transform chain (placement, scale,
  // parents), its settings, its layer and the bodies that may own it.
  const Collider& collider = *p.owner;
  return p.live && t.ChangeStamp() == p.readStamp && collider.settingsVersion_ == p.readSettings &&
         collider.GetGameObject()->Layer() == p.layer && p.chainBodiesVersion == bodiesVersion_ &&
         (!p.body || p.body->live);
}

bool PhysicsWorld::OnlyItsBodyMoved(const ColliderProxy& p, const Transform& t) const {
  // The owner search would find the same body: it stands on the collider's
  // own object, and no body came or went since.
  const Collider& collider = *p.owner;
  return p.live && p.body && p.body->live && p.chainBodiesVersion == bodiesVersion_ &&
         collider.settingsVersion_ == p.readSettings && collider.GetGameObject()->Layer() == p.layer &&
         TransformOf(*p.body->owner) == &t && SameBits(t.LossyScale(), p.readScale);
}

void PhysicsWorld::SyncCollider(ColliderProxy& p) {
  Collider& collider = *p.owner;
  Transform* t = TransformOf(collider);
  // The object's transform may have been replaced.
  if (t && p.Watched() != t) p.Watch(*t);
  if (!collider.IsActiveAndEnabled() || !t) {
    if (p.live) {
      if (p.childIndex >= 0) DetachSolid(p);
      RemoveStandalone(p);
      if (p.body) BodyChanged(*p.body);
      SetCarrier(p, nullptr);
      p.chainKey = 0;
      p.placed = false;
    }
    p.live = false;
    return;
  }
  if (ColliderCurrent(p, *t)) return;
  if (OnlyItsBodyMoved(p, *t)) {
    p.readStamp = t->ChangeStamp();
    return;
  }
  ++counts_.colliderReads;
  // What the read finds (shape, placement in the body, role) is the body's
  // to take up, the body it leaves's too.
  if (p.body) BodyChanged(*p.body);
  const std::uint64_t stamp = t->ChangeStamp();
  const int layer = collider.GetGameObject()->Layer();
  p.readStamp = stamp;
  p.readSettings = collider.settingsVersion_;
  BodyProxy* owner = FindOwner(p);
  const bool trigger = collider.IsTrigger();

  p.readScale = t->LossyScale();
  const ShapeGeometry geometry = collider.WorldGeometry(p.readScale);
  if (!p.shape) {
    p.shape = std::make_unique<ColliderShape>(geometry);
  } else if (p.shape->Resize(geometry)) {
    p.resized = true;
    if (p.childIndex >= 0 && p.body) p.body->massDirty = true;
  }

  // Placement: relative to the owning body through the local transforms (so
  // it stays exact while only the body moves), or in the world.
  if (owner) {
    const Transform* bodyTransform = TransformOf(*owner->owner);
    Vector3 position = collider.Center();
    Quaternion rotation = Quaternion::Identity();
    for (const Transform* x = t; x && x != bodyTransform; x = x->Parent()) {
      position =
          x->LocalPosition() + x->LocalRotation() * Vector3::Scale(x->LocalScale(), position);
      rotation = x->LocalRotation() * rotation;
    }
    position = Vector3::Scale(bodyTransform->LossyScale(), position);
    rotation = rotation.Normalized();
    if (!SameBits(position, p.relativePosition) || !SameBits(rotation, p.relativeRotation)) {
      p.relativePosition = position;
      p.relativeRotation = rotation;
      p.relativeChanged = true;
    }
  } else {
    const Vector3 position = t->TransformPoint(collider.Center());
    const Quaternion rotation = t->Rotation().Normalized();
    if (!p.placed || !SameBits(position, p.worldPosition) || !SameBits(rotation, p.worldRotation)) {
      p.worldPosition = position;
      p.worldRotation = rotation;
      p.placed = false;
    }
  }

  const bool solidChild = owner && !trigger;
  const bool roleChanged =
      !p.live || owner != p.body || trigger != p.trigger || solidChild != (p.childIndex >= 0);
  const bool layerChanged = layer != p.layer;
  p.layer = layer;
  p.live = true;
  if (roleChanged) {
    if (p.childIndex >= 0) DetachSolid(p);
    RemoveStandalone(p);
    SetCarrier(p, owner);
    p.trigger = trigger;
    p.placed = false;
    if (solidChild) {
      AttachSolid(p, *owner);
    } else {
      AddStandalone(p);
    }
  } else if (layerChanged) {
    if (p.objectInWorld) {
      RemoveStandalone(p);
      AddStandalone(p);
    } else if (p.body) {
      p.body->needsReAdd = true;
    }
  }
  if (p.body) BodyChanged(*p.body);
  if (p.objectInWorld) collidersToPlace_.Add(p.id);
}

void PhysicsWorld::AttachSolid(ColliderProxy& proxy, BodyProxy& body) {
  InsertById(body.solids, proxy);
  SetCarrier(proxy, &body);
  body.compoundDirty = true;
  BodyChanged(body);
}

void PhysicsWorld::DetachSolid(ColliderProxy& proxy) {
  BodyProxy* body = proxy.body;
  proxy.childIndex = -1;
  if (!body) return;
  auto& solids = body->solids;
  solids.erase(std::remove(solids.begin(), solids.end(), &proxy), solids.end());
  // At once: the compound must not keep a shape that may be freed next.
  RebuildCompound(*body);
  if (body->inWorld) UpdateBounds(*body->body);
}

void PhysicsWorld::AddStandalone(ColliderProxy& p) {
  if (p.objectInWorld || !p.shape) return;
  if (!p.object) {
    p.object = std::make_unique<btCollisionObject>();
    p.object->setUserPointer(&p);
    p.object->setUserIndex(kColliderObject);
    p.object->setFriction(kFriction);
    p.object->setRestitution(0.0f);
  }
  btCollisionObject& object = *p.object;
  object.setCollisionShape(p.shape->Get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  if (p.body) {
    object.setWorldTransform(ObjectPose(*p.body) * ToBt(p.relativePosition, p.relativeRotation));
  } else {
    object.setWorldTransform(ToBt(p.worldPosition, p.worldRotation));
  }
  const FilterBits bits = StandaloneBits(p);
  world_->addCollisionObject(&object, static_cast<int>(bits.group), static_cast<int>(bits.mask));
  ListObject(object);
  // Not active: Bullet leaves its bounds alone until we move it.
  object.forceActivationState(ISLAND_SLEEPING);
  p.objectInWorld = true;
  p.placed = false;
}

void PhysicsWorld::RemoveStandalone(ColliderProxy& p) {
  if (!p.objectInWorld) return;
  UnlistObject(*p.object);
  world_->removeCollisionObject(p.object.get());
  p.objectInWorld = false;
}

void PhysicsWorld::PlaceStandalone(ColliderProxy& p, bool always) {
  if (p.body) {
    const bool same = p.placed && !p.resized && !p.relativeChanged &&
                      p.placedAtPoseVersion == p.body->poseVersion;
    if (same && !always) return;
    if (!same) {
      const btTransform pose = ObjectPose(*p.body) * ToBt(p.relativePosition, p.relativeRotation);
      p.worldPosition = FromBt(pose.getOrigin());
      p.worldRotation = FromBt(pose.getRotation());
      p.object->setWorldTransform(pose);
      p.placedAtPoseVersion = p.body->poseVersion;
      p.relativeChanged = false;
    }
  } else {
    if (p.placed && !p.resized) return;
    p.object->setWorldTransform(ToBt(p.worldPosition, p.worldRotation));
  }
  UpdateBounds(*p.object);
  p.placed = true;
  p.resized = false;
}

void PhysicsWorld::UpdateBounds(btCollisionObject& object) {
  ++counts_.boundsUpdates;
  world_->updateSingleAabb(&object);
  if (BodyProxy* body = BodyOf(&object)) NoteBounds(*body);
}

void PhysicsWorld::SetBodyPose(BodyProxy& b, const btTransform& pose, bool keepPrevious) {
  b.body->setWorldTransform(pose);
  if (!keepPrevious) b.body->setInterpolationWorldTransform(pose);
  ++b.poseVersion;
  // Its solids follow it in its sync, its triggers in their placement.
  BodyChanged(b);
  RidersChanged(b, false);
}

void PhysicsWorld::SetBodyOffset(BodyProxy& b, const Vector3& position, const Quaternion& rotation) {
  b.offsetPosition = position;
  b.offsetRotation = rotation;
  b.offset = ToBt(position, rotation);
  b.offsetInverse = b.offset.inverse();
}

btTransform PhysicsWorld::ObjectPose(const BodyProxy& b) {
  const btTransform& pose = b.body->getWorldTransform();
  if (!b.singleShape) return pose;
  return pose * b.offsetInverse;
}

btTransform PhysicsWorld::BodyPose(const BodyProxy& b, const btTransform& objectPose) {
  if (!b.singleShape) return objectPose;
  return objectPose * b.offset;
}

btTransform PhysicsWorld::ChildInBody(const BodyProxy& b, std::size_t index) {
  if (b.singleShape) return btTransform::getIdentity();
  return b.compound->getChildTransform(static_cast<int>(index));
}

void PhysicsWorld::RebuildCompound(BodyProxy& b) {
  // The object stays where it is while the body's frame may move under it.
  const btTransform objectPose = ObjectPose(b);
  btCompoundShape& compound = *b.compound;
  while (compound.getNumChildShapes() > 0) {
    compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  }
  float sweepRadius = 0.0f;
  b.singleShape = b.solids.size() == 1;
  for (std::size_t i = 0; i < b.solids.size(); ++i) {
    ColliderProxy& child = *b.solids[i];
    if (!b.singleShape) {
      compound.addChildShape(ToBt(child.relativePosition, child.relativeRotation),
                             child.shape->Get());
    }
    child.childIndex = static_cast<int>(i);
    const float inscribed = child.shape->Geometry().InscribedRadius();
    sweepRadius = i == 0 ? inscribed : Mathf::Min(sweepRadius, inscribed);
  }
  compound.recalculateLocalAabb();
  if (b.singleShape) {
    ColliderProxy& only = *b.solids.front();
    SetBodyOffset(b, only.relativePosition, only.relativeRotation);
    b.body->setCollisionShape(only.shape->Get());
  } else {
    SetBodyOffset(b, Vector3(), Quaternion::Identity());
    b.body->setCollisionShape(b.compound.get());
  }
  SetBodyPose(b, BodyPose(b, objectPose));
  b.sweepRadius = sweepRadius;
  b.compoundDirty = false;
  b.massDirty = true;
  b.needsReAdd = true;
}

void PhysicsWorld::ReAdd(BodyProxy& b) {
  b.needsReAdd = false;
  if (!b.inWorld) return;
  RemoveBodyFromWorld(b);
  AddBodyToWorld(b);
}

void PhysicsWorld::AddBodyToWorld(BodyProxy& b) {
  const FilterBits bits = BodyBits(b);
  world_->addRigidBody(b.body.get(), static_cast<int>(bits.group), static_cast<int>(bits.mask));
  ListObject(*b.body);
}

void PhysicsWorld::RemoveBodyFromWorld(BodyProxy& b) {
  UnlistObject(*b.body);
  world_->removeRigidBody(b.body.get());
}

// ---------------------------------------------------------------------------
// Layer lists

void PhysicsWorld::ListObject(btCollisionObject& object) {
  const btBroadphaseProxy* handle = object.getBroadphaseHandle();
  if (!handle) return;
  for (std::uint32_t bits = static_cast<std::uint32_t>(handle->m_collisionFilterGroup); bits != 0;
       bits &= bits - 1) {
    LayerObjects& list = layerObjects_[static_cast<std::size_t>(std::countr_zero(bits))];
    if (list.listed && list.count < kLayerListRoom) {
      list.objects[static_cast<std::size_t>(list.count)] = &object;
    } else {
      list.listed = false;
    }
    ++list.count;
  }
}

void PhysicsWorld::UnlistObject(btCollisionObject& object) {
  const btBroadphaseProxy* handle = object.getBroadphaseHandle();
  if (!handle) return;
  for (std::uint32_t bits = static_cast<std::uint32_t>(handle->m_collisionFilterGroup); bits != 0;
       bits &= bits - 1) {
    LayerObjects& list = layerObjects_[static_cast<std::size_t>(std::countr_zero(bits))];
    --list.count;
    if (!list.listed) continue;
    const auto end = list.objects.begin() + list.count + 1;
    const auto at = std::find(list.objects.begin(), end, &object);
    if (at != end) {
      *at = list.objects[static_cast<std::size_t>(list.count)];
    } else {
      // Not where it should be: the list can no longer be trusted.
      list.listed = false;
    }
  }
}

bool PhysicsWorld::LayersListed(std::uint32_t layers) {
  int total = 0;
  for (std::uint32_t bits = layers; bits != 0; bits &= bits - 1) {
    LayerObjects& list = layerObjects_[static_cast<std::size_t>(std::countr_zero(bits))];
    total += list.count;
    if (total > kLayerListRoom) return false;
    if (!list.listed) RelistLayer(std::countr_zero(bits));
  }
  return true;
}

void PhysicsWorld::RelistLayer(int layer) {
  // The layer had more objects than its list holds and has fewer again.
  LayerObjects& list = layerObjects_[static_cast<std::size_t>(layer)];
  list.count = 0;
  const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btBroadphaseProxy* handle = objects[i]->getBroadphaseHandle();
    if (!handle || (static_cast<std::uint32_t>(handle->m_collisionFilterGroup) >> layer & 1u) == 0) continue;
    list.objects[static_cast<std::size_t>(list.count++)] = objects[i];
  }
  list.listed = true;
}

PhysicsWorld::FilterBits PhysicsWorld::StandaloneBits(const ColliderProxy& p) const {
  return {1u << p.layer, collisionMatrix_[static_cast<std::size_t>(p.layer)]};
}

PhysicsWorld::FilterBits PhysicsWorld::BodyBits(const BodyProxy& b) const {
  FilterBits bits;
  for (const ColliderProxy* solid : b.solids) {
    const FilterBits own = StandaloneBits(*solid);
    bits.group |= own.group;
    bits.mask |= own.mask;
  }
  return bits;
}

const btCollisionObject* PhysicsWorld::ObjectOf(const Collider& collider) const {
  const ColliderProxy* p = collider.proxy_;
  if (!p) return nullptr;
  if (p->objectInWorld) return p->object.get();
  if (p->childIndex >= 0 && p->body && p->body->inWorld) return p->body->body.get();
  return nullptr;
}

std::optional<PhysicsWorld::FilterBits> PhysicsWorld::BroadphaseBitsOf(const Collider& collider) const {
  const btCollisionObject* object = ObjectOf(collider);
  const btBroadphaseProxy* handle = object ? object->getBroadphaseHandle() : nullptr;
  if (!handle) return std::nullopt;
  return FilterBits{static_cast<std::uint32_t>(handle->m_collisionFilterGroup),
                    static_cast<std::uint32_t>(handle->m_collisionFilterMask)};
}

void PhysicsWorld::UpdateMass(BodyProxy& b) {
  b.massDirty = false;
  btRigidBody& rigid = *b.body;
  if (b.owner->IsKinematic()) {
    rigid.setMassProps(0.0f, btVector3(0, 0, 0));
    rigid.updateInertiaTensor();
    return;
  }
  const float mass = b.owner->Mass();
  btVector3 inertia(0, 0, 0);
  if (b.solids.empty()) {
    // A body without shapes turns like a ball of radius 0.5.
    const float ball = 0.1f * mass;
    inertia.setValue(ball, ball, ball);
  } else if (b.singleShape) {
    b.solids.front()->shape->Get()->calculateLocalInertia(mass, inertia);
  } else {
    float totalVolume = 0.0f;
    for (const ColliderProxy* child : b.solids)
      totalVolume += ShapeVolume(child->shape->Geometry());
    const float share = 1.0f / static_cast<float>(b.solids.size());
    for (const ColliderProxy* child : b.solids) {
      const float part = totalVolume > 0.0f
                             ? mass * ShapeVolume(child->shape->Geometry()) / totalVolume
                             : mass * share;
      btVector3 local(0, 0, 0);
      child->shape->Get()->calculateLocalInertia(part, local);
      // Turned into the body's axes, keeping the diagonal, moved to the body's origin.
      const btMatrix3x3 basis(ToBt(child->relativeRotation));
      const btMatrix3x3 turned = basis.scaled(local) * basis.transpose();
      const btVector3 offset = ToBt(child->relativePosition);
      const float offsetSq = offset.length2();
      for (int k = 0; k < 3; ++k) {
        inertia[k] += turned[k][k] + part * (offsetSq - offset[k] * offset[k]);
      }
    }
  }
  rigid.setMassProps(mass, inertia);
  rigid.updateInertiaTensor();
}

void PhysicsWorld::ApplyBodyFlags(BodyProxy& b) {
  btRigidBody& rigid = *b.body;
  const Rigidbody& owner = *b.owner;
  const bool kinematic = owner.IsKinematic();
  if (kinematic != b.kinematicInBullet) {
    int flags = rigid.getCollisionFlags();
    if (kinematic) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
      flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rigid.setCollisionFlags(flags);
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    b.kinematicInBullet = kinematic;
    b.massDirty = true;
    // Bullet sorts a body as moving or not when it is added; one made dynamic
    // in place would keep its velocity and never move.
    b.needsReAdd = true;
  }
  const RigidbodyConstraints c = owner.Constraints();
  if (b.constraintsApplied && c == b.appliedConstraints) return;
  b.constraintsApplied = true;
  b.appliedConstraints = c;
  const auto free = [c](RigidbodyConstraints flag) {
    return HasConstraints(c, flag) ? 0.0f : 1.0f;
  };
  rigid.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                  free(RigidbodyConstraints::FreezePositionY),
                                  free(RigidbodyConstraints::FreezePositionZ)));
  rigid.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                   free(RigidbodyConstraints::FreezeRotationY),
                                   free(RigidbodyConstraints::FreezeRotationZ)));
}

void PhysicsWorld::SyncBody(BodyProxy& b) {
  if (b.compoundDirty) RebuildCompound(b);
  Transform* t = TransformOf(*b.owner);
  // The object's transform may have been replaced.
  if (b.Watched() != t) b.Watch(*t);
  const std::uint64_t stamp = t->ChangeStamp();
  Vector3 position = b.syncedPosition;
  Quaternion rotation = b.syncedRotation;
  bool teleported = false;
  if (!b.synced || stamp != b.syncedStamp) {
    ++counts_.bodyReads;
    position = t->Position();
    rotation = t->Rotation();
    teleported =
        !b.synced || !SameBits(position, b.syncedPosition) || !SameBits(rotation, b.syncedRotation);
    b.syncedStamp = stamp;
  }
  // Written by game code since the last step: a teleport, no velocity from it.
  // Otherwise the pose is needed only when the offset changes, and then as it
  // was under the old offset.
  btTransform objectPose = btTransform::getIdentity();
  if (teleported) objectPose = ToBt(position, rotation.Normalized());

  bool shapeChanged = false;
  bool offsetChanged = false;
  if (b.singleShape) {
    ColliderProxy& only = *b.solids.front();
    if (!SameBits(only.relativePosition, b.offsetPosition) ||
        !SameBits(only.relativeRotation, b.offsetRotation)) {
      if (!teleported) objectPose = ObjectPose(b);
      SetBodyOffset(b, only.relativePosition, only.relativeRotation);
      offsetChanged = true;
    }
    shapeChanged = only.resized;
    only.resized = false;
  } else {
    btCompoundShape& compound = *b.compound;
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
      ColliderProxy& child = *b.solids[i];
      const btTransform local = ToBt(child.relativePosition, child.relativeRotation);
      if (!(compound.getChildTransform(static_cast<int>(i)) == local)) {
        compound.updateChildTransform(static_cast<int>(i), local, false);
        shapeChanged = true;
      }
      if (child.resized) {
        child.resized = false;
        shapeChanged = true;
      }
    }
    if (shapeChanged) compound.recalculateLocalAabb();
  }
  ApplyBodyFlags(b);
  if (b.massDirty) UpdateMass(b);
  // A kinematic body without a solid collider has nothing for Bullet to do:
  // its triggers are objects of their own and it pushes nothing.
  const bool wantsWorld = !b.solids.empty() || !b.owner->IsKinematic();
  if (wantsWorld && !b.inWorld) {
    AddBodyToWorld(b);
    b.inWorld = true;
    b.needsReAdd = false;
  } else if (!wantsWorld && b.inWorld) {
    RemoveBodyFromWorld(b);
    b.inWorld = false;
  }
  if (b.needsReAdd) ReAdd(b);

  if (teleported || offsetChanged) SetBodyPose(b, BodyPose(b, objectPose));
  if (teleported) {
    b.syncedPosition = position;
    b.syncedRotation = rotation;
    b.synced = true;
  }
  if (b.inWorld && (teleported || offsetChanged || shapeChanged)) UpdateBounds(*b.body);
  if (shapeChanged || b.followedPoseVersion != b.poseVersion) FollowBody(b);
}

}  // namespace engine

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SplitBroadphase.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

// Bullet caps the turn it integrates in one step at a quarter turn (its
// ANGULAR_MOTION_THRESHOLD); faster spins are integrated here instead.
constexpr float kBulletTurnCap = 0.25f * Mathf::PI;
// A body is swept when one step moves it further than this share of the
// radius of the largest ball that fits inside its smallest collider.
constexpr float kSweepShare = 0.5f;

const Transform* TransformOf(const Component& component) {
  const GameObject* object = component.GetGameObject();
  return object ? object->GetTransform() : nullptr;
}

bool Frozen(RigidbodyConstraints constraints, RigidbodyConstraints flag) {
  return HasConstraints(constraints, flag);
}

// The closest static or kinematic obstacle that a fast dynamic body's child
// shape meets on its way, for the fast-motion sweep.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const PhysicsWorld& world, const btCollisionObject& self,
                const ColliderProxy& child, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), world_(world), self_(self), child_(child) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == &self_ || !other->hasContactResponse()) return false;
    // Dynamic bodies meet in the solver; only what stands still or is carried is swept.
    const BodyProxy* otherBody = world_.BodyOf(other);
    if (otherBody && !otherBody->owner->IsKinematic()) return false;
    if (!world_.ObjectsMayCollide(self_, *other)) return false;
    // A surface the body already rests on or slides along is the solver's too.
    return !world_.AlreadyTouching(self_, *other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    const int childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderProxy* other = world_.ColliderOf(result.m_hitCollisionObject, childIndex);
    if (!other || other->trigger || !world_.CollidersMayTouch(child_, *other)) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  const PhysicsWorld& world_;
  const btCollisionObject& self_;
  const ColliderProxy& child_;
};

}  // namespace

void PhysicsWorld::Step(float dt) {
  if (stepping_) {
    Log::Error("Physics.Simulate called from a contact call; ignored");
    return;
  }
  stepping_ = true;
  SyncTransforms();
  PrepareBodies(dt);
  // Triggers carried by a body that moves this step go with it into the step.
  for (ColliderProxy* collider : awakeColliders_) {
    if (collider->live && collider->objectInWorld && collider->body &&
        collider->body->movedThisStep) {
      PlaceStandalone(*collider);
    }
  }
  // One Bullet step of exactly dt: no substeps, no interpolation.
  world_->stepSimulation(dt, 0, dt);
  FinishBodies(dt);
  // Everything Bullet holds now matches the scene, so queries of this phase
  // need no sync of their own.
  dirty_ = false;
  syncedFrame_ = Time::FrameCount();
  syncedStep_ = Runtime::FixedStepCount();
  syncedInFixedStep_ = Time::InFixedStep();
  contacts_.Gather(*dispatcher_, *this);
  contacts_.Dispatch(*this);
  stepping_ = false;
}

void PhysicsWorld::NoteBounds(BodyProxy& b) {
  const btBroadphaseProxy* handle = b.body->getBroadphaseHandle();
  b.boundsProxyId = handle ? handle->m_uniqueId : 0;
  b.boundsPoseVersion = b.poseVersion;
}

void PhysicsWorld::StepBounds(btCollisionObject& object) {
  BodyProxy* body = BodyOf(&object);
  btBroadphaseProxy* handle = object.getBroadphaseHandle();
  // Bullet moves the dynamic bodies itself; a kinematic one moves only when
  // we place it (which counts its pose version), and its shape changes only
  // in a sync, which works its bounds out then. A proxy made since holds
  // bounds without Bullet's contact margin.
  if (body && handle && object.isKinematicObject() && body->boundsProxyId == handle->m_uniqueId &&
      body->boundsPoseVersion == body->poseVersion) {
    ++counts_.keptBounds;
    broadphase_->Touch(handle, dispatcher_.get());
    return;
  }
  world_->updateSingleAabb(&object);
  if (body) NoteBounds(*body);
}

void PhysicsWorld::PrepareBodies(float dt) {
  for (BodyProxy* proxy : awakeBodies_) {
    BodyProxy& b = *proxy;
    if (!b.live) continue;
    Rigidbody& rb = *b.owner;
    btRigidBody& rigid = *b.body;
    b.movedThisStep = false;
    if (rb.isKinematic_) {
      // Where it came from, for the velocity of a body Bullet does not see.
      const btTransform& before = rigid.getWorldTransform();
      b.stepStartPosition = FromBt(before.getOrigin());
      b.stepStartRotation = FromBt(before.getRotation());
    }
    if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
      btTransform target = ObjectPose(b);
      if (rb.hasMovePosition_) target.setOrigin(ToBt(rb.movePosition_));
      if (rb.hasMoveRotation_) target.setRotation(ToBt(rb.moveRotation_.Normalized()));
      // A kinematic body keeps its start as the previous placement, so Bullet
      // derives the velocity that pushes others; a dynamic one jumps there.
      SetBodyPose(b, BodyPose(b, target), rb.isKinematic_);
      b.movedThisStep = true;
      rb.hasMovePosition_ = false;
      rb.hasMoveRotation_ = false;
    }
    if (rb.isKinematic_) {
      rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = Vector3();
      continue;
    }
    const btTransform& start = rigid.getWorldTransform();
    b.stepStartPosition = FromBt(start.getOrigin());
    b.stepStartRotation = FromBt(start.getRotation());
    const float inverseMass = 1.0f / rb.mass_;
    Vector3 velocity = rb.velocity_;
    if (rb.useGravity_) velocity += gravity_ * dt;
    velocity += (rb.force_ * inverseMass + rb.acceleration_) * dt + rb.impulse_ * inverseMass +
                rb.velocityChange_;
    velocity *= 1.0f / (1.0f + rb.drag_ * dt);
    Vector3 angular = rb.angularVelocity_ * (1.0f / (1.0f + rb.angularDrag_ * dt));
    rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = Vector3();

    const RigidbodyConstraints c = rb.constraints_;
    if (Frozen(c, RigidbodyConstraints::FreezePositionX)) velocity.x = 0.0f;
    if (Frozen(c, RigidbodyConstraints::FreezePositionY)) velocity.y = 0.0f;
    if (Frozen(c, RigidbodyConstraints::FreezePositionZ)) velocity.z = 0.0f;
    if (Frozen(c, RigidbodyConstraints::FreezeRotationX)) angular.x = 0.0f;
    if (Frozen(c, RigidbodyConstraints::FreezeRotationY)) angular.y = 0.0f;
    if (Frozen(c, RigidbodyConstraints::FreezeRotationZ)) angular.z = 0.0f;
    rigid.setLinearVelocity(ToBt(velocity));
    rigid.setAngularVelocity(ToBt(angular));
    b.stepVelocity = velocity;
  }
}

void PhysicsWorld::FinishBodies(float dt) {
  // Colliders below a body whose transform the step writes: those current
  // now stay current after the write, since only the body's placement moves.
  for (ColliderProxy* collider : awakeColliders_) {
    const BodyProxy* body = collider->body;
    collider->followsStep = false;
    if (!body || !body->live || (body->owner->isKinematic_ && !body->movedThisStep)) continue;
    const Transform* t = TransformOf(*collider->owner);
    collider->followsStep =
        t && collider->owner->IsActiveAndEnabled() && ColliderCurrent(*collider, *t);
  }
  for (BodyProxy* proxy : awakeBodies_) {
    BodyProxy& b = *proxy;
    if (!b.live) continue;
    Rigidbody& rb = *b.owner;
    btRigidBody& rigid = *b.body;
    if (rb.isKinematic_) {
      if (b.inWorld) {
        b.stepVelocity = FromBt(rigid.getLinearVelocity());
      } else {
        b.stepVelocity =
            b.movedThisStep
                ? (FromBt(rigid.getWorldTransform().getOrigin()) - b.stepStartPosition) / dt
                : Vector3();
      }
      if (!b.movedThisStep) continue;
    } else {
      btTransform end = rigid.getWorldTransform();
      btVector3 velocity = rigid.getLinearVelocity();
      btVector3 angular = rigid.getAngularVelocity();
      const btQuaternion startRotation = ToBt(b.stepStartRotation);
      const float spin = angular.length();
      if (spin * dt > kBulletTurnCap) {
        const btQuaternion turn(angular / spin, spin * dt);
        end.setRotation((turn * startRotation).normalized());
      }
      const RigidbodyConstraints c = rb.constraints_;
      const auto frozenAxis = [c](int axis) {
        return Frozen(
            c, static_cast<RigidbodyConstraints>(
                   static_cast<std::uint32_t>(RigidbodyConstraints::FreezePositionX) << axis));
      };
      btVector3 origin = end.getOrigin();
      for (int axis = 0; axis < 3; ++axis) {
        if (frozenAxis(axis)) origin[axis] = b.stepStartPosition[axis];
      }
      end.setOrigin(origin);
      if (Frozen(c, RigidbodyConstraints::FreezeRotation)) end.setRotation(startRotation);
      if (rb.detectionMode_ != CollisionDetectionMode::Discrete) SweepFastBody(b, end, velocity);
      for (int axis = 0; axis < 3; ++axis) {
        if (frozenAxis(axis)) velocity[axis] = 0.0f;
      }
      SetBodyPose(b, end);
      rigid.setLinearVelocity(velocity);
      rigid.setAngularVelocity(angular);
      rb.velocity_ = FromBt(velocity);
      rb.angularVelocity_ = FromBt(angular);
    }
    const btTransform pose = ObjectPose(b);
    Transform* t = rb.GetGameObject()->GetTransform();
    t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b.syncedPosition = t->Position();
    b.syncedRotation = t->Rotation();
    b.syncedStamp = t->ChangeStamp();
    if (b.inWorld) UpdateBounds(rigid);
    FollowBody(b);
  }
  // Carried triggers get their bounds refreshed every step, resting or not: a
  // proxy Bullet leaves alone for two steps moves to its static tree, and
  // moving it back allocates.
  for (ColliderProxy* collider : awakeColliders_) {
    if (collider->followsStep) {
      collider->readStamp = TransformOf(*collider->owner)->ChangeStamp();
      collider->followsStep = false;
    }
    if (collider->live && collider->objectInWorld && collider->body)
      PlaceStandalone(*collider, true);
  }
}

void PhysicsWorld::FollowBody(BodyProxy& b) {
  b.followedPoseVersion = b.poseVersion;
  const btTransform& pose = b.body->getWorldTransform();
  for (std::size_t i = 0; i < b.solids.size(); ++i) {
    const btTransform world = pose * ChildInBody(b, i);
    b.solids[i]->worldPosition = FromBt(world.getOrigin());
    b.solids[i]->worldRotation = FromBt(world.getRotation());
  }
}

void PhysicsWorld::SweepFastBody(BodyProxy& b, btTransform& end, btVector3& velocity) {
  if (b.solids.empty() || b.sweepRadius <= 0.0f) return;
  const btVector3 startOrigin = ToBt(b.stepStartPosition);
  const btVector3 motion = end.getOrigin() - startOrigin;
  const float threshold = b.sweepRadius * kSweepShare;
  if (motion.length2() <= threshold * threshold) return;
  const btTransform start(ToBt(b.stepStartRotation), startOrigin);
  float best = 1.0f;
  btVector3 bestNormal(0, 0, 0);
  for (std::size_t i = 0; i < b.solids.size(); ++i) {
    const ColliderProxy& child = *b.solids[i];
    const btTransform local = ChildInBody(b, i);
    const btTransform from = start * local;
    const btTransform to = end * local;
    SweepCallback callback(*this, *b.body, child, from.getOrigin(), to.getOrigin());
    world_->convexSweepTest(child.shape->Get(), from, to, callback);
    if (callback.hasHit() && callback.m_closestHitFraction < best) {
      best = callback.m_closestHitFraction;
      bestNormal = callback.m_hitNormalWorld;
    }
  }
  if (best >= 1.0f) return;
  end.setOrigin(startOrigin + motion * best);
  // Stopped at the surface: the part of the velocity into it is spent.
  if (bestNormal.dot(motion) > 0.0f) bestNormal = -bestNormal;
  const float into = velocity.dot(bestNormal);
  if (into < 0.0f) velocity -= bestNormal * into;
}

}  // namespace engine

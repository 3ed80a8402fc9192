/*
 * Holds a body's simulation state on the component side and tells the physics world when that
 * state changes. Setters check their input or store it directly, then, where the world's own
 * record depends on the value, flag it through proxy_. Velocities, drag, forces and move targets
 * are only stored here, for the step to pick up. proxy_ is the link to the world: OnEnable obtains
 * it, disabling keeps it, and destruction gives it up.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The next sync looks at the body again, and queries sync before they run.
void MarkWorldDirty(BodyProxy* proxy) {
  // Existing() can return null, so a setter called with no world around still stores its value and
  // simply has nobody to notify.
  PhysicsWorld* world = PhysicsWorld::Existing();
  if (!world) return;
  world->MarkDirty();
  if (proxy) world->BodyChanged(*proxy);
}

}  // namespace

// The proxy, collected forces and pending move targets keep their defaults, so the copy gets its
// own proxy in its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other) : ComponentClone(other), RigidbodySettings(other) {}

Rigidbody::~Rigidbody() { Unregister(); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  // One NaN or infinite component rejects the whole vector and the old velocity stays.
  if (!Finite(velocity)) {
    Log::Error("Rigidbody velocity must be finite");
    return;
  }
  velocity_ = velocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (!Finite(angularVelocity)) {
    Log::Error("Rigidbody angular velocity must be finite");
    return;
  }
  angularVelocity_ = angularVelocity;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting false on a body that is already dynamic must not reach the velocity reset below.
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (!kinematic) {
    velocity_ = Vector3();
    angularVelocity_ = Vector3();
  }
  if (proxy_) proxy_->massDirty = true;
  MarkWorldDirty(proxy_);
}

void Rigidbody::SetMass(float mass) {
  // Written as a negated comparison so that NaN, which fails every ordering test, is rejected too.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Error("Rigidbody mass must be above 0, got " + std::to_string(mass));
    return;
  }
  mass_ = mass;
  if (!proxy_) return;
  // Taken up at the next sync, which this does not call for by itself.
  proxy_->massDirty = true;
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->BodyChanged(*proxy_);
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    Log::Error("Rigidbody drag must not be negative, got " + std::to_string(drag));
    return;
  }
  drag_ = drag;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  if (!(angularDrag >= 0.0f) || !std::isfinite(angularDrag)) {
    Log::Error("Rigidbody angular drag must not be negative, got " + std::to_string(angularDrag));
    return;
  }
  angularDrag_ = angularDrag;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  // Drops bits that name no axis: a raw value of 3 is stored as 2, FreezePositionX.
  constraints_ = constraints & RigidbodyConstraints::FreezeAll;
  MarkWorldDirty(proxy_);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  detectCollisions_ = detect;
  MarkWorldDirty(proxy_);
}

Vector3 Rigidbody::Position() const {
  const Transform* t = GetTransform();
  return t ? t->Position() : Vector3();
}

void Rigidbody::SetPosition(const Vector3& position) {
  if (Transform* t = GetTransform()) t->SetPosition(position);
  MarkWorldDirty(proxy_);
}

Quaternion Rigidbody::Rotation() const {
  const Transform* t = GetTransform();
  return t ? t->Rotation() : Quaternion::Identity();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  if (Transform* t = GetTransform()) t->SetRotation(rotation);
  MarkWorldDirty(proxy_);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!Finite(position)) {
    Log::Error("Rigidbody.MovePosition needs a finite position");
    return;
  }
  // A later call before the step replaces the target. The flag marks it as pending, since any
  // position, zero included, is a valid target.
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  moveRotation_ = rotation;
  hasMoveRotation_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Finite(force)) {
    Log::Error("Rigidbody.AddForce needs a finite vector");
    return;
  }
  // Calls in the same mode add up: (1,0,0) twice leaves (2,0,0). A NaN let in here would stick in
  // the sum.
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::Impulse: impulse_ += force; break;
    case ForceMode::VelocityChange: velocityChange_ += force; break;
  }
}

void Rigidbody::OnEnable() {
  PhysicsWorld& world = PhysicsWorld::Get();
  // Enabling again after OnDisable finds the proxy still set and does not register twice.
  if (!proxy_) proxy_ = world.Register(*this);
  world.Wake(*proxy_);
  world.AttachToRuntime();
  world.MarkDirty();
}

void Rigidbody::OnDisable() { MarkWorldDirty(proxy_); }

void Rigidbody::OnDestroy() { Unregister(); }

void Rigidbody::Unregister() {
  // Both OnDestroy and the destructor come here; the second call finds null and does nothing.
  if (!proxy_) return;
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Unregister(proxy_);
  proxy_ = nullptr;
}

}  // namespace engine

/*
 * Keeps a collider registered with the physics world from its first enable until it is destroyed;
 * disabling keeps the proxy, and setting changes are passed on through MarkChanged.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

// proxy_ starts null, so the copy registers itself on its own first enable.
Collider::Collider(const Collider& other) : Behaviour(other), ColliderSettings(other) {}

Collider::~Collider() { Unregister(); }

void Collider::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  MarkChanged();
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  MarkChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

std::uint32_t Collider::ColliderId() const { return proxy_ ? proxy_->id : 0; }

void Collider::OnEnable() {
  PhysicsWorld& world = PhysicsWorld::Get();
  if (!proxy_) proxy_ = world.Register(*this);
  world.Wake(*proxy_);
  world.AttachToRuntime();
  world.MarkDirty();
}

void Collider::OnDisable() {
  if (proxy_) ++proxy_->disables;
  MarkChanged();
}

void Collider::OnDestroy() { Unregister(); }

void Collider::MarkChanged() {
  ++settingsVersion_;
  // Existing may give null, in which case only the version count records the change.
  PhysicsWorld* world = PhysicsWorld::Existing();
  if (!world) return;
  world->MarkDirty();
  if (proxy_) world->ColliderChanged(*proxy_);
}

void Collider::Unregister() {
  // Both OnDestroy and the destructor come here; clearing proxy_ makes the second call do nothing.
  if (!proxy_) return;
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Unregister(proxy_);
  proxy_ = nullptr;
}

}  // namespace engine

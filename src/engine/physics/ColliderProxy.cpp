/*
 * Passes each transform change of the watched collider on to the physics world, which the proxy
 * points to but does not own.
 */
#include "engine/physics/ColliderProxy.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

ColliderProxy::ColliderProxy(PhysicsWorld& ownerWorld, Collider& ownerCollider, std::uint32_t colliderId)
    : world(&ownerWorld), owner(&ownerCollider), id(colliderId) {}

ColliderProxy::~ColliderProxy() = default;

void ColliderProxy::OnTransformChanged() { world->ColliderChanged(*this); }

}  // namespace engine

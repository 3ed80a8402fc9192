/*
 * Forwards transform changes of a body to its physics world.
 */
#include "engine/physics/BodyProxy.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

BodyProxy::BodyProxy(PhysicsWorld& ownerWorld, Rigidbody& ownerBody, std::uint32_t bodyId)
    : world(&ownerWorld), owner(&ownerBody), id(bodyId) {}

// Defined here because the unique_ptr members need Bullet's complete types.
BodyProxy::~BodyProxy() = default;

void BodyProxy::OnTransformChanged() { world->BodyChanged(*this); }

}  // namespace engine

/*
 * Steps whichever world Physics::Simulate gets, but marks world_ itself dirty after Update.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsModule::OnPhysicsStep(float fixedDeltaTime) { Physics::Simulate(fixedDeltaTime); }

void PhysicsModule::OnAfterUpdate() { world_.MarkDirty(); }

}  // namespace engine

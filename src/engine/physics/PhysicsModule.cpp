#include "engine/physics/PhysicsModule.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsModule::OnInput() { world_.MarkDirty(); }

void PhysicsModule::OnBeforeFixedStep() { world_.MarkDirty(); }

void PhysicsModule::OnPhysicsStep(float fixedDeltaTime) { Physics::Simulate(fixedDeltaTime); }

void PhysicsModule::OnAfterUpdate() { world_.MarkDirty(); }

void PhysicsModule::OnLayout() { world_.MarkDirty(); }

}  // namespace engine

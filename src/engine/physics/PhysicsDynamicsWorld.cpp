#include "engine/physics/PhysicsDynamicsWorld.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsDynamicsWorld::PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                           btConstraintSolver* solver, btCollisionConfiguration* configuration,
                                           PhysicsWorld& world)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), world_(world) {}

void PhysicsDynamicsWorld::updateAabbs() {
  // The same objects in the same order as Bullet's own pass, so the pairs
  // the broadphase finds come in the same order.
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (m_forceUpdateAllAabbs || object->isActive()) world_.StepBounds(*object);
  }
}

}  // namespace engine

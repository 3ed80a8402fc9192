#include "engine/physics/PhysicsDispatcher.h"

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* configuration,
                                     const PhysicsWorld& world)
    : btCollisionDispatcher(configuration), world_(world) {}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* body0,
                                       const btCollisionObject* body1) {
  return world_.ObjectsMayCollide(*body0, *body1);
}

void PhysicsDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& dispatchInfo,
                                                  btDispatcher* dispatcher) {
  btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, dispatchInfo, dispatcher);
  for (int m = 0, manifolds = getNumManifolds(); m < manifolds; ++m) {
    btPersistentManifold* manifold = getManifoldByIndexInternal(m);
    const btCollisionObject* object0 = manifold->getBody0();
    const btCollisionObject* object1 = manifold->getBody1();
    const ColliderProxy* last0 = nullptr;
    const ColliderProxy* last1 = nullptr;
    bool lastAllowed = true;
    for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
      const btManifoldPoint& point = manifold->getContactPoint(i);
      const ColliderProxy* c0 = world_.ColliderOf(object0, point.m_index0);
      const ColliderProxy* c1 = world_.ColliderOf(object1, point.m_index1);
      if (c0 != last0 || c1 != last1) {
        last0 = c0;
        last1 = c1;
        lastAllowed = c0 && c1 && c0 != c1 && world_.CollidersMayTouch(*c0, *c1);
      }
      if (!lastAllowed) manifold->removeContactPoint(i);
    }
  }
}

}  // namespace engine

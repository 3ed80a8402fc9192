#include "engine/physics/PairFilter.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
  const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  return world_.BroadphaseMayPair(*object0, *object1);
}

}  // namespace engine

#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsWorld;

// Bullet's dispatcher with our pair rules: it skips pairs the rules exclude
// and, after the narrow phase, drops contact points of collider pairs that may
// not touch (children of a compound on ignored layers, or stale points of a
// pair the rules excluded since), so the solver never sees them.
class PhysicsDispatcher : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world);

  // Room for that many manifolds at once, so the list of them never grows in play.
  void ReserveManifolds(int count) { m_manifoldsPtr.reserve(count); }

  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                 const btDispatcherInfo& dispatchInfo,
                                 btDispatcher* dispatcher) override;

 private:
  const PhysicsWorld& world_;
};

}  // namespace engine

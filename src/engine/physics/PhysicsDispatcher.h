#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine {

class PhysicsWorld;

// Bullet's dispatcher with our pair rules: it skips pairs the rules exclude
// and, after the narrow phase, drops contact points of collider pairs that may
// not touch (children of a compound on ignored layers, or stale points of a
// pair the rules excluded since), so the solver never sees them. A pair whose
// bounds lie too far apart for its narrow phase to find or keep a point is
// left alone for the step.
class PhysicsDispatcher : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world);

  // Room for that many manifolds at once, so the list of them never grows in play.
  void ReserveManifolds(int count) { m_manifoldsPtr.reserve(count); }

  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                 const btDispatcherInfo& dispatchInfo,
                                 btDispatcher* dispatcher) override;

  // Whether the pair's narrow phase would leave everything as it is: its
  // bounds are further apart than any point it could make, it holds no point
  // to refresh or drop, and it has nothing to set up.
  bool StaysApart(const btBroadphasePair& pair);

  // Pairs processed and pairs left alone since the world was made.
  struct PairCounts {
    std::uint64_t processed = 0;
    std::uint64_t leftApart = 0;
  };
  const PairCounts& Counts() const { return counts_; }
  // Off, every pair runs its narrow phase, as Bullet does on its own: tests
  // compare the two.
  void SetLeavesApartPairs(bool leave) { leavesApart_ = leave; }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);

  const PhysicsWorld& world_;
  btManifoldArray manifolds_;
  PairCounts counts_;
  bool leavesApart_ = true;
};

}  // namespace engine

#include "engine/physics/PhysicsDispatcher.h"

#include <typeinfo>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerOverlapAlgorithm.h"

namespace engine {
namespace {

// Covers rounding in the bounds and in the narrow phase's distance.
constexpr btScalar kApartSlack = 0.005f;

// How far the two bounds lie apart along the axis that parts them most;
// zero or less when they overlap.
btScalar BoundsGap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
  btScalar gap = -BT_LARGE_FLOAT;
  for (int i = 0; i < 3; ++i) {
    gap = btMax(gap, btMax(b.m_aabbMin[i] - a.m_aabbMax[i], a.m_aabbMin[i] - b.m_aabbMax[i]));
  }
  return gap;
}

}  // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* configuration,
                                     const PhysicsWorld& world)
    : btCollisionDispatcher(configuration), world_(world) {
  manifolds_.reserve(8);
  setNearCallback(&PhysicsDispatcher::NearCallback);
}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* body0,
                                       const btCollisionObject* body1) {
  return world_.ObjectsMayCollide(*body0, *body1);
}

bool PhysicsDispatcher::StaysApart(const btBroadphasePair& pair) {
  btCollisionAlgorithm* algorithm = pair.m_algorithm;
  // A new pair's narrow phase sets up its manifold on its first run.
  if (algorithm == nullptr) return false;
  // The proxies hold the objects' bounds as of this step, each widened by
  // the breaking threshold.
  const btScalar gap = BoundsGap(*pair.m_pProxy0, *pair.m_pProxy1);
  if (gap <= 0) return false;
  const auto* object0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* object1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A compound's narrow phase keeps per-child state that parting clears.
  if (object0->getCollisionShape()->isCompound() || object1->getCollisionShape()->isCompound()) {
    return false;
  }
  const bool overlapOnly = typeid(*algorithm) == typeid(TriggerOverlapAlgorithm);
  manifolds_.resize(0);
  algorithm->getAllContactManifolds(manifolds_);
  // Bullet's convex pairs make their manifold on their first run; only the
  // overlap test goes without one while apart.
  if (manifolds_.size() == 0 && !overlapOnly) return false;
  btScalar reach = 0;
  for (int i = 0; i < manifolds_.size(); ++i) {
    // A point the narrow phase would refresh, or drop now that they part.
    if (manifolds_[i]->getNumContacts() > 0) return false;
    if (!overlapOnly) reach = btMax(reach, manifolds_[i]->getContactBreakingThreshold());
  }
  // The shapes themselves lie that much inside the bounds on each side.
  return gap + 2 * gContactBreakingThreshold > reach + kApartSlack;
}

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  auto& self = static_cast<PhysicsDispatcher&>(dispatcher);
  if (self.leavesApart_ && self.StaysApart(pair)) {
    ++self.counts_.leftApart;
    return;
  }
  ++self.counts_.processed;
  defaultNearCallback(pair, dispatcher, info);
}

void PhysicsDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& dispatchInfo,
                                                  btDispatcher* dispatcher) {
  btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, dispatchInfo, dispatcher);
  for (int m = 0, manifolds = m_manifoldsPtr.size(); m < manifolds; ++m) {
    btPersistentManifold* manifold = m_manifoldsPtr[m];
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

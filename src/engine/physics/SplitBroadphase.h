#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/physics/PairCache.h"

namespace engine {

// Bullet's tree broadphase in two halves that share one pair cache: proxies
// whose filter bits never let them pair with one another (a flock's fish)
// live in a tree of their own, so one that moves is collided only against
// the other tree's leaves, and casts whose groups leave a half out skip it.
// Proxy ids are numbered over both halves as one Bullet tree would number
// them, and the pair cache is cleaned as one tree would clean it.
class SplitBroadphase : public btBroadphaseInterface {
 public:
  SplitBroadphase();
  ~SplitBroadphase() override;
  SplitBroadphase(const SplitBroadphase&) = delete;
  SplitBroadphase& operator=(const SplitBroadphase&) = delete;

  // The bytes of one proxy, for keeping room for them in Bullet's pool.
  static std::size_t ProxyBytes();

  // From rows of which groups meet which (bit j of rows[i]: group i meets
  // group j), the largest set of groups none of which meets itself or
  // another of the set; of sets as large, the one with the lowest groups.
  static std::uint32_t LargestApartSet(const std::array<std::uint32_t, 32>& rows);

  // Proxies made from now on whose groups all lie in these, and whose masks
  // name none of them, go to the tree of their own. Proxies made before stay
  // where they are; a new one joins them only while no pair of the tree
  // could pass the bit filter.
  void SetApartGroups(std::uint32_t groups) { apartGroups_ = groups; }
  // Off, proxies made from now on all share one tree, as in Bullet's own
  // broadphase: tests compare the two.
  void SetSplits(bool splits) { splits_ = splits; }
  void SetVelocityPrediction(btScalar prediction);

  // Casts and box tests for queries that keep only objects of these groups:
  // a half that holds none of them is not walked.
  void RayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback, const btVector3& aabbMin,
               const btVector3& aabbMax, std::uint32_t groups);
  void AabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback,
                std::uint32_t groups);

  // What setAabb does with the box the proxy already holds, without
  // handing the box over again: the leaf stays put and counts as moved now.
  void Touch(btBroadphaseProxy* proxy, btDispatcher* dispatcher);

  // The proxy lives in the tree of its own.
  static bool LivesApart(const btBroadphaseProxy& proxy);
  int ApartCount() const;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  PairCache& Pairs() { return pairs_; }
  btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override;

 private:
  struct Proxy;
  struct Collector;
  // Group and mask bits of the proxies in one half, bit by bit.
  struct BitCounts {
    std::array<int, 32> groups{};
    std::array<int, 32> masks{};
    std::uint32_t groupBits = 0;
    std::uint32_t maskBits = 0;
    int proxies = 0;
    void Add(std::uint32_t group, std::uint32_t mask, int sign);
    // Counts each set bit up or down, keeping held to the bits counted above zero.
    static void Count(std::uint32_t bits, int sign, std::array<int, 32>& counts, std::uint32_t& held);
  };

  bool JoinsApart(std::uint32_t group, std::uint32_t mask) const;
  btDbvtBroadphase& HomeOf(const Proxy& proxy);
  void AddPair(btBroadphaseProxy* a, btBroadphaseProxy* b);

  PairCache pairs_;
  // Stands in for the shared cache while the apart half runs its step, so
  // that only the other half cleans the pairs, once per step as one tree does.
  btHashedOverlappingPairCache idle_;
  btDbvtBroadphase others_;
  btDbvtBroadphase apart_;
  BitCounts othersBits_;
  BitCounts apartBits_;
  std::uint32_t apartGroups_ = 0;
  bool splits_ = true;
  int lastId_ = 0;
  // Leaf pairs met since the last step, which sets how much of the pair
  // cache the step's clean-up looks through.
  int newPairs_ = 1;
};

}  // namespace engine

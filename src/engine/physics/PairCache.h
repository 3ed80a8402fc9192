#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <vector>

namespace engine {

// Bullet's hashed pair cache keeping, for each proxy, a list of the pairs it
// is in, so that a proxy leaving the world goes straight to its own pairs
// instead of Bullet's two walks over every pair (most leaving fish are in
// one pair or none). Its pairs are cleaned and removed in the order those
// walks meet them, so the cache is left exactly as Bullet leaves it.
class PairCache : public btHashedOverlappingPairCache {
 public:
  // Every proxy handed to the cache is one of these.
  struct Proxy : btDbvtProxy {
    Proxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
        : btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask) {}
    int pairs = 0;
    // The place in the pair array of the first pair of its list, or none.
    int firstPair = -1;
  };

  PairCache();

  static int PairsOf(const btBroadphaseProxy& proxy) { return static_cast<const Proxy&>(proxy).pairs; }

  // Grows the pair array, its hash table and the lists to their working
  // size for that many pairs, so that play never grows them.
  void Reserve(int pairs);
  // Off, removing a proxy walks every pair as Bullet's cache does; the
  // lists are kept either way. Tests compare the two.
  void SetSkips(bool skips) { skips_ = skips; }

  // Removals of proxies since the cache was made: in no pair, in one, in
  // several; for tests that check a case takes the way it is about.
  struct Counts {
    std::uint64_t none = 0;
    std::uint64_t one = 0;
    std::uint64_t several = 0;
  };
  const Counts& GetCounts() const { return counts_; }

  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  // A pair's neighbours in the lists of its two proxies, by side (0 for the
  // pair's first proxy), as places in the pair array.
  struct Links {
    int next[2];
    int prev[2];
  };

  Proxy& ProxyAt(int pair, int side);
  // Which side of the pair the proxy is.
  int SideOf(int pair, const btBroadphaseProxy* proxy);
  void Link(int pair);
  void Unlink(int pair);
  // The pair at the end of the array was moved to the given place.
  void Moved(int to);
  void Count(const btBroadphaseProxy* proxy);

  std::vector<Links> links_;
  // The places of one proxy's pairs, in the order Bullet's walk meets them.
  std::vector<int> places_;
  bool skips_ = true;
  Counts counts_;
};

}  // namespace engine

#include "engine/physics/PairCache.h"

#include <algorithm>

namespace engine {
namespace {

// More pairs than one proxy is in at once, so its places are gathered
// without growing the list in play.
constexpr std::size_t kPlacesRoom = 256;

}  // namespace

PairCache::PairCache() { places_.reserve(kPlacesRoom); }

void PairCache::Reserve(int pairs) {
  links_.reserve(static_cast<std::size_t>(pairs));
  // The hash table is sized as the pair array grows, which only adding pairs
  // does. The stand-ins must all pair with the first, whatever filter is set.
  btOverlapFilterCallback* filter = getOverlapFilterCallback();
  setOverlapFilterCallback(nullptr);
  const btVector3 zero(0, 0, 0);
  std::vector<Proxy> proxies;
  proxies.reserve(static_cast<std::size_t>(pairs) + 1);
  for (int i = 0; i <= pairs; ++i) {
    proxies.emplace_back(zero, zero, nullptr, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    proxies.back().m_uniqueId = i + 1;
  }
  for (std::size_t i = 1; i < proxies.size(); ++i) addOverlappingPair(&proxies[0], &proxies[i]);
  for (std::size_t i = 1; i < proxies.size(); ++i) removeOverlappingPair(&proxies[0], &proxies[i], nullptr);
  setOverlapFilterCallback(filter);
}

PairCache::Proxy& PairCache::ProxyAt(int pair, int side) {
  const btBroadphasePair& at = getOverlappingPairArray()[pair];
  return static_cast<Proxy&>(side == 0 ? *at.m_pProxy0 : *at.m_pProxy1);
}

int PairCache::SideOf(int pair, const btBroadphaseProxy* proxy) {
  return getOverlappingPairArray()[pair].m_pProxy0 == proxy ? 0 : 1;
}

void PairCache::Link(int pair) {
  Links& links = links_[static_cast<std::size_t>(pair)];
  for (int side = 0; side < 2; ++side) {
    Proxy& proxy = ProxyAt(pair, side);
    links.prev[side] = -1;
    links.next[side] = proxy.firstPair;
    if (proxy.firstPair >= 0) {
      links_[static_cast<std::size_t>(proxy.firstPair)].prev[SideOf(proxy.firstPair, &proxy)] = pair;
    }
    proxy.firstPair = pair;
    ++proxy.pairs;
  }
}

void PairCache::Unlink(int pair) {
  const Links& links = links_[static_cast<std::size_t>(pair)];
  for (int side = 0; side < 2; ++side) {
    Proxy& proxy = ProxyAt(pair, side);
    const int prev = links.prev[side];
    const int next = links.next[side];
    if (prev >= 0) {
      links_[static_cast<std::size_t>(prev)].next[SideOf(prev, &proxy)] = next;
    } else {
      proxy.firstPair = next;
    }
    if (next >= 0) links_[static_cast<std::size_t>(next)].prev[SideOf(next, &proxy)] = prev;
    --proxy.pairs;
  }
}

void PairCache::Moved(int to) {
  const Links links = links_.back();
  links_[static_cast<std::size_t>(to)] = links;
  for (int side = 0; side < 2; ++side) {
    Proxy& proxy = ProxyAt(to, side);
    const int prev = links.prev[side];
    const int next = links.next[side];
    if (prev >= 0) {
      links_[static_cast<std::size_t>(prev)].next[SideOf(prev, &proxy)] = to;
    } else {
      proxy.firstPair = to;
    }
    if (next >= 0) links_[static_cast<std::size_t>(next)].prev[SideOf(next, &proxy)] = to;
  }
}

// Bullet adds and removes every pair through these two, its own walks and
// its sort included, so the lists follow every change of the cache.
btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (getNumOverlappingPairs() != before) {
    // A new pair goes at the end of the array.
    links_.push_back(Links{{-1, -1}, {-1, -1}});
    Link(before);
  }
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) {
  const btBroadphasePair* pair = findPair(proxy0, proxy1);
  if (pair == nullptr) return nullptr;
  // Bullet fills the gap with the pair at the end of the array.
  const int place = static_cast<int>(pair - &getOverlappingPairArray()[0]);
  const int last = getNumOverlappingPairs() - 1;
  Unlink(place);
  void* userData = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
  if (place != last) Moved(place);
  links_.pop_back();
  return userData;
}

void PairCache::Count(const btBroadphaseProxy* proxy) {
  const int pairs = PairsOf(*proxy);
  ++(pairs == 0 ? counts_.none : pairs == 1 ? counts_.one : counts_.several);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (!skips_) {
    btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    return;
  }
  Count(proxy);
  auto& listed = static_cast<Proxy&>(*proxy);
  // Bullet's walk goes up the array and looks again at a place it removed a
  // pair from, where the last pair now lies: it always meets next the
  // proxy's pair that lies first.
  while (listed.firstPair >= 0) {
    int first = listed.firstPair;
    for (int at = first; at >= 0; at = links_[static_cast<std::size_t>(at)].next[SideOf(at, proxy)]) {
      first = std::min(first, at);
    }
    const btBroadphasePair& pair = getOverlappingPairArray()[first];
    removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
  }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (!skips_) {
    btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    return;
  }
  Count(proxy);
  const auto& listed = static_cast<const Proxy&>(*proxy);
  places_.clear();
  for (int at = listed.firstPair; at >= 0; at = links_[static_cast<std::size_t>(at)].next[SideOf(at, proxy)]) {
    places_.push_back(at);
  }
  // Freed in the order Bullet's walk frees them, so the pool hands its
  // blocks out again in the same order.
  std::sort(places_.begin(), places_.end());
  btBroadphasePairArray& array = getOverlappingPairArray();
  for (const int at : places_) cleanOverlappingPair(array[at], dispatcher);
}

}  // namespace engine

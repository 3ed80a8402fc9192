#include "engine/physics/SplitBroadphase.h"

#include <bit>
#include <new>

namespace engine {

struct SplitBroadphase::Proxy : PairCache::Proxy {
  Proxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
      : PairCache::Proxy(aabbMin, aabbMax, userPtr, group, mask) {}
  bool apart = false;
};

// Hands every leaf pair a walk meets to the shared cache, as Bullet's own
// tree collider does.
struct SplitBroadphase::Collector : btDbvt::ICollide {
  Collector(SplitBroadphase& owner, const btDbvtProxy& proxy) : owner(owner), proxy(proxy) {}
  using btDbvt::ICollide::Process;
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    owner.AddPair(static_cast<btBroadphaseProxy*>(a->data), static_cast<btBroadphaseProxy*>(b->data));
  }
  void Process(const btDbvtNode* leaf) override { Process(leaf, proxy.leaf); }

  SplitBroadphase& owner;
  const btDbvtProxy& proxy;
};

namespace {

constexpr int kDynamic = btDbvtBroadphase::DYNAMIC_SET;
constexpr int kFixed = btDbvtBroadphase::FIXED_SET;

void LinkFirst(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}

void Unlink(btDbvtProxy* item, btDbvtProxy*& list) {
  if (item->links[0]) {
    item->links[0]->links[1] = item->links[1];
  } else {
    list = item->links[1];
  }
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Adds the bits of the set left to choose from to chosen, keeping the
// largest set found so far; sets no larger than it are not looked at.
void Choose(const std::array<std::uint32_t, 32>& meets, std::uint32_t left, std::uint32_t chosen, std::uint32_t& best) {
  if (std::popcount(chosen) + std::popcount(left) <= std::popcount(best)) return;
  if (left == 0) {
    best = chosen;
    return;
  }
  const int group = std::countr_zero(left);
  const std::uint32_t bit = 1u << group;
  const std::uint32_t rivals = meets[static_cast<std::size_t>(group)] & left & ~bit;
  Choose(meets, left & ~bit & ~rivals, chosen | bit, best);
  // Leaving out a group that meets none of the others left never helps.
  if (rivals != 0) Choose(meets, left & ~bit, chosen, best);
}

}  // namespace

void SplitBroadphase::BitCounts::Add(std::uint32_t group, std::uint32_t mask, int sign) {
  proxies += sign;
  Count(group, sign, groups, groupBits);
  Count(mask, sign, masks, maskBits);
}

void SplitBroadphase::BitCounts::Count(std::uint32_t bits, int sign, std::array<int, 32>& counts,
                                       std::uint32_t& held) {
  for (; bits != 0; bits &= bits - 1) {
    const int at = std::countr_zero(bits);
    counts[static_cast<std::size_t>(at)] += sign;
    if (counts[static_cast<std::size_t>(at)] > 0) {
      held |= 1u << at;
    } else {
      held &= ~(1u << at);
    }
  }
}

SplitBroadphase::SplitBroadphase() : others_(&pairs_), apart_(&pairs_) {}

SplitBroadphase::~SplitBroadphase() = default;

std::size_t SplitBroadphase::ProxyBytes() { return sizeof(Proxy); }

std::uint32_t SplitBroadphase::LargestApartSet(const std::array<std::uint32_t, 32>& rows) {
  std::array<std::uint32_t, 32> meets{};
  std::uint32_t candidates = 0;
  for (int i = 0; i < 32; ++i) {
    const std::uint32_t row = rows[static_cast<std::size_t>(i)];
    if ((row >> i & 1u) == 0) candidates |= 1u << i;
    for (int j = 0; j < 32; ++j) {
      if ((row >> j & 1u) == 0) continue;
      meets[static_cast<std::size_t>(i)] |= 1u << j;
      meets[static_cast<std::size_t>(j)] |= 1u << i;
    }
  }
  std::uint32_t best = 0;
  Choose(meets, candidates, 0, best);
  return best;
}

void SplitBroadphase::SetVelocityPrediction(btScalar prediction) {
  others_.setVelocityPrediction(prediction);
  apart_.setVelocityPrediction(prediction);
}

bool SplitBroadphase::LivesApart(const btBroadphaseProxy& proxy) { return static_cast<const Proxy&>(proxy).apart; }

int SplitBroadphase::ApartCount() const { return apartBits_.proxies; }

bool SplitBroadphase::JoinsApart(std::uint32_t group, std::uint32_t mask) const {
  // The tree is never collided against itself, so no two of its proxies may
  // pass the filter's bit test; its own groups and masks decide, whatever
  // groups were chosen when the others came.
  return splits_ && group != 0 && (group & ~apartGroups_) == 0 && (mask & apartGroups_) == 0 &&
         (group & apartBits_.maskBits) == 0 && (mask & apartBits_.groupBits) == 0;
}

btDbvtBroadphase& SplitBroadphase::HomeOf(const Proxy& proxy) { return proxy.apart ? apart_ : others_; }

void SplitBroadphase::AddPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  pairs_.addOverlappingPair(a, b);
  ++newPairs_;
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* /*dispatcher*/) {
  const auto group = static_cast<std::uint32_t>(collisionFilterGroup);
  const auto mask = static_cast<std::uint32_t>(collisionFilterMask);
  auto* proxy = new (btAlignedAlloc(sizeof(Proxy), 16))
      Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy->apart = JoinsApart(group, mask);
  btDbvtBroadphase& home = HomeOf(*proxy);
  (proxy->apart ? apartBits_ : othersBits_).Add(group, mask, 1);
  // Set up as Bullet's tree sets up its own: numbered over both halves, a
  // fresh leaf in the dynamic set of the current stage.
  proxy->stage = home.m_stageCurrent;
  proxy->m_uniqueId = ++lastId_;
  proxy->leaf = home.m_sets[kDynamic].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  LinkFirst(proxy, home.m_stageRoots[home.m_stageCurrent]);
  Collector collector(*this, *proxy);
  const btDbvtVolume& volume = proxy->leaf->volume;
  for (const int set : {kDynamic, kFixed}) {
    others_.m_sets[set].collideTV(others_.m_sets[set].m_root, volume, collector);
    if (!proxy->apart) apart_.m_sets[set].collideTV(apart_.m_sets[set].m_root, volume, collector);
  }
  return proxy;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
  auto* proxy = static_cast<Proxy*>(absproxy);
  (proxy->apart ? apartBits_ : othersBits_)
      .Add(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup),
           static_cast<std::uint32_t>(proxy->m_collisionFilterMask), -1);
  // Drops the proxy's pairs from the shared cache and frees it.
  HomeOf(*proxy).destroyProxy(proxy, dispatcher);
}

void SplitBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  auto* proxy = static_cast<Proxy*>(absproxy);
  btDbvtBroadphase& home = HomeOf(*proxy);
  // Bullet's own update moves the leaf and the stage; with its collide
  // deferred it leaves the pairs to us, and it marks a clean-up exactly when
  // the leaf was put somewhere new.
  const bool cleanup = home.m_needcleanup;
  home.m_needcleanup = false;
  home.m_deferedcollide = true;
  home.setAabb(proxy, aabbMin, aabbMax, dispatcher);
  home.m_deferedcollide = false;
  const bool moved = home.m_needcleanup;
  home.m_needcleanup = cleanup || moved;
  if (!moved) return;
  Collector collector(*this, *proxy);
  for (const int set : {kFixed, kDynamic}) {
    btDbvt& other = others_.m_sets[set];
    other.collideTTpersistentStack(other.m_root, proxy->leaf, collector);
    if (proxy->apart) continue;
    btDbvt& apart = apart_.m_sets[set];
    apart.collideTTpersistentStack(apart.m_root, proxy->leaf, collector);
  }
}

void SplitBroadphase::Touch(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
  auto* proxy = static_cast<Proxy*>(absproxy);
  btDbvtBroadphase& home = HomeOf(*proxy);
  // A settled leaf goes back to the dynamic set, and a leaf that does not
  // hold its box is put somewhere new: both as Bullet's own update does.
  if (proxy->stage == btDbvtBroadphase::STAGECOUNT ||
      !proxy->leaf->volume.Contain(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax))) {
    const btVector3 aabbMin = proxy->m_aabbMin;
    const btVector3 aabbMax = proxy->m_aabbMax;
    setAabb(proxy, aabbMin, aabbMax, dispatcher);
    return;
  }
  ++home.m_updates_call;
  Unlink(proxy, home.m_stageRoots[proxy->stage]);
  proxy->stage = home.m_stageCurrent;
  LinkFirst(proxy, home.m_stageRoots[home.m_stageCurrent]);
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  others_.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
  apart_.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  others_.aabbTest(aabbMin, aabbMax, callback);
  apart_.aabbTest(aabbMin, aabbMax, callback);
}

void SplitBroadphase::RayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax, std::uint32_t groups) {
  if ((othersBits_.groupBits & groups) != 0) others_.rayTest(from, to, callback, aabbMin, aabbMax);
  if ((apartBits_.groupBits & groups) != 0) apart_.rayTest(from, to, callback, aabbMin, aabbMax);
}

void SplitBroadphase::AabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback,
                               std::uint32_t groups) {
  if ((othersBits_.groupBits & groups) != 0) others_.aabbTest(aabbMin, aabbMax, callback);
  if ((apartBits_.groupBits & groups) != 0) apart_.aabbTest(aabbMin, aabbMax, callback);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // One tree would settle the leaves of both halves that stayed put and then
  // clean its pairs once. The apart half settles its own against an empty
  // cache; the other half then cleans the shared one, as much of it as the
  // pairs met over both halves call for.
  const int next = (apart_.m_stageCurrent + 1) % btDbvtBroadphase::STAGECOUNT;
  const bool apartCleanup = apart_.m_needcleanup || apart_.m_stageRoots[next] != nullptr;
  apart_.m_paircache = &idle_;
  apart_.collide(dispatcher);
  apart_.m_paircache = &pairs_;
  others_.m_needcleanup = others_.m_needcleanup || apartCleanup;
  others_.m_newpairs = newPairs_;
  others_.collide(dispatcher);
  newPairs_ = 1;
  others_.performDeferredRemoval(dispatcher);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  const bool othersEmpty = others_.m_sets[kDynamic].empty() && others_.m_sets[kFixed].empty();
  const bool apartEmpty = apart_.m_sets[kDynamic].empty() && apart_.m_sets[kFixed].empty();
  if (apartEmpty) {
    others_.getBroadphaseAabb(aabbMin, aabbMax);
    return;
  }
  apart_.getBroadphaseAabb(aabbMin, aabbMax);
  if (othersEmpty) return;
  btVector3 otherMin;
  btVector3 otherMax;
  others_.getBroadphaseAabb(otherMin, otherMax);
  aabbMin.setMin(otherMin);
  aabbMax.setMax(otherMax);
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
  if (othersBits_.proxies != 0 || apartBits_.proxies != 0) return;
  others_.resetPool(dispatcher);
  apart_.resetPool(dispatcher);
  lastId_ = 0;
  newPairs_ = 1;
}

void SplitBroadphase::printStats() {
  others_.printStats();
  apart_.printStats();
}

}  // namespace engine

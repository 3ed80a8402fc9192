#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BulletMemory.h"
#include "engine/physics/PairCache.h"

namespace {

using engine::PairCache;

constexpr int kProxies = 8;
// Proxies of this group meet only the walls; the rest meet everything.
constexpr int kFishGroup = 2;
constexpr int kWallGroup = 4;

// Stands in for a narrow phase: it writes down its pair as it is freed, so
// two caches can be seen to free the same algorithms in the same order.
class TaggedAlgorithm : public btCollisionAlgorithm {
 public:
  TaggedAlgorithm(const btCollisionAlgorithmConstructionInfo& info, std::string tag, std::vector<std::string>& freed)
      : btCollisionAlgorithm(info), tag_(std::move(tag)), freed_(freed) {}
  ~TaggedAlgorithm() override { freed_.push_back(tag_); }
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}

 private:
  std::string tag_;
  std::vector<std::string>& freed_;
};

struct Op {
  enum Kind { Add, Remove, RemoveAll, Clean, CleanPair, DropOdd, Sort };
  Kind kind;
  int a = 0;
  int b = 0;
};

Op AddPair(int a, int b) { return {Op::Add, a, b}; }
Op RemovePair(int a, int b) { return {Op::Remove, a, b}; }
Op RemoveAllOf(int a) { return {Op::RemoveAll, a}; }
Op CleanAllOf(int a) { return {Op::Clean, a}; }
Op CleanOne(int a, int b) { return {Op::CleanPair, a, b}; }
// Removes, through a walk's callback, the pairs whose ids add up to an odd number.
Op DropOddPairs() { return {Op::DropOdd}; }
Op SortPairs() { return {Op::Sort}; }

struct CacheCase {
  const char* name;
  std::vector<Op> ops;
};

void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

struct DropOdd : btOverlapCallback {
  bool processOverlap(btBroadphasePair& pair) override {
    return (pair.m_pProxy0->m_uniqueId + pair.m_pProxy1->m_uniqueId) % 2 == 1;
  }
};

// The same operations on Bullet's own cache and on ours, which must end in
// the same pairs in the same order, free the same algorithms in the same
// order, and count on each proxy the pairs a walk finds it in.
class PairCacheTest : public ::testing::TestWithParam<CacheCase> {
 protected:
  struct Side {
    std::unique_ptr<btHashedOverlappingPairCache> cache;
    std::vector<std::unique_ptr<PairCache::Proxy>> proxies;
    std::vector<std::string> freed;
  };

  void SetUp() override {
    engine::BulletMemory::Install();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    plain_.cache = std::make_unique<btHashedOverlappingPairCache>();
    counted_.cache = std::make_unique<PairCache>();
    for (Side* side : {&plain_, &counted_}) {
      for (int i = 0; i < kProxies; ++i) {
        const int group = i < 2 ? kWallGroup : kFishGroup;
        const int mask = i < 2 ? kWallGroup | kFishGroup : kWallGroup;
        auto proxy = std::make_unique<PairCache::Proxy>(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, group, mask);
        proxy->m_uniqueId = i + 1;
        side->proxies.push_back(std::move(proxy));
      }
    }
  }

  void TearDown() override {
    for (Side* side : {&plain_, &counted_}) {
      for (auto& proxy : side->proxies)
        side->cache->removeOverlappingPairsContainingProxy(proxy.get(), dispatcher_.get());
    }
  }

  void Apply(Side& side, const Op& op) {
    btBroadphaseProxy* a = side.proxies[static_cast<std::size_t>(op.a)].get();
    btBroadphaseProxy* b = side.proxies[static_cast<std::size_t>(op.b)].get();
    btDispatcher* dispatcher = dispatcher_.get();
    switch (op.kind) {
      case Op::Add:
        if (btBroadphasePair* pair = side.cache->addOverlappingPair(a, b); pair && !pair->m_algorithm) {
          btCollisionAlgorithmConstructionInfo info(dispatcher, 0);
          void* memory = dispatcher->allocateCollisionAlgorithm(sizeof(TaggedAlgorithm));
          pair->m_algorithm = new (memory)
              TaggedAlgorithm(info, std::to_string(a->m_uniqueId) + "-" + std::to_string(b->m_uniqueId), side.freed);
        }
        break;
      case Op::Remove:
        side.cache->removeOverlappingPair(a, b, dispatcher);
        break;
      case Op::RemoveAll:
        side.cache->removeOverlappingPairsContainingProxy(a, dispatcher);
        break;
      case Op::Clean:
        side.cache->cleanProxyFromPairs(a, dispatcher);
        break;
      case Op::CleanPair:
        if (btBroadphasePair* pair = side.cache->findPair(a, b)) side.cache->cleanOverlappingPair(*pair, dispatcher);
        break;
      case Op::DropOdd: {
        DropOdd drop;
        side.cache->processAllOverlappingPairs(&drop, dispatcher);
        break;
      }
      // Bullet keeps the sort private to the hashed cache's own callers.
      case Op::Sort:
        static_cast<btOverlappingPairCache&>(*side.cache).sortOverlappingPairs(dispatcher);
        break;
    }
  }

  static std::string Show(btOverlappingPairCache& cache) {
    std::string text;
    btBroadphasePairArray& array = cache.getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
      text += std::to_string(array[i].m_pProxy0->m_uniqueId) + "-" + std::to_string(array[i].m_pProxy1->m_uniqueId) +
              (array[i].m_algorithm ? "* " : " ");
    }
    return text;
  }

  static int Walked(btOverlappingPairCache& cache, const btBroadphaseProxy* proxy) {
    int count = 0;
    btBroadphasePairArray& array = cache.getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
      if (array[i].m_pProxy0 == proxy || array[i].m_pProxy1 == proxy) ++count;
    }
    return count;
  }

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  Side plain_;
  Side counted_;
};

TEST_P(PairCacheTest, LeavesThePairsBulletsCacheLeavesAndCountsThem) {
  const CacheCase& c = GetParam();
  for (std::size_t i = 0; i < c.ops.size(); ++i) {
    Apply(plain_, c.ops[i]);
    Apply(counted_, c.ops[i]);
    const std::string where = std::string(c.name) + " after op " + std::to_string(i);
    ASSERT_EQ(Show(*counted_.cache), Show(*plain_.cache)) << where;
    ASSERT_EQ(counted_.freed, plain_.freed) << where;
    for (const auto& proxy : counted_.proxies) {
      ASSERT_EQ(PairCache::PairsOf(*proxy), Walked(*counted_.cache, proxy.get()))
          << where << ", proxy " << proxy->m_uniqueId;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PairCacheTest,
    ::testing::Values(
        CacheCase{"ProxyInNoPair",
                  {AddPair(0, 2), AddPair(1, 3), CleanAllOf(5), RemoveAllOf(5), CleanAllOf(4), RemoveAllOf(4)}},
        CacheCase{"ProxyInOnePair",
                  {AddPair(0, 2), AddPair(3, 1), AddPair(0, 4), CleanAllOf(3), RemoveAllOf(3), RemoveAllOf(4),
                   AddPair(4, 1), CleanOne(0, 2), RemoveAllOf(2)}},
        // Its pairs lie at the end of the array, so each removal moves
        // another of them into the gap.
        CacheCase{"ProxyWithItsPairsAtTheEnd",
                  {AddPair(1, 2), AddPair(0, 3), AddPair(1, 4), AddPair(0, 5), AddPair(6, 0), AddPair(0, 7),
                   CleanAllOf(0), RemoveAllOf(0), AddPair(4, 0), AddPair(0, 2), RemoveAllOf(1), RemoveAllOf(0)}},
        CacheCase{"ProxyInManyPairs",
                  {AddPair(0, 2), AddPair(1, 3), AddPair(0, 1), AddPair(4, 0), AddPair(1, 5), AddPair(0, 6),
                   AddPair(7, 1), CleanAllOf(0), RemoveAllOf(0), CleanAllOf(1), AddPair(0, 3), RemoveAllOf(1)}},
        // The cache keeps one pair however often, and in whichever order, it is met.
        CacheCase{"PairMetAgain", {AddPair(0, 2), AddPair(2, 0), AddPair(0, 2), RemoveAllOf(2), AddPair(2, 0)}},
        // Fish never pair with fish, and removing a pair that is not there changes nothing.
        CacheCase{"FilteredOrMissingPairs",
                  {AddPair(2, 3), AddPair(4, 5), RemovePair(0, 2), AddPair(0, 2), RemovePair(0, 3), RemovePair(2, 0),
                   RemovePair(2, 0), CleanAllOf(2), RemoveAllOf(3)}},
        // After its other pairs go one by one, the last one left is the one found.
        CacheCase{"LastPairLeftAfterChurn",
                  {AddPair(0, 2), AddPair(0, 3), AddPair(0, 4), AddPair(1, 0), RemovePair(3, 0), RemovePair(0, 1),
                   RemovePair(4, 0), CleanAllOf(0), RemoveAllOf(0), AddPair(1, 4), AddPair(1, 5), RemovePair(1, 5),
                   RemoveAllOf(1)}},
        CacheCase{"PairsDroppedByAWalksCallback",
                  {AddPair(0, 2), AddPair(0, 3), AddPair(1, 2), AddPair(1, 3), AddPair(0, 1), AddPair(1, 6),
                   DropOddPairs(), RemoveAllOf(1), AddPair(0, 5), DropOddPairs(), RemoveAllOf(0)}},
        CacheCase{"SortedCache",
                  {AddPair(1, 7), AddPair(0, 5), AddPair(1, 2), AddPair(0, 3), AddPair(0, 1), SortPairs(),
                   RemoveAllOf(5), CleanAllOf(1), SortPairs(), RemoveAllOf(1), RemoveAllOf(0)}}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

// Room made before play holds no stand-in afterwards and counts none on any proxy.
TEST(PairCacheReserveTest, StandInPairsLeaveNothingBehind) {
  engine::BulletMemory::Install();
  PairCache cache;
  cache.Reserve(64);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 0);
  EXPECT_GE(cache.getOverlappingPairArray().capacity(), 64);
  PairCache::Proxy a(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, kFishGroup, kWallGroup);
  PairCache::Proxy b(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, kWallGroup, kFishGroup);
  a.m_uniqueId = 1;
  b.m_uniqueId = 2;
  ASSERT_NE(cache.addOverlappingPair(&a, &b), nullptr);
  EXPECT_EQ(PairCache::PairsOf(a), 1);
  EXPECT_EQ(PairCache::PairsOf(b), 1);
  cache.removeOverlappingPairsContainingProxy(&b, nullptr);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 0);
  EXPECT_EQ(PairCache::PairsOf(a), 0);
}

}  // namespace

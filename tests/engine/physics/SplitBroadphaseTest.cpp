#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BulletMemory.h"
#include "engine/physics/SplitBroadphase.h"

namespace {

using engine::SplitBroadphase;

// Groups as a game's layers would use them: fish never meet fish, bodies
// meet neither fish nor bodies, mouths meet fish and bodies but no mouth,
// walls meet everything.
constexpr std::uint32_t kFish = 1u << 1;
constexpr std::uint32_t kBody = 1u << 2;
constexpr std::uint32_t kMouth = 1u << 3;
constexpr std::uint32_t kWall = 1u << 4;

constexpr std::uint32_t MaskOf(std::uint32_t group) {
  switch (group) {
    case kFish:
      return kMouth | kWall;
    case kBody:
      return kMouth | kWall;
    case kMouth:
      return kFish | kBody | kWall;
    default:
      return kFish | kBody | kMouth | kWall;
  }
}

// The bit test the world's filter starts with; its owner checks come after
// and never let through a pair the bits turn away.
class BitsFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
  }
};

struct Op {
  enum Kind { Make, Move, Drop, Step, Groups };
  Kind kind;
  // The proxy's number in the case, in the order the case makes them; for
  // Groups, the groups that live apart from then on.
  std::uint32_t index = 0;
  std::uint32_t group = 0;
  btVector3 centre = btVector3(0, 0, 0);
  btVector3 half = btVector3(0.5f, 0.5f, 0.5f);
};

btVector3 Cube(btScalar half) { return btVector3(half, half, half); }

Op MakeAt(std::uint32_t group, btVector3 centre, btVector3 half = Cube(0.5f)) {
  return {Op::Make, 0, group, centre, half};
}
Op MoveTo(std::uint32_t index, btVector3 centre, btVector3 half = Cube(0.5f)) {
  return {Op::Move, index, 0, centre, half};
}
Op DropIt(std::uint32_t index) { return {Op::Drop, index}; }
Op StepOnce() { return {Op::Step}; }
Op ApartFrom(std::uint32_t groups) { return {Op::Groups, groups}; }

struct SplitCase {
  const char* name;
  std::vector<Op> ops;
  // No two apart proxies ever overlap, so one tree would meet no leaf pair
  // the split skips and cleans its cache at the same pace: then even the
  // stale pairs left for a later clean-up must be the same.
  bool sameCleanUp;
  // Proxies the case must see living apart, or it proves nothing.
  int apartAtSomePoint;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

using PairSet = std::set<std::pair<int, int>>;

// Pairs by the ids of their proxies; with live, only those whose leaves'
// boxes still overlap, which both broadphases must hold whatever their pace
// of clean-up.
PairSet Pairs(btBroadphaseInterface& broadphase, bool live) {
  PairSet pairs;
  btBroadphasePairArray& array = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < array.size(); ++i) {
    auto* a = static_cast<btDbvtProxy*>(array[i].m_pProxy0);
    auto* b = static_cast<btDbvtProxy*>(array[i].m_pProxy1);
    if (live && !Intersect(a->leaf->volume, b->leaf->volume)) continue;
    pairs.insert({a->m_uniqueId, b->m_uniqueId});
  }
  return pairs;
}

std::string Show(const PairSet& pairs) {
  std::string text;
  for (const auto& [a, b] : pairs) text += std::to_string(a) + "-" + std::to_string(b) + " ";
  return text;
}

class SplitBroadphaseTest : public ::testing::TestWithParam<SplitCase> {
 protected:
  void SetUp() override {
    engine::BulletMemory::Install();
    plain_ = std::make_unique<btDbvtBroadphase>();
    split_ = std::make_unique<SplitBroadphase>();
    plain_->setVelocityPrediction(1.0f);
    split_->SetVelocityPrediction(1.0f);
    plain_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    split_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    split_->SetApartGroups(kFish | kBody);
  }

  void TearDown() override {
    for (std::size_t i = 0; i < plainProxies_.size(); ++i) {
      if (!plainProxies_[i]) continue;
      plain_->destroyProxy(plainProxies_[i], nullptr);
      split_->destroyProxy(splitProxies_[i], nullptr);
    }
  }

  static void Box(const Op& op, btVector3& min, btVector3& max) {
    min = op.centre - op.half;
    max = op.centre + op.half;
  }

  void Apply(const Op& op) {
    btVector3 min;
    btVector3 max;
    Box(op, min, max);
    switch (op.kind) {
      case Op::Make: {
        const int group = static_cast<int>(op.group);
        const int mask = static_cast<int>(MaskOf(op.group));
        plainProxies_.push_back(plain_->createProxy(min, max, 0, nullptr, group, mask, nullptr));
        splitProxies_.push_back(split_->createProxy(min, max, 0, nullptr, group, mask, nullptr));
        break;
      }
      case Op::Move:
        plain_->setAabb(plainProxies_[op.index], min, max, nullptr);
        split_->setAabb(splitProxies_[op.index], min, max, nullptr);
        break;
      case Op::Drop:
        plain_->destroyProxy(plainProxies_[op.index], nullptr);
        split_->destroyProxy(splitProxies_[op.index], nullptr);
        plainProxies_[op.index] = nullptr;
        splitProxies_[op.index] = nullptr;
        break;
      case Op::Step:
        plain_->calculateOverlappingPairs(nullptr);
        split_->calculateOverlappingPairs(nullptr);
        break;
      case Op::Groups:
        split_->SetApartGroups(op.index);
        break;
    }
  }

  BitsFilter filter_;
  std::unique_ptr<btDbvtBroadphase> plain_;
  std::unique_ptr<SplitBroadphase> split_;
  std::vector<btBroadphaseProxy*> plainProxies_;
  std::vector<btBroadphaseProxy*> splitProxies_;
};

// Whatever the proxies do, the split finds the pairs one Bullet tree finds,
// numbers its proxies as that tree does, and (where no leaf pair is skipped)
// lets go of stale pairs on the same steps.
TEST_P(SplitBroadphaseTest, FindsThePairsOneTreeFinds) {
  const SplitCase& c = GetParam();
  int mostApart = 0;
  for (std::size_t i = 0; i < c.ops.size(); ++i) {
    Apply(c.ops[i]);
    mostApart = std::max(mostApart, split_->ApartCount());
    const std::string where = std::string(c.name) + " after op " + std::to_string(i);
    if (c.ops[i].kind == Op::Make) {
      ASSERT_EQ(splitProxies_.back()->m_uniqueId, plainProxies_.back()->m_uniqueId) << where;
    }
    const PairSet plainLive = Pairs(*plain_, true);
    const PairSet splitLive = Pairs(*split_, true);
    ASSERT_EQ(Show(splitLive), Show(plainLive)) << where;
    if (c.sameCleanUp) {
      ASSERT_EQ(Show(Pairs(*split_, false)), Show(Pairs(*plain_, false))) << where;
    }
  }
  EXPECT_GE(mostApart, c.apartAtSomePoint);
}

std::vector<Op> Concat(std::vector<std::vector<Op>> parts) {
  std::vector<Op> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<Op> Steps(int count) { return std::vector<Op>(static_cast<std::size_t>(count), StepOnce()); }

// A mouth swept through a flock of overlapping fish, in small steps, so that
// some moves stay inside the fattened leaves and some cross their edges.
std::vector<Op> MouthThroughFlock() {
  std::vector<Op> ops;
  for (int i = 0; i < 8; ++i) ops.push_back(MakeAt(kFish, btVector3(0.4f * static_cast<float>(i), 0, 0)));
  ops.push_back(MakeAt(kMouth, btVector3(-3, 0, 0)));
  for (int step = 0; step < 40; ++step) {
    ops.push_back(MoveTo(8, btVector3(-3 + 0.2f * static_cast<float>(step), 0.1f, 0)));
    // The flock drifts the other way, each fish its own pace.
    for (std::uint32_t f = 0; f < 8; ++f) {
      ops.push_back(
          MoveTo(f, btVector3(0.4f * static_cast<float>(f) - 0.03f * static_cast<float>(step * (1 + f % 3)), 0, 0)));
    }
    ops.push_back(StepOnce());
  }
  return ops;
}

// Fish far apart from one another, each passing two walls and a mouth in
// steps a little shorter than their leaves are fattened by, so that some
// moves stay inside the leaf and some cross its edge.
std::vector<Op> LoneFishPastWalls() {
  const btVector3 tall(1, 8, 1);
  std::vector<Op> ops = {MakeAt(kWall, btVector3(0, 5, 0), tall), MakeAt(kWall, btVector3(10, 5, 0), tall),
                         MakeAt(kMouth, btVector3(20, 5, 0), tall)};
  for (int f = 0; f < 3; ++f) ops.push_back(MakeAt(kFish, btVector3(-3, 5.0f * static_cast<float>(f), 0)));
  for (int step = 0; step < 60; ++step) {
    for (std::uint32_t f = 0; f < 3; ++f) {
      ops.push_back(MoveTo(3 + f, btVector3(-3 + 0.45f * static_cast<float>(step), 5.0f * static_cast<float>(f), 0)));
    }
    ops.push_back(StepOnce());
  }
  return ops;
}

// Mouths that each overlap a wall jump away together; the clean-up looks at
// so few pairs a step that it lets go of their stale pairs one by one, while
// a lone fish far away is put somewhere new every step.
std::vector<Op> StalePairsCleanedOverSteps() {
  std::vector<Op> ops;
  for (int w = 0; w < 12; ++w) ops.push_back(MakeAt(kWall, btVector3(3.0f * static_cast<float>(w), 0, 0), Cube(1)));
  for (int m = 0; m < 12; ++m) ops.push_back(MakeAt(kMouth, btVector3(3.0f * static_cast<float>(m), 0.5f, 0)));
  ops.push_back(MakeAt(kFish, btVector3(100, 0, 0)));
  ops.push_back(StepOnce());
  for (std::uint32_t m = 0; m < 12; ++m) ops.push_back(MoveTo(12 + m, btVector3(3.0f * static_cast<float>(m), 50, 0)));
  for (int step = 0; step < 20; ++step) {
    ops.push_back(MoveTo(24, btVector3(100, step % 2 == 0 ? 10.0f : 0.0f, 0)));
    ops.push_back(StepOnce());
  }
  return ops;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SplitBroadphaseTest,
    ::testing::Values(
        SplitCase{"FishAgainstWallAndMouth",
                  Concat({{MakeAt(kWall, btVector3(0, 0, 0), Cube(1)), MakeAt(kMouth, btVector3(3, 0, 0)),
                           MakeAt(kFish, btVector3(-3, 0, 0))},
                          Steps(1),
                          {MoveTo(2, btVector3(-1.2f, 0, 0)), StepOnce(), MoveTo(2, btVector3(1.5f, 0, 0)), StepOnce(),
                           MoveTo(2, btVector3(2.6f, 0, 0)), StepOnce(), MoveTo(2, btVector3(6, 0, 0)), StepOnce()},
                          Steps(4)}),
                  true, 1},
        SplitCase{"OthersAgainstOthers",
                  Concat({{MakeAt(kWall, btVector3(0, 0, 0)), MakeAt(kMouth, btVector3(3, 0, 0)),
                           MakeAt(kMouth, btVector3(-3, 0, 0))},
                          {MoveTo(1, btVector3(0.8f, 0, 0)), StepOnce(), MoveTo(2, btVector3(-0.8f, 0, 0)), StepOnce(),
                           MoveTo(1, btVector3(-0.2f, 0, 0)), StepOnce(), MoveTo(1, btVector3(4, 0, 0)),
                           MoveTo(2, btVector3(-4, 0, 0))},
                          Steps(4)}),
                  true, 0},
        SplitCase{"BothMovedInOneStep",
                  Concat({{MakeAt(kFish, btVector3(-2, 0, 0)), MakeAt(kMouth, btVector3(2, 0, 0)),
                           MakeAt(kBody, btVector3(0, 3, 0))},
                          {MoveTo(0, btVector3(-0.4f, 0, 0)), MoveTo(1, btVector3(0.4f, 0, 0)),
                           MoveTo(2, btVector3(0, 0.5f, 0)), StepOnce(), MoveTo(0, btVector3(-2, 0, 0)),
                           MoveTo(1, btVector3(2, 0, 0)), StepOnce()},
                          Steps(3)}),
                  false, 2},
        SplitCase{"AcrossTheEdgeOfAFattenedLeaf", LoneFishPastWalls(), true, 3},
        SplitCase{"MouthThroughAFlock", MouthThroughFlock(), false, 8},
        SplitCase{"RemovedWhileOverlapping",
                  Concat({{MakeAt(kWall, btVector3(0, 0, 0), Cube(1)), MakeAt(kFish, btVector3(0.5f, 0, 0)),
                           MakeAt(kMouth, btVector3(-0.5f, 0, 0)), MakeAt(kFish, btVector3(-0.5f, 3, 0))},
                          Steps(1),
                          {DropIt(1), StepOnce(), DropIt(0), StepOnce(), MoveTo(3, btVector3(-0.5f, 0.2f, 0)),
                           StepOnce(), DropIt(2)},
                          Steps(3)}),
                  true, 2},
        SplitCase{"ReEnabledWhereItWas",
                  Concat({{MakeAt(kWall, btVector3(0, 0, 0), Cube(1)), MakeAt(kFish, btVector3(0.5f, 0, 0))},
                          Steps(3),
                          {DropIt(1), StepOnce(), MakeAt(kFish, btVector3(0.5f, 0, 0)), StepOnce(),
                           MakeAt(kMouth, btVector3(0.5f, 0, 0)), StepOnce(), DropIt(3),
                           MakeAt(kMouth, btVector3(0.5f, 0, 0))},
                          Steps(3)}),
                  true, 1},
        // Left alone, leaves settle into the fixed set; a move brings them back.
        SplitCase{
            "SettledLeavesMovedAgain",
            Concat({{MakeAt(kWall, btVector3(0, 0, 0), Cube(1)), MakeAt(kFish, btVector3(3, 0, 0)),
                     MakeAt(kMouth, btVector3(-3, 0, 0))},
                    Steps(5),
                    {MoveTo(1, btVector3(1.2f, 0, 0)), MoveTo(2, btVector3(-1.2f, 0, 0)), StepOnce()},
                    Steps(5),
                    {MoveTo(1, btVector3(0, 0.4f, 0)), StepOnce(), MoveTo(2, btVector3(0.4f, 0, 0)), StepOnce()}}),
            true, 1},
        // A mouth may meet the fish living apart, so even with mouths chosen
        // to live apart it must not join them there.
        SplitCase{
            "GroupsChosenAgainWhileFishLiveApart",
            Concat({{MakeAt(kFish, btVector3(0, 0, 0)), ApartFrom(kMouth), MakeAt(kMouth, btVector3(3, 0, 0)),
                     MakeAt(kFish, btVector3(0, 3, 0))},
                    Steps(1),
                    {MoveTo(1, btVector3(0.5f, 0, 0)), StepOnce(), MoveTo(2, btVector3(0.5f, 0.5f, 0)), StepOnce()},
                    Steps(2)}),
            true, 1},
        SplitCase{"StalePairsCleanedOverSteps", StalePairsCleanedOverSteps(), true, 1}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SplitBroadphaseIdsTest, NumberingStartsAgainAfterAResetOfAnEmptyBroadphase) {
  engine::BulletMemory::Install();
  SplitBroadphase split;
  split.SetApartGroups(kFish);
  const btVector3 min(0, 0, 0);
  const btVector3 max(1, 1, 1);
  btBroadphaseProxy* fish = split.createProxy(min, max, 0, nullptr, kFish, MaskOf(kFish), nullptr);
  btBroadphaseProxy* wall = split.createProxy(min, max, 0, nullptr, kWall, MaskOf(kWall), nullptr);
  EXPECT_EQ(fish->m_uniqueId, 1);
  EXPECT_EQ(wall->m_uniqueId, 2);
  EXPECT_TRUE(SplitBroadphase::LivesApart(*fish));
  EXPECT_FALSE(SplitBroadphase::LivesApart(*wall));
  // Not empty yet: the numbering goes on.
  split.destroyProxy(fish, nullptr);
  split.resetPool(nullptr);
  btBroadphaseProxy* again = split.createProxy(min, max, 0, nullptr, kFish, MaskOf(kFish), nullptr);
  EXPECT_EQ(again->m_uniqueId, 3);
  split.destroyProxy(again, nullptr);
  split.destroyProxy(wall, nullptr);
  split.resetPool(nullptr);
  btBroadphaseProxy* fresh = split.createProxy(min, max, 0, nullptr, kWall, MaskOf(kWall), nullptr);
  EXPECT_EQ(fresh->m_uniqueId, 1);
  split.destroyProxy(fresh, nullptr);
}

TEST(SplitBroadphaseBoundsTest, CoverTheLeavesOfBothHalves) {
  engine::BulletMemory::Install();
  SplitBroadphase split;
  split.SetApartGroups(kFish);
  btVector3 min;
  btVector3 max;
  split.getBroadphaseAabb(min, max);
  EXPECT_EQ(min, btVector3(0, 0, 0));
  EXPECT_EQ(max, btVector3(0, 0, 0));
  btBroadphaseProxy* fish =
      split.createProxy(btVector3(-5, 0, 0), btVector3(-4, 1, 1), 0, nullptr, kFish, MaskOf(kFish), nullptr);
  split.getBroadphaseAabb(min, max);
  EXPECT_EQ(min, btVector3(-5, 0, 0));
  EXPECT_EQ(max, btVector3(-4, 1, 1));
  btBroadphaseProxy* wall =
      split.createProxy(btVector3(2, -1, 0), btVector3(3, 0, 2), 0, nullptr, kWall, MaskOf(kWall), nullptr);
  split.getBroadphaseAabb(min, max);
  EXPECT_EQ(min, btVector3(-5, -1, 0));
  EXPECT_EQ(max, btVector3(3, 1, 2));
  split.destroyProxy(fish, nullptr);
  split.getBroadphaseAabb(min, max);
  EXPECT_EQ(min, btVector3(2, -1, 0));
  EXPECT_EQ(max, btVector3(3, 0, 2));
  split.destroyProxy(wall, nullptr);
}

struct ApartSetCase {
  const char* name;
  // Pairs of groups that never meet; every other pair, and every group with
  // itself, meets.
  std::vector<std::pair<int, int>> ignored;
  std::uint32_t expected;
  // Groups whose own row leaves the other out while the other's row does not.
  std::vector<std::pair<int, int>> oneWay = {};
};

void PrintTo(const ApartSetCase& c, std::ostream* os) { *os << c.name; }

class LargestApartSetTest : public ::testing::TestWithParam<ApartSetCase> {};

TEST_P(LargestApartSetTest, ChoosesTheMostGroupsThatMeetNoneOfThemselves) {
  std::array<std::uint32_t, 32> rows;
  rows.fill(~0u);
  for (const auto& [a, b] : GetParam().ignored) {
    rows[static_cast<std::size_t>(a)] &= ~(1u << b);
    rows[static_cast<std::size_t>(b)] &= ~(1u << a);
  }
  for (const auto& [a, b] : GetParam().oneWay) rows[static_cast<std::size_t>(a)] &= ~(1u << b);
  EXPECT_EQ(SplitBroadphase::LargestApartSet(rows), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Matrices, LargestApartSetTest,
    ::testing::Values(ApartSetCase{"EverythingMeets", {}, 0u},
                      ApartSetCase{"OneGroupAvoidsItself", {{12, 12}}, 1u << 12},
                      // Both avoid themselves but meet each other: only one may live apart.
                      ApartSetCase{"TwoThatMeetEachOther", {{12, 12}, {14, 14}}, 1u << 12},
                      ApartSetCase{"TwoThatAvoidEachOtherToo", {{12, 12}, {14, 14}, {12, 14}}, (1u << 12) | (1u << 14)},
                      // Fish and bodies avoid themselves and each other; mouths avoid
                      // themselves but meet both: the two beat the one, whatever the order.
                      ApartSetCase{
                          "TheLargerSetWinsOverTheLowerGroup", {{3, 3}, {5, 5}, {7, 7}, {5, 7}}, (1u << 5) | (1u << 7)},
                      // A group that meets nothing at all always joins.
                      ApartSetCase{"AGroupThatMeetsNothing",
                                   [] {
                                     std::vector<std::pair<int, int>> all;
                                     for (int other = 0; other < 32; ++other) all.push_back({18, other});
                                     all.push_back({12, 12});
                                     return all;
                                   }(),
                                   (1u << 12) | (1u << 18)},
                      // A pair meets when either row says so.
                      ApartSetCase{"MeetingOneWayIsMeeting", {{12, 12}, {14, 14}}, 1u << 12, {{12, 14}}},
                      ApartSetCase{"EveryGroupAvoidsItselfAndNoOther",
                                   [] {
                                     std::vector<std::pair<int, int>> all;
                                     for (int g = 0; g < 32; ++g) all.push_back({g, g});
                                     return all;
                                   }(),
                                   1u}),
    [](const ::testing::TestParamInfo<ApartSetCase>& info) { return std::string(info.param.name); });

}  // namespace

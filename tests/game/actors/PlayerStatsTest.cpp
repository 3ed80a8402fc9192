/*
 * Checks the health of a creature and what it leaves behind when it dies. Healing and damage take
 * separate paths through PlayerStats: AddHealt keeps the value within bounds and never destroys
 * the creature in these cases, while ReduceHealt can kill it and turn the entries of meatObjArray
 * into pieces in the scene. Destruction is marked at once but the object lasts until the frame
 * ends, so the tests read stats after the death and before the next step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "game/actors/Meat.h"
#include "game/actors/PlayerStats.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class PlayerStatsTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, before any object is created. The position is not the origin, so
    // that meat placed without regard to the creature would be noticed.
    EngineTest::SetUp();
    creature = GameObject::Create("Creature");
    creature->GetTransform()->SetPosition(Vector3(10, -5, 0));
    stats = creature->AddComponent<PlayerStats>();
  }

  static GameObject* MeatTemplate(const char* name) {
    GameObject* meat = GameObject::CreateTemplate(name);
    meat->AddComponent<Meat>();
    return meat;
  }

  // Templates are not found by this search: surviving cases of DiesAtZero hold two of them and
  // still expect a count of 0.
  static std::vector<Meat*> LiveMeat() { return engine::FindObjectsOfType<Meat>(true); }

  GameObject* creature = nullptr;
  PlayerStats* stats = nullptr;
};

struct HealCase {
  int start;
  int amount;
  int expected;
};

class PlayerStatsHealTest : public PlayerStatsTest, public ::testing::WithParamInterface<HealCase> {};

// Healing and a negative heal both stay within 0..MaxHealt, and neither kills.
TEST_P(PlayerStatsHealTest, KeepsHealthWithinItsBounds) {
  stats->CurrentHealt = GetParam().start;
  stats->AddHealt(GetParam().amount);
  EXPECT_EQ(stats->CurrentHealt, GetParam().expected);
  EXPECT_FALSE(creature->IsDestroyed());
}

// 50 - 1000 ends at 0 with the creature alive, unlike the same loss through ReduceHealt. 98 + 5 is
// cut to 100, and a creature at 0 can be healed again.
INSTANTIATE_TEST_SUITE_P(Amounts, PlayerStatsHealTest,
                         ::testing::Values(HealCase{50, 1000, 100}, HealCase{50, -1000, 0}, HealCase{50, 5, 55},
                                           HealCase{0, 5, 5}, HealCase{98, 5, 100}));

struct DamageCase {
  int start;
  int amount;
  int expectedHealth;
  bool dies;
};

class PlayerStatsDamageTest : public PlayerStatsTest, public ::testing::WithParamInterface<DamageCase> {};

// Health falls without a clamp to the maximum; at 0 or below the creature
// breaks into one copy of each meat template and its object goes.
TEST_P(PlayerStatsDamageTest, DiesAtZero) {
  const DamageCase& c = GetParam();
  stats->CurrentHealt = c.start;
  // The templates are set before the damage, because the meat is made within ReduceHealt itself.
  stats->meatObjArray = {MeatTemplate("MeatA"), MeatTemplate("MeatB")};
  stats->ReduceHealt(c.amount);
  EXPECT_EQ(stats->CurrentHealt, c.expectedHealth);
  EXPECT_EQ(creature->IsDestroyed(), c.dies);
  EXPECT_EQ(LiveMeat().size(), c.dies ? 2u : 0u);
}

// Too much damage stops at 0: 50 - 80 gives 0, not -30. Negative damage adds health and may pass
// the maximum, so 90 + 20 gives 110.
INSTANTIATE_TEST_SUITE_P(Amounts, PlayerStatsDamageTest,
                         ::testing::Values(DamageCase{50, 49, 1, false}, DamageCase{50, 50, 0, true},
                                           DamageCase{50, 80, 0, true}, DamageCase{90, -20, 110, false},
                                           DamageCase{1, 1, 0, true}));

// Other tests rely on the starting value of 50, for instance where a loss of exactly 50 has to
// kill.
TEST_F(PlayerStatsTest, StartsAtHalfItsMaximum) {
  EXPECT_EQ(stats->CurrentHealt, 50);
  EXPECT_EQ(stats->MaxHealt, 100);
  EXPECT_EQ(stats->Damage, 5);
  EXPECT_EQ(stats->DamageWithSqueeze, 10);
  EXPECT_EQ(stats->Weight, 20);
}

// Each piece lands at the creature plus an offset of 1..2, 1..3, 1..3,
// unrotated; missing entries are skipped.
TEST_F(PlayerStatsTest, LeavesMeatAroundItselfAndSkipsMissingEntries) {
  // Three numbers are drawn per piece, in the order x, y, z. From (10, -5, 0), the offsets (1, 3,
  // 2) and (2, 1, 3) give (11, -2, 2) and (12, -4, 3). The empty entry must draw none, or the
  // second piece would get the wrong numbers.
  engine::Random::ScriptFloats({1.0f, 3.0f, 2.0f, 2.0f, 1.0f, 3.0f});
  stats->meatObjArray = {MeatTemplate("MeatA"), nullptr, MeatTemplate("MeatB")};
  stats->ReduceHealt(50);
  const std::vector<Meat*> meat = LiveMeat();
  ASSERT_EQ(meat.size(), 2u);
  std::vector<Vector3> positions;
  for (const Meat* piece : meat) {
    positions.push_back(piece->GetTransform()->Position());
    EXPECT_EQ(piece->GetTransform()->Rotation(), engine::Quaternion::Identity());
  }
  // The positions are searched rather than compared by index, so the order in which the pieces are
  // found does not matter.
  EXPECT_NE(std::find(positions.begin(), positions.end(), Vector3(11, -2, 2)), positions.end());
  EXPECT_NE(std::find(positions.begin(), positions.end(), Vector3(12, -4, 3)), positions.end());
}

TEST_F(PlayerStatsTest, WithoutMeatTheCreatureStillGoes) {
  stats->ReduceHealt(100);
  EXPECT_TRUE(creature->IsDestroyed());
  EXPECT_TRUE(LiveMeat().empty());
}

// The dying object lives until the frame ends: a second killing bite in the
// same frame leaves no second set of meat.
TEST_F(PlayerStatsTest, TwoKillingBitesInOneFrameLeaveTheMeatOnce) {
  stats->meatObjArray = {MeatTemplate("MeatA")};
  // From 50, the first bite leaves 20, the second kills, and the third hits a creature already
  // marked as destroyed. The step afterwards ends the frame and shows that the meat outlasts the
  // creature.
  stats->ReduceHealt(30);
  stats->ReduceHealt(30);
  stats->ReduceHealt(30);
  EXPECT_EQ(LiveMeat().size(), 1u);
  EXPECT_EQ(stats->CurrentHealt, 0);
  engine::Runtime::Step(0.02f);
  EXPECT_EQ(LiveMeat().size(), 1u);
}

}  // namespace

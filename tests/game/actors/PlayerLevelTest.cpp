/*
 * Checks how a Player's level, experience, body size and swimming speed hang together, and what a
 * level change sets off in the world around it. The expected numbers come from tables that are
 * static in Player and keep the tuning they were first built with, so they are shared between
 * actors. A typical test spawns an actor, brings it to a starting level, only then attaches its
 * listeners, and finally makes the call under test, so that set-up leaves no trace in the recorded
 * events. Body size is expected to be 1.44 * 1.16^(level - 1) wherever it is checked.
 */
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/actors/PlayerTestSupport.h"

namespace {

using engine::Vector3;
using playertest::PlayerSceneTest;
using playertest::TestActor;

using Levels = std::vector<std::pair<int, int>>;

// Records the LevelUpAction calls of an actor into seen.
void Record(Player& actor, Levels& seen) {
  // The listener holds a reference to seen, so seen must outlive every later call of the action.
  // The int pair drops fractions of the experience: 60.5 left over is recorded as 60.
  actor.LevelUpAction.Add([&seen](int level, int exp) { seen.emplace_back(level, exp); });
}

struct TableCase {
  int level;
  int upExp;
  int totalExp;
  float speed;
};

// Level is used directly as the table index. Entry 0 is a filler, because levels start at 1.
class PlayerTablesTest : public PlayerSceneTest, public ::testing::WithParamInterface<TableCase> {};

// With the default tuning: 20 experience more per level, speed 4.5 growing by 10 % a level.
TEST_P(PlayerTablesTest, FollowTheDefaultTuning) {
  const TableCase& c = GetParam();
  // Nothing is spawned in this body, so the tables must already be filled by the time it runs. The
  // sizes are asserted rather than expected, since a shorter table would make the indexing below
  // run past its end.
  ASSERT_EQ(Player::LevelUpExpList.size(), 50u);
  ASSERT_EQ(Player::LevelExpList.size(), 50u);
  ASSERT_EQ(Player::LevelSpeedList.size(), 50u);
  const auto at = static_cast<std::size_t>(c.level);
  EXPECT_EQ(Player::LevelUpExpList[at], c.upExp);
  EXPECT_EQ(Player::LevelExpList[at], c.totalExp);
  EXPECT_NEAR(Player::LevelSpeedList[at], c.speed, 0.01f);
}

// Level n needs 20 * n to rise, and reaching it takes the sum of the steps before it, 10 * n * (n
// - 1). Level 10 therefore costs 200 to leave and 10 * 10 * 9 = 900 to reach. Its speed is 4.5 *
// 1.1^9, about 10.61. Level 1 costs nothing to reach, and level 49 is the last entry of 50.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerTablesTest,
                         ::testing::Values(TableCase{0, 0, 0, 1.0f}, TableCase{1, 20, 0, 4.5f},
                                           TableCase{2, 40, 20, 4.95f}, TableCase{10, 200, 900, 10.61f},
                                           TableCase{49, 980, 23520, 436.58f}));

TEST_F(PlayerSceneTest, TablesTakeTheTuningOfTheirFirstCreation) {
  // The tuning has to be in place before the reset and the spawn, because the spawn after a reset
  // is what rebuilds the tables. With a step of 10, level 3 needs 30 to rise and 10 + 20 = 30 to
  // be reached. The speed doubles twice, from 2 to 4 to 8.
  PlayerPrefsManager::SetExpIncreaseValue(10);
  PlayerPrefsManager::SetInitSpeed(2.0f);
  PlayerPrefsManager::SetSpeedIncreaseRatio(2.0f);
  Player::ResetForTests();
  Spawn({0.0f, -50.0f, 0.0f});
  EXPECT_EQ(Player::LevelUpExpList[3], 30);
  EXPECT_EQ(Player::LevelExpList[3], 30);
  EXPECT_FLOAT_EQ(Player::LevelSpeedList[3], 8.0f);

  // Later changes reach the tables only in a new run.
  PlayerPrefsManager::SetExpIncreaseValue(50);
  Spawn({10.0f, -50.0f, 0.0f});
  EXPECT_EQ(Player::LevelUpExpList[3], 30);
}

// The level, curExp and events fields are the expected outcome. An event pairs the level just
// reached with the experience still unspent at that moment, not with the final remainder.
struct ExpCase {
  int startLevel;
  float exp;
  int level;
  float curExp;
  Levels events;
};

class PlayerExpTest : public PlayerSceneTest, public ::testing::WithParamInterface<ExpCase> {};

// Listening starts after SetLevel, so only events raised by AddExp are compared. TotalExp is
// checked as a difference because SetLevel has already given it the table value of the starting
// level.
TEST_P(PlayerExpTest, FillsAsManyLevelsAsTheExperiencePays) {
  const ExpCase& c = GetParam();
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->SetLevel(c.startLevel);
  const float totalBefore = actor->TotalExp;
  Levels seen;
  Record(*actor, seen);

  actor->AddExp(c.exp);

  EXPECT_EQ(actor->Level, c.level);
  EXPECT_FLOAT_EQ(actor->curExp, c.curExp);
  EXPECT_FLOAT_EQ(actor->TotalExp, totalBefore + c.exp);
  EXPECT_EQ(seen, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, PlayerExpTest,
    ::testing::Values(ExpCase{1, 19.0f, 1, 19.0f, {}}, ExpCase{1, 20.0f, 2, 0.0f, {{2, 0}}},
                      ExpCase{1, 60.0f, 3, 0.0f, {{2, 40}, {3, 0}}},
                      ExpCase{2, 100.5f, 4, 0.5f, {{3, 60}, {4, 0}}},
                      // The last level of the tables: the experience still counts, the levels stop.
                      ExpCase{48, 10000.0f, 49, 9040.0f, {{49, 9040}}},
                      ExpCase{49, 5000.0f, 49, 5000.0f, {}}));

TEST_F(PlayerSceneTest, ABossGainsNoExperience) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->IsBoss = true;
  actor->AddExp(500.0f);
  EXPECT_EQ(actor->Level, 1);
  EXPECT_FLOAT_EQ(actor->TotalExp, 0.0f);
}

TEST_F(PlayerSceneTest, EachLevelGrowsTheBodyAndItsSpeed) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  std::vector<float> bulk;
  actor->BulkUpAction.Add([&bulk](float scale) { bulk.push_back(scale); });
  // The match has to be running for curMoveSpeed to follow the new level; before it, the title
  // speed stays in force.
  actor->StartGame();

  actor->LevelUp(false);
  EXPECT_EQ(actor->Level, 2);
  // One level multiplies the scale by 1.16: 1.44 * 1.16 = 1.6704. The detection radius is three
  // times that scale, so it grows along with the body, and BulkUpAction passes on the new scale
  // rather than the factor.
  EXPECT_NEAR(actor->GetTransform()->LocalScale().x, 1.6704f, 1e-4f);
  EXPECT_NEAR(actor->baseMoveSpeed, 4.95f, 1e-4f);
  EXPECT_NEAR(actor->curMoveSpeed, 4.95f, 1e-4f);
  EXPECT_NEAR(actor->DetectRadius(), 1.6704f * 3.0f, 1e-3f);
  ASSERT_EQ(bulk.size(), 1u);
  EXPECT_NEAR(bulk[0], 1.6704f, 1e-4f);

  // Three more levels bring the actor to level 5, four growth steps above level 1. The tolerance
  // is wider here because the rounding of repeated steps adds up.
  for (int i = 0; i < 3; ++i) actor->LevelUp(false);
  EXPECT_NEAR(actor->GetTransform()->LocalScale().x, 1.44f * std::pow(1.16f, 4.0f), 1e-3f);
}

// baseMoveSpeed takes the table value of level 2 at once, while the speed actually used remains
// the title speed.
TEST_F(PlayerSceneTest, BeforeTheMatchTheTitleSpeedStays) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->LevelUp(false);
  EXPECT_FLOAT_EQ(actor->curMoveSpeed, actor->titleMoveSpeed);
  EXPECT_NEAR(actor->baseMoveSpeed, 4.95f, 1e-4f);
}

TEST_F(PlayerSceneTest, SetLevelDownShrinksWithoutTouchingTheSpeed) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->StartGame();
  actor->SetLevel(6);
  EXPECT_FLOAT_EQ(actor->TotalExp, static_cast<float>(Player::LevelExpList[6]));
  EXPECT_NEAR(actor->GetTransform()->LocalScale().x, 1.44f * std::pow(1.16f, 5.0f), 1e-3f);
  // The speed in use is remembered at level 6, since going down must keep it although
  // baseMoveSpeed drops to the entry of level 1. The listeners come after the climb, so the single
  // rank update and the absence of level-up events belong to the way down alone.
  const float speed = actor->curMoveSpeed;
  Levels seen;
  Record(*actor, seen);
  int ranks = 0;
  actor->UpdateRankAction.Add([&ranks](Player*) { ++ranks; });

  actor->SetLevel(1);

  EXPECT_EQ(actor->Level, 1);
  EXPECT_FLOAT_EQ(actor->TotalExp, 0.0f);
  EXPECT_NEAR(actor->GetTransform()->LocalScale().x, 1.44f, 1e-4f);
  EXPECT_FLOAT_EQ(actor->curMoveSpeed, speed);
  EXPECT_FLOAT_EQ(actor->baseMoveSpeed, Player::LevelSpeedList[1]);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(ranks, 1);
}

struct ClampCase {
  int requested;
  int level;
  bool logged;
};

// Starting from level 3 lets the same body cover a climb to the upper bound and a drop to the
// lower one.
class PlayerSetLevelClampTest : public PlayerSceneTest, public ::testing::WithParamInterface<ClampCase> {};

// Beyond the tables a level would read past their end.
TEST_P(PlayerSetLevelClampTest, KeepsTheLevelWithinTheTables) {
  const ClampCase& c = GetParam();
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->SetLevel(3);
  // The capture begins after SetLevel(3), so a matching message can only stem from the requested
  // level.
  engine::LogCapture log;

  actor->SetLevel(c.requested);

  EXPECT_EQ(actor->Level, c.level);
  EXPECT_FLOAT_EQ(actor->TotalExp, static_cast<float>(Player::LevelExpList[static_cast<std::size_t>(c.level)]));
  EXPECT_NEAR(actor->GetTransform()->LocalScale().x, 1.44f * std::pow(1.16f, static_cast<float>(c.level - 1)),
              1e-3f * std::pow(1.16f, static_cast<float>(c.level - 1)));
  // Only requests below 1 are reported in the log. Requests above the last level, such as 50 or
  // 120, are cut to 49 silently.
  EXPECT_EQ(log.Contains("Player.SetLevel: level"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Requests, PlayerSetLevelClampTest,
                         ::testing::Values(ClampCase{49, 49, false}, ClampCase{50, 49, false},
                                           ClampCase{120, 49, false}, ClampCase{0, 1, true},
                                           ClampCase{-4, 1, true}));

// Even with the argument true, which elsewhere shows the level-up text, the call must leave level
// and scale alone and raise no event.
TEST_F(PlayerSceneTest, LevelUpAtTheLastTableLevelChangesNothing) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->SetLevel(Player::MaxTableLevel);
  const Vector3 scale = actor->GetTransform()->LocalScale();
  Levels seen;
  Record(*actor, seen);

  actor->LevelUp(true);

  EXPECT_EQ(actor->Level, Player::MaxTableLevel);
  EXPECT_EQ(actor->GetTransform()->LocalScale(), scale);
  EXPECT_TRUE(seen.empty());
}

TEST_F(PlayerSceneTest, LevelDownStopsAtLevelOne) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->SetLevel(2);
  actor->LevelDown();
  EXPECT_EQ(actor->Level, 1);
  EXPECT_NEAR(actor->GetTransform()->LocalScale().x, 1.44f, 1e-4f);

  // The second call starts at level 1. It must not shrink the body again, which would otherwise
  // take the scale to 1.44 / 1.16, about 1.24.
  actor->LevelDown();
  EXPECT_EQ(actor->Level, 1);
  EXPECT_NEAR(actor->GetTransform()->LocalScale().x, 1.44f, 1e-4f);
}

TEST_F(PlayerSceneTest, TheLevelUpItemGivesTwoLevelsAFifthOfASecondApart) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true);
  // The first level is given as soon as the sequence starts, before any step. The second is still
  // missing after 0.1 s and there after 0.25 s. The extra second at the end proves that no third
  // one follows.
  actor->StartSequence(actor->LevelUpTimesSequence(2));
  EXPECT_EQ(actor->Level, 2);
  StepSeconds(0.1f);
  EXPECT_EQ(actor->Level, 2);
  StepSeconds(0.15f);
  EXPECT_EQ(actor->Level, 3);
  StepSeconds(1.0f);
  EXPECT_EQ(actor->Level, 3);
}

TEST_F(PlayerSceneTest, TheLocalPlayersLevelUpShowsItsEffectAndText) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true);
  std::vector<int> texts;
  actor->ShowLevelUpTextAction.Add([&texts](int level) { texts.push_back(level); });
  // Only the call with true shows the text and the effect. The second call raises the level to 3
  // unseen, so the list holds just 2.
  actor->LevelUp(true);
  actor->LevelUp(false);
  EXPECT_EQ(texts, std::vector<int>{2});
  EXPECT_EQ(ActiveEffects(Effects::kLevelUpName), 1);
  StepSeconds(2.2f);
  EXPECT_EQ(ActiveEffects(Effects::kLevelUpName), 0);
}

TEST_F(PlayerSceneTest, ALevelUpWakesTheWorldAndTheStallPutsItToSleep) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true);
  actor->StartGame();
  // The two steps bracket the limit: awake after 9.5 s without a level-up, asleep after 10.5 s. A
  // level-up clears the stall time as well as the sleep, so the wait starts over from 0.
  StepSeconds(9.5f);
  EXPECT_FALSE(world->LocalPlayerSleep());
  StepSeconds(1.0f);
  EXPECT_TRUE(world->LocalPlayerSleep());

  actor->LevelUp(false);
  EXPECT_FALSE(world->LocalPlayerSleep());
  EXPECT_FLOAT_EQ(actor->LevelUpStallTime(), 0.0f);
}

// Overtime starts the match again without a new set-up; the stall still
// counts once per second.
TEST_F(PlayerSceneTest, OvertimeCountsTheStallAtSingleSpeed) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true);
  actor->StartGame();
  // If this call started a second counter beside the one from StartGame, the stall would read
  // about 2 after one second instead of 1.
  actor->StartAdditionalGame();
  StepSeconds(1.0f);
  EXPECT_NEAR(actor->LevelUpStallTime(), 1.0f, 0.05f);
}

}  // namespace

/*
 * Checks that the match state follows the registered local player's live level, and that its play
 * and over flags can be set side by side. The players are bare components that are given just a
 * level and never initialised.
 */
#include <gtest/gtest.h>

#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "game/actors/MatchState.h"
#include "game/actors/Player.h"
#include "support/SceneTestSupport.h"

namespace {

class MatchStateTest : public scenetest::EngineTest {
 protected:
  Player* MakePlayer(const char* name, int level) {
    Player* player = engine::GameObject::Create(name)->AddComponent<Player>();
    player->Level = level;
    return player;
  }
};

TEST_F(MatchStateTest, WithoutAWorldTheLocalLevelIsZero) { EXPECT_EQ(MatchState::LocalPlayerLevel(), 0); }

TEST_F(MatchStateTest, TheRegisteredLocalPlayerGivesTheLevelAsItGrows) {
  Player* local = MakePlayer("Local", 3);
  MatchState::Register(local, nullptr);
  EXPECT_EQ(MatchState::LocalPlayerLevel(), 3);
  // The level changes without a second Register, so a copy taken at registration would still read
  // 3 here.
  local->Level = 7;
  EXPECT_EQ(MatchState::LocalPlayerLevel(), 7);
}

TEST_F(MatchStateTest, ALocalPlayerDestroyedBeforeItsWorldReadsAsNone) {
  Player* local = MakePlayer("Local", 5);
  MatchState::Register(local, nullptr);
  // No Unregister precedes this, so the state itself has to notice that its player is gone.
  engine::DestroyImmediate(local->GetGameObject());
  EXPECT_EQ(MatchState::LocalPlayerLevel(), 0);
}

TEST_F(MatchStateTest, OnlyTheRegisteredPlayerUnregisters) {
  Player* local = MakePlayer("Local", 4);
  Player* other = MakePlayer("Other", 9);
  MatchState::Register(local, nullptr);
  MatchState::Unregister(other);
  EXPECT_EQ(MatchState::LocalPlayerLevel(), 4);
  MatchState::Unregister(local);
  EXPECT_EQ(MatchState::LocalPlayerLevel(), 0);
}

TEST_F(MatchStateTest, TheFlagOperationsFollowAMatch) {
  MatchState::MarkSetUp();
  EXPECT_FALSE(MatchState::IsPlay);
  EXPECT_FALSE(MatchState::IsOver);
  MatchState::MarkPlaying();
  MatchState::MarkOver();
  // Ending a match leaves IsPlay set: both flags are true after MarkOver, and MarkResumed takes
  // back IsOver alone.
  EXPECT_TRUE(MatchState::IsPlay);
  EXPECT_TRUE(MatchState::IsOver);
  MatchState::MarkResumed();
  EXPECT_TRUE(MatchState::IsPlay);
  EXPECT_FALSE(MatchState::IsOver);
  MatchState::MarkSetUp();
  EXPECT_FALSE(MatchState::IsPlay);
}

}  // namespace

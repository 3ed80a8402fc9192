/*
 * Follows a Player actor through set-up, ready, start, overtime and continue, and checks its rank
 * crown and model swap on the way. Spawn clones the shared template under home and runs Init, so a
 * test begins with an actor that is initialised but not started. Tests write the public fields
 * directly to reach a state, call the method in question and read the result. Time passes only
 * through Step, one physics step per frame, so a check with no Step before it sees what the call
 * did at once.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "game/actors/Character.h"
#include "game/actors/ContinueArea.h"
#include "game/actors/PlayerTestSupport.h"

namespace {

using engine::Vector3;
using playertest::PlayerSceneTest;
using playertest::TestActor;

TEST_F(PlayerSceneTest, TheTemplateTreeHasEveryPartTheActorLooksFor) {
  // Created before the spawn, so that errors logged while the template is cloned and initialised
  // are caught; the loop below fails with the text of each.
  engine::LogCapture log;
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  for (const engine::LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  ASSERT_NE(actor->Pivot(), nullptr);
  EXPECT_EQ(actor->Pivot(), actor->GetTransform()->GetChild(0));
  EXPECT_NE(actor->ModelRoot(), nullptr);
  EXPECT_NE(actor->RayStart(), nullptr);
  EXPECT_NE(actor->MouthCollider(), nullptr);
  EXPECT_NE(actor->Mouth2Collider(), nullptr);
  ASSERT_NE(actor->BodyColid, nullptr);
  EXPECT_TRUE(actor->BodyColid->GetGameObject()->CompareTag("Shark"));
  EXPECT_EQ(actor->BodyColid->GetGameObject()->Layer(), GameLayers::PlayerBody);
  EXPECT_NE(actor->SurfaceParticles(), nullptr);
  ASSERT_NE(actor->Body(), nullptr);
  EXPECT_FALSE(actor->Body()->UseGravity());
  ASSERT_NE(actor->Character, nullptr);
  EXPECT_EQ(actor->ModelTransform()->Parent(), actor->ModelRoot());
}

TEST_F(PlayerSceneTest, AnInitialisedActorStandsStillAtLevelOne) {
  TestActor* actor = Spawn({4.0f, -50.0f, 0.0f});
  EXPECT_EQ(actor->Level, 1);
  EXPECT_TRUE(actor->IsAlive);
  EXPECT_EQ(actor->Rank(), -1);
  EXPECT_FALSE(actor->IsMoving());
  EXPECT_TRUE(actor->Body()->IsKinematic());
  EXPECT_FLOAT_EQ(actor->curMoveSpeed, actor->titleMoveSpeed);
  EXPECT_FLOAT_EQ(actor->baseMoveSpeed, Player::LevelSpeedList[1]);
  EXPECT_EQ(actor->GetTransform()->Position(), Vector3(4.0f, -50.0f, 0.0f));
  EXPECT_EQ(actor->GetTransform()->LocalScale(), Vector3(1.44f, 1.44f, 1.44f));
  EXPECT_EQ(actor->GetTransform()->Parent(), home);
  // Only the length is pinned down: whichever way the actor faces, its heading is a unit vector
  // and the movement starts along it.
  EXPECT_NEAR(actor->InputDirection().Magnitude(), 1.0f, 1e-4f);
  EXPECT_EQ(actor->MoveDirection, actor->InputDirection());
  EXPECT_FLOAT_EQ(actor->MouthCollider()->Radius(), 0.35f);
  // The radius follows the body scale: 1.44 times 3 gives 4.32.
  EXPECT_FLOAT_EQ(actor->DetectRadius(), 1.44f * 3.0f);
  EXPECT_FLOAT_EQ(actor->IdleAnimSpeed(), 1.0f);
}

TEST_F(PlayerSceneTest, TheLocalPlayerTakesTheSavedIdentity) {
  // Saved before the spawn, because the identity is taken over during Init, which Spawn calls.
  PlayerPrefsManager::SetName("Neo");
  PlayerPrefsManager::SetCountryName("Iceland");
  PlayerPrefsManager::SetSelectedColor(2);
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  EXPECT_EQ(actor->Name, "Neo");
  EXPECT_EQ(actor->CountryName, "Iceland");
  EXPECT_EQ(actor->ColorId, 2);
  EXPECT_TRUE(actor->IsLocal);
  EXPECT_FALSE(actor->AutoInput);
  // Twice the 0.35 that a non-local actor gets from the same Init.
  EXPECT_FLOAT_EQ(actor->MouthCollider()->Radius(), 0.7f);
}

TEST_F(PlayerSceneTest, OpponentsWearAColourOtherThanTheSelectedOne) {
  PlayerPrefsManager::SetSelectedColor(2);
  ASSERT_GE(registry->characterColorList.size(), 3u);
  // One spawn could miss colour 2 by luck. If three colours were equally likely and the selection
  // ignored, twenty spawns would all miss it with a chance of about 0.0003.
  for (int i = 0; i < 20; ++i) {
    TestActor* actor = Spawn({10.0f * static_cast<float>(i), -50.0f, 0.0f}, false, i + 1);
    EXPECT_NE(actor->ColorId, 2);
    EXPECT_TRUE(actor->AutoInput);
    EXPECT_EQ(actor->PlayerIndex, i + 1);
    EXPECT_FALSE(actor->Name.empty());
  }
}

struct RankCase {
  int rank;
  bool alive;
  bool crown;
};

// PlayerSceneTest has no parameter of its own, so WithParamInterface adds GetParam to it.
class PlayerRankTest : public PlayerSceneTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(PlayerRankTest, ShowsTheCrownForTheFirstThreeWhileAlive) {
  const RankCase& c = GetParam();
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  // Written directly instead of through a death, and before SetRank, so that the crown is decided
  // with the flag already in place.
  actor->IsAlive = c.alive;
  actor->SetRank(c.rank);
  EXPECT_EQ(actor->Rank(), c.rank);
  ASSERT_NE(actor->Character->Crown, nullptr);
  EXPECT_EQ(actor->Character->Crown->ActiveSelf(), c.crown);
}

// 3 and 4 are the two sides of the limit, and 0 and -1 show that a low number alone earns no
// crown; -1 is the rank Init leaves. The last row has a crown rank, so only being dead can hide
// it.
INSTANTIATE_TEST_SUITE_P(Ranks, PlayerRankTest,
                         ::testing::Values(RankCase{1, true, true}, RankCase{3, true, true}, RankCase{4, true, false},
                                           RankCase{0, true, false}, RankCase{-1, true, false},
                                           RankCase{2, false, false}));

TEST_F(PlayerSceneTest, ASetUpHidesTheCrownAModelChangeShowed) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->SetLevel(4);
  actor->ChangeCharacterModel(1);
  // A precondition: if the crown were not showing here, the check after Init would pass without
  // anything having been hidden.
  ASSERT_TRUE(actor->Character->Crown->ActiveSelf());
  actor->Init(home, {0.0f, -50.0f, 0.0f}, 1, false, 1, 0, 0);
  EXPECT_EQ(actor->Rank(), -1);
  EXPECT_FALSE(actor->Character->Crown->ActiveSelf());
}

TEST_F(PlayerSceneTest, ChangingTheModelGivesTheOldOneBack) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  ::Character* first = actor->Character;
  actor->ChangeCharacterModel(1);
  EXPECT_NE(actor->Character, first);
  EXPECT_EQ(actor->CharacterId, 1);
  // The old model is switched off, not destroyed, so the pointer taken before the swap can still
  // be followed here.
  EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(actor->Character->GetGameObject()->ActiveInHierarchy());
  // The actor has to drop the old animator too, or parameters would go on to the hidden model.
  EXPECT_EQ(actor->GetAnimator(), actor->Character->GetAnimator());
}

TEST_F(PlayerSceneTest, ReadyReportsEveryFrameUntilTheStart) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  int reports = 0;
  actor->UpdateInfoAction.Add([&reports](int, Player*) { ++reports; });
  actor->ReadyToStart();
  EXPECT_FLOAT_EQ(actor->IdleAnimSpeed(), 2.0f);
  Step(3);
  // Three frames give four reports: one comes on top of those made per frame.
  EXPECT_EQ(reports, 4);

  actor->StartGame();
  EXPECT_FALSE(actor->Body()->IsKinematic());
  EXPECT_TRUE(actor->IsMoving());
  // Cleared after StartGame, so that only reports from the steps count. If the ready reports went
  // on beside those of the movement, three steps would give six instead of three.
  reports = 0;
  Step(3);
  // From now on once per physics step, from the movement.
  EXPECT_EQ(reports, 3);
}

TEST_F(PlayerSceneTest, OvertimeKeepsTheSpeedOfBefore) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  actor->StartGame();
  // A local actor spawns with this off, so it is forced on to make the clearing visible. The speed
  // below is set by hand for the same reason: a reset by StartAdditionalGame would replace it.
  actor->AutoInput = true;
  actor->curMoveSpeed = 12.5f;
  actor->StartAdditionalGame();
  EXPECT_FLOAT_EQ(actor->curMoveSpeed, 12.5f);
  EXPECT_FALSE(actor->AutoInput);
  EXPECT_TRUE(actor->IsMoving());
}

TEST_F(PlayerSceneTest, AContinueRestoresTheLevelAndItsSize) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  actor->StartGame();
  actor->SetLevel(7);
  actor->KillNum = 3;
  engine::GameObject* areaObject = engine::GameObject::Create("ContinueArea");
  areaObject->GetTransform()->SetPosition({30.0f, -40.0f, 0.0f});
  auto* area = areaObject->AddComponent<ContinueArea>();
  // The position checks below allow 1.0 either way, half of this size, so they do not depend on
  // the exact spot chosen inside the area.
  area->Size = {2.0f, 2.0f};

  actor->Continue(area);

  EXPECT_EQ(actor->Level, 7);
  // Level 7 is six growth steps above level 1: 1.44 times 1.16 to the sixth is about 3.508.
  EXPECT_NEAR(actor->GetTransform()->LocalScale().x, 1.44f * std::pow(1.16f, 6.0f), 1e-3f);
  EXPECT_FLOAT_EQ(actor->curMoveSpeed, Player::LevelSpeedList[7]);
  EXPECT_FLOAT_EQ(actor->TotalExp, 0.0f);
  EXPECT_EQ(actor->KillNum, 0);
  EXPECT_TRUE(actor->IsAlive);
  EXPECT_TRUE(actor->IsMoving());
  EXPECT_NEAR(actor->GetTransform()->Position().x, 30.0f, 1.0f);
  EXPECT_NEAR(actor->GetTransform()->Position().y, -40.0f, 1.0f);
  EXPECT_FALSE(actor->IsJumping());
}

TEST_F(PlayerSceneTest, AContinueAboveTheWaterStartsFalling) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  auto* area = engine::GameObject::Create("ContinueArea")->AddComponent<ContinueArea>();
  area->OutOfWater = true;
  // Called without StartGame, so a continue also works on an actor that has only been initialised.
  actor->Continue(area);
  EXPECT_TRUE(actor->IsJumping());
  EXPECT_EQ(actor->InputDirection(), Vector3(0.0f, -1.0f, 0.0f));
  EXPECT_TRUE(actor->GetAnimator()->GetBool("Jump"));
}

TEST_F(PlayerSceneTest, TheIntroEndsFacingRight) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  actor->EndIntroView();
  EXPECT_EQ(actor->InputDirection(), Vector3(1.0f, 0.0f, 0.0f));
  // The pivot looks along its local back axis. Turning that axis into world space and measuring
  // the distance to (1, 0, 0) checks all three components at once.
  EXPECT_NEAR(Vector3::Distance(actor->Pivot()->Rotation() * Vector3::Back(), {1.0f, 0.0f, 0.0f}), 0.0f, 1e-4f);
}

}  // namespace

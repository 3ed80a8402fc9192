/*
 * Takes the local player through its fever gauge, speed-up, spin, kill combo and advert offer. The
 * fixture spawns the player and records its actions in vectors, which the tests compare with the
 * player's own state. Experience fills the gauge, a full gauge starts the fever and its skill, and
 * the end of the fever empties the gauge. The advert tests add a fake network and play the user's
 * part by earning the reward and closing the advert. Waits stop a little before or after a
 * deadline, so the rounding of frame times does not decide a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/content/LocalPlayerTemplate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/MeshGraphic.h"
#include "game/actors/Character.h"
#include "game/actors/FeverBooster.h"
#include "game/actors/FeverSkill.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/LocalPlayerTestSupport.h"
#include "game/actors/Player.h"
#include "services/AdManager.h"
#include "support/FakeAdManager.h"

namespace {

using engine::Vector3;
using localplayertest::ActorSceneTest;
using localplayertest::kFrame;

class LocalPlayerTest : public ActorSceneTest {
 protected:
  void SetUp() override {
    ActorSceneTest::SetUp();
    player = SpawnLocal();
    // The handlers are attached after the spawn, so whatever the player raises while it is being
    // set up is not recorded.
    player->LocalPlayerAddExpAction += [this](float gain) { added.push_back(gain); };
    player->UpdateFeverRatioAction += [this](float ratio) { ratios.push_back(ratio); };
    player->StartFeverAction += [this] { events.push_back("StartFever"); };
    // The duration becomes part of the text, which lets one vector hold both the order of the
    // events and the value passed.
    player->StartFeverGuaugeAction += [this](float d) { events.push_back("StartGauge " + std::to_string(d)); };
    player->EndFeverAction += [this] { events.push_back("EndFever"); };
  }

  float TableSpeed(int level) const { return Player::LevelSpeedList[static_cast<std::size_t>(level)]; }

  LocalPlayer* player = nullptr;
  std::vector<float> added;
  std::vector<float> ratios;
  std::vector<std::string> events;
};

// A run of gains, each the gap after the one before, and what it leaves.
struct GaugeCase {
  const char* name;
  std::vector<float> gains;
  float gapSeconds;
  float gauge;
  int streak;
  bool fever;
};

class FeverGaugeTest : public LocalPlayerTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(FeverGaugeTest, WeighsEachGainByTheStreak) {
  const GaugeCase& c = GetParam();
  for (std::size_t i = 0; i < c.gains.size(); ++i) {
    // The wait comes before every gain but the first. A gap of 0.5 s keeps the streak alive, while
    // 1.1 s lets it lapse, so the next gain starts at one again.
    if (i > 0) StepSeconds(c.gapSeconds);
    player->AddExp(c.gains[i]);
  }
  // A gain adds a tenth of itself times the streak, which stops growing at 10. Ten gains of 10 add
  // 1 + 2 + ... + 10 = 55, four more add 10 each for 95, and the fifteenth makes 105.
  EXPECT_NEAR(player->FeverGauge(), c.gauge, 1e-3f);
  EXPECT_EQ(player->FeverStreak(), c.streak);
  EXPECT_EQ(player->IsFever(), c.fever);
  EXPECT_EQ(added.size(), c.gains.size());
  // The HUD hears of every gain while the gauge fills, including the one that fills it.
  ASSERT_EQ(ratios.size(), c.gains.size());
  // The ratio is not cut at one: a gauge of 105 is reported as 1.05.
  EXPECT_NEAR(ratios.back(), c.gauge / 100.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Gains, FeverGaugeTest,
    ::testing::Values(GaugeCase{"TenQuickGains", std::vector<float>(10, 10.0f), 0.5f, 55.0f, 10, false},
                      GaugeCase{"FourteenQuickGainsCapTheStreak", std::vector<float>(14, 10.0f), 0.5f, 95.0f, 10,
                                false},
                      GaugeCase{"FifteenQuickGainsStartTheFever", std::vector<float>(15, 10.0f), 0.5f, 105.0f, 10,
                                true},
                      GaugeCase{"SlowGainsKeepTheStreakAtOne", {10.0f, 10.0f, 10.0f}, 1.1f, 3.0f, 1, false},
                      GaugeCase{"ExactlyFullStartsTheFever", {1000.0f}, 0.0f, 100.0f, 1, true},
                      GaugeCase{"JustUnderFullDoesNot", {999.0f}, 0.0f, 99.9f, 1, false}),
    [](const ::testing::TestParamInfo<GaugeCase>& info) { return std::string(info.param.name); });

TEST_F(LocalPlayerTest, ZeroExperienceChangesNothing) {
  player->AddExp(0.0f);
  EXPECT_EQ(player->TotalExp, 0.0f);
  EXPECT_EQ(player->FeverGauge(), 0.0f);
  EXPECT_EQ(player->FeverStreak(), 0);
  // Zero stops before the actions as well, so listeners hear nothing of it.
  EXPECT_TRUE(added.empty());
  EXPECT_TRUE(ratios.empty());
}

TEST_F(LocalPlayerTest, TheStreakLapsesOneSecondAfterTheLastGain) {
  player->AddExp(5.0f);
  StepSeconds(0.9f);
  // This gain restarts the one-second wait. The check at 1.8 s is only 0.9 s after it, so the
  // streak of 2 still holds; 0.2 s later it is gone.
  player->AddExp(5.0f);
  StepSeconds(0.9f);
  EXPECT_EQ(player->FeverStreak(), 2);
  StepSeconds(0.2f);
  EXPECT_EQ(player->FeverStreak(), 0);
}

TEST_F(LocalPlayerTest, AFullGaugePlaysTheFeverForTheSkillsTimeThenEmpties) {
  FeverSkill* skill = player->GetFeverSkill();
  ASSERT_NE(skill, nullptr);
  // With a streak of one, 1000 / 10 fills the gauge to exactly 100 in a single call.
  player->AddExp(1000.0f);
  ASSERT_TRUE(player->IsFever());
  EXPECT_EQ(events, (std::vector<std::string>{"StartFever", "StartGauge " + std::to_string(skill->PlayTime())}));
  // The booster doubles the speed of the level reached.
  EXPECT_FLOAT_EQ(player->curMoveSpeed, 2.0f * TableSpeed(player->Level));

  // Gains during the fever add experience but leave the gauge alone.
  const float before = player->TotalExp;
  const std::size_t ratiosBefore = ratios.size();
  player->AddExp(10.0f);
  EXPECT_FLOAT_EQ(player->TotalExp, before + 10.0f);
  EXPECT_NEAR(player->FeverGauge(), 100.0f, 1e-3f);
  EXPECT_EQ(ratios.size(), ratiosBefore);
  EXPECT_EQ(added.size(), 2u);

  // The two waits meet the end of the fever from both sides, 0.1 s before it and 0.1 s after.
  StepSeconds(skill->PlayTime() - 0.1f);
  EXPECT_TRUE(player->IsFever());
  StepSeconds(0.2f);
  EXPECT_FALSE(player->IsFever());
  EXPECT_EQ(player->FeverGauge(), 0.0f);
  EXPECT_EQ(events.back(), "EndFever");
  EXPECT_FLOAT_EQ(player->curMoveSpeed, TableSpeed(player->Level));
}

TEST_F(LocalPlayerTest, WithoutAFeverSkillAFullGaugeOnlyEmpties) {
  // The skill must be gone before Init looks for one again, which is why it is destroyed at once
  // and not at the end of the frame.
  engine::DestroyImmediate(player->GetFeverSkill()->GetGameObject());
  player->Init(Vector3::Zero());
  ASSERT_EQ(player->GetFeverSkill(), nullptr);

  player->AddExp(1000.0f);
  EXPECT_FALSE(player->IsFever());
  // Without a skill there is nothing to time the fever, so the gauge is emptied in the same call
  // and no fever event is raised.
  EXPECT_EQ(player->FeverGauge(), 0.0f);
  EXPECT_TRUE(events.empty());
  // The gauge fills again from empty, and a second full gauge empties again.
  player->AddExp(10.0f);
  EXPECT_GT(player->FeverGauge(), 0.0f);
  EXPECT_FALSE(player->IsFever());
}

TEST_F(LocalPlayerTest, DeathStopsTheSkillButTheFeverStillEndsOnTime) {
  player->AddExp(1000.0f);
  ASSERT_TRUE(player->IsFever());
  auto* booster = dynamic_cast<FeverBooster*>(player->GetFeverSkill());
  ASSERT_NE(booster, nullptr);
  Step(3);
  player->Die(nullptr);
  EXPECT_FALSE(player->IsAlive);
  // Death stops what the skill shows and the speed it gives at once, but the fever keeps its own
  // timing and still counts as running.
  EXPECT_EQ(booster->Trail()->Time(), 0.0f);
  EXPECT_EQ(player->additionalMoveSpeed, 0.0f);
  EXPECT_TRUE(player->IsFever());

  StepSeconds(booster->PlayTime() + 0.1f);
  EXPECT_FALSE(player->IsFever());
  EXPECT_EQ(player->FeverGauge(), 0.0f);
}

TEST_F(LocalPlayerTest, InitResetsTheGaugeAndKeepsTheAdvertObject) {
  engine::GameObject* ad = player->AdLevelUpObject();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->ActiveSelf());
  EXPECT_EQ(ad->GetTransform()->Parent(), player->GetTransform());
  // A running fever gives the second Init something to reset; on a fresh player the checks below
  // would hold anyway.
  player->AddExp(1000.0f);
  ASSERT_TRUE(player->IsFever());

  // The battle mode's dust, switched on by the world, goes off again.
  ASSERT_NE(player->SeaDustEffect, nullptr);
  EXPECT_FALSE(player->SeaDustEffect->GetGameObject()->ActiveSelf());
  player->SeaDustEffect->GetGameObject()->SetActive(true);

  player->Init(Vector3(3.0f, -4.0f, 0.0f));
  EXPECT_FALSE(player->SeaDustEffect->GetGameObject()->ActiveSelf());
  EXPECT_EQ(player->AdLevelUpObject(), ad);
  EXPECT_FALSE(player->IsFever());
  EXPECT_EQ(player->FeverGauge(), 0.0f);
  EXPECT_EQ(player->FeverStreak(), 0);
  FeverSkill* skill = player->GetFeverSkill();
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->Player(), player);
  EXPECT_EQ(skill->GetTransform()->Parent(), player->GetTransform());
  // The player was moved to a new place, and the skill still sits exactly on it.
  EXPECT_EQ(skill->GetTransform()->LocalPosition(), Vector3::Zero());
  // Init stopped the fever sequence: nothing ends a fever that is no more.
  StepSeconds(6.0f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "EndFever"), 0);
}

TEST_F(LocalPlayerTest, SpeedUpLastsItsTimeAndStopsAtOnceWhenAsked) {
  const float base = TableSpeed(1);
  player->StartSpeedUp(1.0f, 1.5f);
  // The second argument is a factor on the whole speed, so 1.5 leaves half of the base speed as
  // the extra part.
  EXPECT_FLOAT_EQ(player->additionalMoveSpeed, base * 0.5f);
  EXPECT_FLOAT_EQ(player->curMoveSpeed, base * 1.5f);
  StepSeconds(1.1f);
  EXPECT_EQ(player->additionalMoveSpeed, 0.0f);
  EXPECT_FLOAT_EQ(player->curMoveSpeed, base);

  player->StartSpeedUp(5.0f, 2.0f);
  player->StopSpeedUp();
  EXPECT_FLOAT_EQ(player->curMoveSpeed, base);
  // The stopped speed-up does not come back to reset anything later.
  player->curMoveSpeed = 42.0f;
  // This runs past the 5 s of the stopped speed-up. A reset left waiting would have replaced the
  // 42, a value chosen only to be recognised.
  StepSeconds(5.5f);
  EXPECT_EQ(player->curMoveSpeed, 42.0f);
}

TEST_F(LocalPlayerTest, RotateWithoutTimeOnlySpinsDownOverTwoTurns) {
  engine::Transform* model = player->ModelRoot();
  ASSERT_NE(model, nullptr);
  // No time at full speed means the spin goes straight into winding down, so the model already
  // turns in the frames that follow.
  player->StartRotate(0.0f, 360.0f);
  Step(10);
  EXPECT_NE(model->LocalRotation(), engine::Quaternion::Identity());
  // 720 / 360 = 2 seconds of winding down.
  StepSeconds(2.1f);
  EXPECT_EQ(model->LocalRotation(), engine::Quaternion::Identity());

  player->StartRotate(5.0f, 90.0f);
  Step(5);
  // Stopping puts the model straight back without winding down, and the frames after it show that
  // no spin is still running.
  player->StopRotate();
  EXPECT_EQ(model->LocalRotation(), engine::Quaternion::Identity());
  Step(5);
  EXPECT_EQ(model->LocalRotation(), engine::Quaternion::Identity());
}

TEST_F(LocalPlayerTest, GodModeIsTheFlagTheEatingRulesRead) {
  player->SetGodMode(true);
  EXPECT_TRUE(player->God);
  player->SetGodMode(false);
  EXPECT_FALSE(player->God);
}

TEST_F(LocalPlayerTest, KillsInQuickSuccessionBuildTheCombo) {
  std::vector<int> combos;
  player->KillComboAction += [&](int combo) { combos.push_back(combo); };
  // Prey must be of a lower level: the first three are eaten as spawned, while the fourth is
  // raised to the same 5 and refused.
  player->SetLevel(5);
  Player* first = SpawnOpponent(Vector3(40.0f, 0.0f, 0.0f), 1);
  Player* second = SpawnOpponent(Vector3(60.0f, 0.0f, 0.0f), 2);
  Player* third = SpawnOpponent(Vector3(80.0f, 0.0f, 0.0f), 3);
  Player* equal = SpawnOpponent(Vector3(100.0f, 0.0f, 0.0f), 4);
  equal->SetLevel(5);

  float reward = 0.0f;
  ASSERT_TRUE(player->EatShark(first, reward, false));
  EXPECT_EQ(player->Combo, 1);
  // A refused prey neither counts nor restarts the combo's reset.
  StepSeconds(0.5f);
  EXPECT_FALSE(player->EatShark(equal, reward, false));
  EXPECT_EQ(player->Combo, 1);
  // 1.1 s after the kill but only 0.6 s after the refused try. Had the refusal restarted the
  // one-second wait, the combo would still be 1 here.
  StepSeconds(0.6f);
  EXPECT_EQ(player->Combo, 0);

  ASSERT_TRUE(player->EatShark(second, reward, false));
  StepSeconds(0.5f);
  ASSERT_TRUE(player->EatShark(third, reward, false));
  EXPECT_EQ(player->Combo, 2);
  // The first kill reports 1, the second 1 again because the combo had lapsed, and the third 2, as
  // it came within the second.
  EXPECT_EQ(combos, (std::vector<int>{1, 1, 2}));
  StepSeconds(1.1f);
  EXPECT_EQ(player->Combo, 0);
}

// The advert level-up offer on the title view, with the rewarded advert
// played by the headless network.
class AdLevelUpTest : public LocalPlayerTest {
 protected:
  void SetUp() override {
    LocalPlayerTest::SetUp();
    network = engine::GameObject::Create("AdManager")->AddComponent<adtest::FakeAdManager>();
  }

  void Click() { player->AdLevelUpButton()->Press(); }

  adtest::FakeAdManager* network = nullptr;
};

// How the user's side of the advert goes, and what the offer leaves.
struct AdCase {
  const char* name;
  bool ready;
  bool earn;
  int clicks;
  int shows;
  int level;
  bool objectShown;
};

class AdLevelUpFlowTest : public AdLevelUpTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdLevelUpFlowTest, GrantsThreeLevelsOnlyForAWatchedAdvert) {
  const AdCase& c = GetParam();
  player->ShowAdLevelUp();
  network->SetRewardedReady(c.ready);
  for (int i = 0; i < c.clicks; ++i) {
    Click();
    // A frame after each press means the second tap arrives with the first advert already open,
    // and it must not show another.
    Step();
  }
  // With no advert ready the press opens nothing, so there is nothing to earn or close.
  if (c.ready) {
    EXPECT_TRUE(player->AdLevelUpRequested());
    // The reward is earned before the advert closes; closing without it leaves the player at level
    // 1 and the offer in place.
    if (c.earn) network->EarnReward();
    network->CloseRewarded();
  }
  // Long enough for all three level-ups, which start at the close and end about 0.4 s later.
  StepSeconds(1.0f);
  EXPECT_EQ(network->RewardedShows(), c.shows);
  EXPECT_EQ(player->Level, c.level);
  EXPECT_EQ(player->AdLevelUpObject()->ActiveSelf(), c.objectShown);
  EXPECT_FALSE(player->AdLevelUpRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Adverts, AdLevelUpFlowTest,
    ::testing::Values(AdCase{"Watched", true, true, 1, 1, 4, false},
                      AdCase{"ClosedEarly", true, false, 1, 1, 1, true},
                      AdCase{"NoneReady", false, false, 1, 0, 1, true},
                      AdCase{"SecondTapWhilePlaying", true, true, 2, 1, 4, false}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

TEST_F(AdLevelUpTest, TheRewardLevelsUpAFifthOfASecondApart) {
  player->ShowAdLevelUp();
  network->SetRewardedReady(true);
  Click();
  network->EarnReward();
  network->CloseRewarded();
  std::vector<int> levels;
  // Thirty frames are 0.6 s, which leaves room beyond the last level-up. The level is noted after
  // each frame, so an index in the vector is a frame number.
  for (int i = 0; i < 30; ++i) {
    Step();
    levels.push_back(player->Level);
  }
  ASSERT_EQ(levels.back(), 4);
  // The first level-up comes with the advert's close; each next one 0.2 s
  // (10 frames, or 11 where the wait's sum of frame times falls just short) later.
  const auto firstAt = [&](int level) {
    // A level that was not seen gives the vector's size. The assertion on the last entry rules
    // that out for 4, and a skipped 2 or 3 would upset the distances below.
    return static_cast<int>(std::find(levels.begin(), levels.end(), level) - levels.begin());
  };
  EXPECT_NEAR(firstAt(3) - firstAt(2), 10, 1);
  EXPECT_NEAR(firstAt(4) - firstAt(3), 10, 1);
}

TEST_F(AdLevelUpTest, ShownOnlyAtLevelOneAndHiddenWhenTheMatchIsReady) {
  player->SetLevel(2);
  // Hidden first, because the offer is already visible after the spawn; the call to show it must
  // then do nothing at level 2.
  player->HideAdLevelUp();
  player->ShowAdLevelUp();
  EXPECT_FALSE(player->AdLevelUpObject()->ActiveSelf());

  player->SetLevel(1);
  player->ShowAdLevelUp();
  EXPECT_TRUE(player->AdLevelUpObject()->ActiveSelf());
  player->ReadyToStart();
  EXPECT_FALSE(player->AdLevelUpObject()->ActiveSelf());
}

TEST_F(AdLevelUpTest, FollowsTheCrownAndFlipsTheBackTowardsTheHeading) {
  ASSERT_NE(player->Character, nullptr);
  ASSERT_NE(player->Character->Crown, nullptr);
  // The back is found as the parent of the mesh graphic; passing true also searches inactive
  // objects.
  engine::Transform* back =
      player->AdLevelUpObject()->GetComponentInChildren<engine::MeshGraphic>(true)->GetTransform()->Parent();
  // Only the sign of x changes with the heading, so y serves as the size to compare with.
  const float scale = back->LocalScale().y;

  player->MoveDirection = Vector3(-1.0f, 0.0f, 0.0f);
  player->ShowAdLevelUp();
  const Vector3 expected = player->Character->Crown->GetTransform()->Position() + Vector3(0.0f, 0.35f, 0.0f);
  const Vector3 placed = player->AdLevelUpObject()->GetTransform()->Position();
  EXPECT_NEAR((placed - expected).Magnitude(), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(back->LocalScale().x, scale);

  player->MoveDirection = Vector3(1.0f, 0.0f, 0.0f);
  // While the offer is shown, the heading is read every frame: moving right turns x to -scale and
  // leaves y alone.
  Step();
  EXPECT_FLOAT_EQ(back->LocalScale().x, -scale);
  EXPECT_FLOAT_EQ(back->LocalScale().y, scale);

  player->HideAdLevelUp();
  player->MoveDirection = Vector3(-1.0f, 0.0f, 0.0f);
  Step();
  // Once hidden, the offer no longer follows: the heading is left again, yet x keeps the value it
  // had for right.
  EXPECT_FLOAT_EQ(back->LocalScale().x, -scale);
}

TEST_F(LocalPlayerTest, AnOpponentCopyOfTheTemplateShowsNoOffer) {
  engine::GameObject* copy = engine::Instantiate(*registry->playerPrefab, home);
  auto* other = copy->GetComponent<LocalPlayer>();
  other->Init(home, Vector3(50.0f, 0.0f, 0.0f), 0, false, 5, 0, 0);
  // The copy does have its own offer object, so the check below proves that it is hidden and not
  // merely absent.
  ASSERT_NE(other->AdLevelUpObject(), nullptr);
  EXPECT_FALSE(other->AdLevelUpObject()->ActiveSelf());
}

}  // namespace

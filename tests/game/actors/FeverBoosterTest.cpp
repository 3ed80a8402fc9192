/*
 * Checks a booster taken from a spawned local player: how wide its trail is, how trail and
 * particles behave during a boost, where the heading particles point, and how long the player's
 * extra speed lasts. The fixture spawns the player first and casts its fever skill, so a test
 * starts from an idle booster. A test then calls Play, advances frames with Step or StepSeconds,
 * and reads the state back. The trail's time tells the phases apart: full during the boost,
 * between full and zero in the fade, zero when idle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/actors/FeverBooster.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/LocalPlayerTestSupport.h"
#include "game/actors/Player.h"

namespace {

using engine::Vector3;
using localplayertest::ActorSceneTest;

struct WidthCase {
  int level;
  float width;
};

class TrailWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TrailWidthTest, WidensByLevelBands) {
  EXPECT_NEAR(FeverBooster::GetTrailWidth(GetParam().level), GetParam().width, 1e-5f);
}

// Up to level 19 the width is 0.2 plus the level times a band's slope: 0.09 to level 10 (5 gives
// 0.65), 0.14 from 11 to 15 (11 gives 1.74), 0.24 from 16 to 19 (16 gives 4.04). From 20 on it is
// a flat 7. The cases sit on both sides of each edge, where the width jumps.
INSTANTIATE_TEST_SUITE_P(Levels, TrailWidthTest,
                         ::testing::Values(WidthCase{0, 0.2f}, WidthCase{1, 0.29f}, WidthCase{5, 0.65f},
                                           WidthCase{10, 1.1f}, WidthCase{11, 1.74f}, WidthCase{15, 2.3f},
                                           WidthCase{16, 4.04f}, WidthCase{19, 4.76f}, WidthCase{20, 7.0f},
                                           WidthCase{49, 7.0f}));

class FeverBoosterTest : public ActorSceneTest {
 protected:
  void SetUp() override {
    ActorSceneTest::SetUp();
    player = SpawnLocal();
    // The cast gives null if the player carries another kind of skill; the assertion then fails in
    // SetUp and the test body does not run.
    booster = dynamic_cast<FeverBooster*>(player->GetFeverSkill());
    ASSERT_NE(booster, nullptr);
  }

  // One playing system is enough for true, so expecting false demands that all of them have
  // stopped.
  bool AnyParticlesPlaying() const {
    for (const engine::ParticleSystem* system : booster->Particles()) {
      if (system->IsPlaying()) return true;
    }
    return false;
  }

  LocalPlayer* player = nullptr;
  FeverBooster* booster = nullptr;
};

TEST_F(FeverBoosterTest, InitLeavesItIdleAndHidden) {
  ASSERT_NE(booster->TrailObject(), nullptr);
  ASSERT_NE(booster->Trail(), nullptr);
  EXPECT_GE(booster->Particles().size(), 4u);
  EXPECT_EQ(booster->HeadingParticleMain(), booster->Particles()[FeverBooster::HeadingParticleIndex]);
  EXPECT_EQ(booster->Player(), player);
  EXPECT_FALSE(booster->TrailObject()->ActiveSelf());
  EXPECT_EQ(booster->Trail()->Time(), 0.0f);
  EXPECT_FALSE(AnyParticlesPlaying());
}

TEST_F(FeverBoosterTest, ABoostShowsTheTrailForItsDurationThenFadesItInHalfASecond) {
  player->SetLevel(11);
  booster->Play(1.0f);
  EXPECT_TRUE(booster->TrailObject()->ActiveSelf());
  EXPECT_EQ(booster->Trail()->Time(), 1.0f);
  EXPECT_NEAR(booster->Trail()->StartWidth(), 1.74f, 1e-5f);
  EXPECT_TRUE(AnyParticlesPlaying());
  EXPECT_GT(player->additionalMoveSpeed, 0.0f);

  StepSeconds(0.9f);
  EXPECT_EQ(booster->Trail()->Time(), 1.0f);
  // Now 1.25 s after Play: the boost ended at 1 s and the fade runs to 1.5 s, so the trail's time
  // lies strictly between its ends.
  StepSeconds(0.35f);
  EXPECT_FALSE(AnyParticlesPlaying());
  EXPECT_GT(booster->Trail()->Time(), 0.0f);
  EXPECT_LT(booster->Trail()->Time(), 1.0f);
  StepSeconds(0.4f);
  EXPECT_EQ(booster->Trail()->Time(), 0.0f);
  // The trail's object stays up once the boost is over.
  EXPECT_TRUE(booster->TrailObject()->ActiveSelf());
}

struct HeadingCase {
  const char* name;
  Vector3 direction;
  float rotation;
};

class HeadingTest : public FeverBoosterTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTest, TurnsTheHeadingParticlesAgainstTheAngleOfTravel) {
  // Set before Play, because Play writes the rotation at once and no frame runs before the check.
  // Up is +90 degrees of travel, so the particles get minus pi / 2.
  player->MoveDirection = GetParam().direction;
  booster->Play(1.0f);
  EXPECT_NEAR(booster->HeadingParticleMain()->StartRotation(), GetParam().rotation, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, HeadingTest,
    ::testing::Values(HeadingCase{"Right", Vector3(1.0f, 0.0f, 0.0f), 0.0f},
                      HeadingCase{"Up", Vector3(0.0f, 1.0f, 0.0f), -std::numbers::pi_v<float> / 2.0f},
                      HeadingCase{"Down", Vector3(0.0f, -1.0f, 0.0f), std::numbers::pi_v<float> / 2.0f},
                      HeadingCase{"UpRight", Vector3(1.0f, 1.0f, 0.0f), -std::numbers::pi_v<float> / 4.0f}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

TEST_F(FeverBoosterTest, TheHeadingFollowsTheTurnsDuringTheBoost) {
  player->MoveDirection = Vector3(1.0f, 0.0f, 0.0f);
  booster->Play(1.0f);
  player->MoveDirection = Vector3(0.0f, 1.0f, 0.0f);
  // The running boost reads the direction again each frame; without this step the rotation would
  // still be the 0 of the rightward start.
  Step();
  EXPECT_NEAR(booster->HeadingParticleMain()->StartRotation(), -std::numbers::pi_v<float> / 2.0f, 1e-5f);
}

TEST_F(FeverBoosterTest, ZeroDurationSkipsTheHeadingButTheSpeedUpLastsItsTime) {
  player->MoveDirection = Vector3(0.0f, 1.0f, 0.0f);
  booster->Play(0.0f);
  EXPECT_EQ(booster->HeadingParticleMain()->StartRotation(), 0.0f);
  EXPECT_FALSE(AnyParticlesPlaying());
  StepSeconds(0.6f);
  EXPECT_EQ(booster->Trail()->Time(), 0.0f);
  EXPECT_GT(player->additionalMoveSpeed, 0.0f);
  // The extra speed runs on the booster's own time field, not on the argument of Play, so it
  // outlives a boost of zero length.
  StepSeconds(booster->time);
  EXPECT_EQ(player->additionalMoveSpeed, 0.0f);
}

TEST_F(FeverBoosterTest, StopCutsEverythingAtOnceAndTheBoostStillFadesAtItsEnd) {
  booster->Play(1.0f);
  Step(5);
  booster->Stop();
  EXPECT_FALSE(AnyParticlesPlaying());
  EXPECT_EQ(booster->Trail()->Time(), 0.0f);
  EXPECT_EQ(player->additionalMoveSpeed, 0.0f);
  EXPECT_FLOAT_EQ(player->curMoveSpeed, Player::LevelSpeedList[1]);

  // The running boost goes on to its fade.
  StepSeconds(0.8f);
  EXPECT_EQ(booster->Trail()->Time(), 0.0f);
  // About 1.1 s after Play: the fade sets the trail's time itself, so it rises above zero again
  // although Stop had cleared it.
  StepSeconds(0.2f);
  EXPECT_GT(booster->Trail()->Time(), 0.0f);
  StepSeconds(0.5f);
  EXPECT_EQ(booster->Trail()->Time(), 0.0f);
}

TEST_F(FeverBoosterTest, ASecondPlayRestartsTheBoost) {
  booster->Play(1.0f);
  StepSeconds(0.8f);
  booster->Play(1.0f);
  StepSeconds(0.8f);
  // The first boost would be fading by now.
  EXPECT_EQ(booster->Trail()->Time(), 1.0f);
  EXPECT_TRUE(AnyParticlesPlaying());
}

TEST_F(FeverBoosterTest, PlayBeforeInitIsRefused) {
  // A copy that has not been through Init has no player, and both Play and Stop must cope with
  // that.
  engine::GameObject* copy = engine::Instantiate(*booster->GetGameObject(), home);
  auto* fresh = copy->GetComponent<FeverBooster>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Player(), nullptr);
  fresh->Play(1.0f);
  EXPECT_FALSE(fresh->TrailObject()->ActiveSelf());
  fresh->Stop();
}

}  // namespace

/*
 * Pins down the decisions MainScene takes about continues, interstitials, prompts and the new
 * character gauge. These are static functions of their arguments, so tables of inputs and results
 * cover them without building a scene. The fish animation switch is different: it keeps state that
 * changes with the frame, so its test creates the component and steps the runtime.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/scenes/MainScene.h"
#include "support/SceneTestSupport.h"

namespace {

struct ContinueCase {
  // Used as the suffix of the generated test name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  bool battle;
  int continues;
  int rank;
  bool allowed;
};

class MainSceneContinueTest : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(MainSceneContinueTest, AContinueIsOfferedByRankInAStageAndByCountInABattle) {
  const ContinueCase& c = GetParam();
  EXPECT_EQ(MainScene::ContinueAllowed(c.battle, c.continues, c.rank), c.allowed);
}

// In a stage, ranks 1 to 6 may continue and 0 means no rank yet. In a battle, rank plays no part:
// rank 40 may continue after 0 or 1 continues, and rank 1 is refused after 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainSceneContinueTest,
    ::testing::Values(ContinueCase{"StageRankUnset", false, 0, 0, false}, ContinueCase{"StageFirst", false, 0, 1, true},
                      ContinueCase{"StageSixth", false, 0, 6, true}, ContinueCase{"StageSeventh", false, 0, 7, false},
                      // A stage counts no continues: rank alone decides, however many were taken.
                      ContinueCase{"StageAfterThree", false, 3, 2, true},
                      ContinueCase{"BattleFirstDeath", true, 0, 40, true},
                      ContinueCase{"BattleSecondDeath", true, 1, 40, true},
                      ContinueCase{"BattleThirdDeath", true, 2, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct InterstitialCase {
  bool adTiming;
  float playTime;
  bool due;
};

TEST(MainSceneRulesTest, AnInterstitialIsDueOnlyWithTheTimingAndTenSecondsOfTheClock) {
  // The limit is inclusive: 10.0 is due and 9.99 is not. A long clock alone is not enough without
  // the timing flag.
  const InterstitialCase cases[] = {{true, 10.0f, true}, {true, 9.99f, false}, {true, 60.0f, true},
                                    {false, 60.0f, false}, {true, 0.0f, false}};
  for (const InterstitialCase& c : cases) {
    EXPECT_EQ(MainScene::InterstitialDue(c.adTiming, c.playTime), c.due) << c.adTiming << " " << c.playTime;
  }
}

struct DueCase {
  int playNum;
  bool rateApp;
  bool social;
};

TEST(MainSceneRulesTest, TheRateAppAndSocialPromptsComeOnTheirTurnsUnlessDone) {
  // PlayNum: 3, 6, 9 ... rate the app; 4, 7, 10 ... the social screen.
  const DueCase cases[] = {{0, false, false}, {1, false, false}, {2, false, false}, {3, true, false},
                           {4, false, true},  {5, false, false}, {6, true, false},  {7, false, true},
                           {9, true, false},  {10, false, true}};
  for (const DueCase& c : cases) {
    EXPECT_EQ(MainScene::RateAppDue(false, c.playNum), c.rateApp) << c.playNum;
    EXPECT_EQ(MainScene::SocialDue(false, c.playNum), c.social) << c.playNum;
    // Once rated or followed, never again.
    EXPECT_FALSE(MainScene::RateAppDue(true, c.playNum)) << c.playNum;
    EXPECT_FALSE(MainScene::SocialDue(true, c.playNum)) << c.playNum;
  }
}

TEST(MainSceneRulesTest, TheNewCharacterGaugeGainsFiftyAndStartsAgainAtAHundred) {
  struct Case {
    int gauge;
    int next;
    bool full;
  };
  // Reaching 100 resets the gauge to 0 and drops the excess: 80 + 50 = 130 gives 0, not 30. From
  // 49 it stops at 99, one short of full.
  const Case cases[] = {{0, 50, false}, {49, 99, false}, {50, 0, true}, {80, 0, true}, {100, 0, true}};
  for (const Case& c : cases) {
    // Cleared for each row so that a full result cannot carry over into the next.
    bool full = false;
    EXPECT_EQ(MainScene::NextNewCharacterGauge(c.gauge, &full), c.next) << c.gauge;
    EXPECT_EQ(full, c.full) << c.gauge;
  }
}

using MainSceneFishAnimTest = scenetest::EngineTest;

TEST_F(MainSceneFishAnimTest, SettingTheFishAnimationTwiceInAFrameRaisesTheChangeForOneFrame) {
  engine::GameObject::Create("MainScene")->AddComponent<MainScene>();
  engine::Runtime::Step(1.0f / 60.0f);
  ASSERT_NE(MainScene::Instance(), nullptr);
  EXPECT_TRUE(MainScene::UseFishAnim());
  // The two flips cancel out, so the value ends where it began. The change flag must still go up,
  // which means it records the setting itself and not a difference in value.
  MainScene::SetUseFishAnim(!MainScene::UseFishAnim());
  MainScene::SetUseFishAnim(!MainScene::UseFishAnim());
  EXPECT_TRUE(MainScene::UseFishAnim());
  EXPECT_TRUE(MainScene::ChangeFishAnimState());
  engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_FALSE(MainScene::ChangeFishAnimState());
  engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_FALSE(MainScene::ChangeFishAnimState());
}

}  // namespace

/*
 * Checks the static reads of the level design values: the enemies' highest level for a stage, the
 * tuning numbers taken from the first component in the scene, and the fallbacks when there is
 * none. The log capture is created before the reads it is to observe.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/actors/LevelDesignTool.h"
#include "support/SceneTestSupport.h"

namespace {

using LevelDesignToolTest = scenetest::EngineTest;

struct MaxLevelCase {
  int stage;
  float ratio;
  int result;
  std::string line;
};

class LevelDesignMaxLevelTest : public scenetest::EngineTest, public ::testing::WithParamInterface<MaxLevelCase> {};

// Each planet adds 2, each further stage of a planet 1, each quarter of the
// stage's progress 1, from 4 on the first stage.
TEST_P(LevelDesignMaxLevelTest, AddsPlanetThemeAndPartToTheStartLevel) {
  const MaxLevelCase& c = GetParam();
  engine::GameObject::Create("LevelDesignTool")->AddComponent<LevelDesignTool>();
  engine::LogCapture log;
  EXPECT_EQ(LevelDesignTool::GetEnemyMaxLevel(c.stage, c.ratio), c.result);
  // On failure the last captured line is printed; the check for an empty log is needed because
  // back() on an empty vector is undefined.
  EXPECT_TRUE(log.Contains(c.line)) << (log.Lines().empty() ? std::string() : log.Lines().back().text);
}

// Five stages make a planet. Stage 7 at 0.6 gives 4 + 2 for the second planet + 1 for its second
// stage + 2 full quarters = 9; stage 5 at 1.0 gives 4 + 0 + 4 + 4 = 12.
INSTANTIATE_TEST_SUITE_P(
    Stages, LevelDesignMaxLevelTest,
    ::testing::Values(MaxLevelCase{1, 0.0f, 4, "stageNum:1/expRatio:0/planetIndex:0/result:4"},
                      MaxLevelCase{7, 0.6f, 9, "stageNum:7/expRatio:0.6/planetIndex:1/result:9"},
                      MaxLevelCase{5, 1.0f, 12, "stageNum:5/expRatio:1/planetIndex:0/result:12"},
                      MaxLevelCase{6, 0.99f, 9, "stageNum:6/expRatio:0.99/planetIndex:1/result:9"}));

TEST_F(LevelDesignToolTest, TheFirstInstanceHoldsTheValues) {
  auto* first = engine::GameObject::Create("First")->AddComponent<LevelDesignTool>();
  first->enemyEscapePercent = 60;
  // One row for each planet, holding the high, middle and low percentages in that order, so the
  // high value of planet 1 is 20.
  first->enemyThemeLevelPercents = {{10, 30, 60}, {20, 40, 40}};
  engine::GameObject* secondObject = engine::GameObject::Create("Second");
  auto* second = secondObject->AddComponent<LevelDesignTool>();
  second->enemyEscapePercent = 5;

  // The second component switches its own object off, and its 5 does not replace the first one's
  // 60.
  EXPECT_FALSE(secondObject->ActiveSelf());
  EXPECT_EQ(LevelDesignTool::Instance(), first);
  EXPECT_EQ(LevelDesignTool::EnemyEscapeProbability(), 60);
  EXPECT_EQ(LevelDesignTool::EnemyHighLevelPercent(1), 20);
  EXPECT_EQ(LevelDesignTool::EnemyMiddleLevelPercent(0), 30);
  EXPECT_EQ(LevelDesignTool::EnemyLowLevelPercent(0), 60);
  EXPECT_FLOAT_EQ(LevelDesignTool::EnemySendMinInterval(), 0.3f);
  EXPECT_FLOAT_EQ(LevelDesignTool::EnemySendMaxInterval(), 1.0f);
}

TEST_F(LevelDesignToolTest, ReadsWithoutAnInstanceOrAnEntryAreLoggedAndSafe) {
  engine::LogCapture log;
  EXPECT_EQ(LevelDesignTool::EnemyStartMaxLevel(), 4);
  EXPECT_EQ(LevelDesignTool::EnemyEscapeProbability(), 0);
  EXPECT_EQ(LevelDesignTool::EnemyHighLevelPercent(3), 0);
  EXPECT_TRUE(log.Contains("LevelDesignTool: no tuning component in the scene; defaults are used"));
  EXPECT_TRUE(log.Contains("LevelDesignTool.EnemyHighLevelPercent: no entry for planet 3; 0 is used"));
}

}  // namespace

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/flow/World.h"

namespace {

struct ArgumentCase {
  std::vector<std::string_view> arguments;
  bool ok;
  int stage;
  bool battle;
  const char* error;
};

class MatchCommandLineTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(MatchCommandLineTest, ReadsTheStageAndTheBattleFlag) {
  const ArgumentCase& c = GetParam();
  const CommandLine::Result result = CommandLine::Parse(c.arguments);
  ASSERT_EQ(result.ok, c.ok) << result.error;
  if (!c.ok) {
    EXPECT_EQ(result.error, c.error);
    return;
  }
  EXPECT_EQ(result.options.stage, c.stage);
  EXPECT_EQ(result.options.battle, c.battle);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, MatchCommandLineTest,
    ::testing::Values(ArgumentCase{{}, true, 1, false, ""}, ArgumentCase{{"--stage", "3"}, true, 3, false, ""},
                      ArgumentCase{{"--stage=6", "--battle"}, true, 6, true, ""},
                      ArgumentCase{{"--stage", "0"}, false, 0, false,
                                   "--stage needs a stage number from 1 to 1000, got '0'"},
                      ArgumentCase{{"--stage", "two"}, false, 0, false,
                                   "--stage needs a stage number from 1 to 1000, got 'two'"},
                      ArgumentCase{{"--stage"}, false, 0, false, "--stage needs a value"},
                      ArgumentCase{{"--battle=yes"}, false, 0, false, "--battle takes no value"}));

struct SeededCase {
  const char* seed;
  const char* stage;
  bool battle;
};

class MatchRunTest : public ::testing::TestWithParam<SeededCase> {
 protected:
  void SetUp() override { engine::StaticResets::ResetAll(); }
  void TearDown() override { engine::StaticResets::ResetAll(); }
};

// A whole match runs headless to its end within the time limit and a little
// more, and its outcome is on the summary line.
TEST_P(MatchRunTest, RunsToTheEndAndReportsTheOutcome) {
  std::vector<std::string_view> arguments = {"--headless", "--scene", "match", "--seconds", "61", "--fps", "30",
                                             "--seed", GetParam().seed, "--prefs", ":memory:", "--stage",
                                             GetParam().stage};
  if (GetParam().battle) arguments.push_back("--battle");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(Program::Run(arguments, out, err), 0) << err.str();
  EXPECT_TRUE(World::IsOver);
  const std::string line = out.str();
  for (const char* key : {" alive=", " player_level=", " eaten=", " opponents_alive="}) {
    EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MatchRunTest,
                         ::testing::Values(SeededCase{"1", "1", false}, SeededCase{"2", "4", false},
                                           SeededCase{"3", "1", true}));

// The driver on the match world, stepped frame by frame.
class MatchDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticResets::ResetAll();
    backend::headless::HeadlessPlatform::Install();
    world = MatchScene::BuildWorld();
    driver = engine::GameObject::Create("Match")->AddComponent<MatchScene>();
    driver->world = world;
    engine::Runtime::Step(0.02f);
  }
  void TearDown() override { engine::StaticResets::ResetAll(); }

  World* world = nullptr;
  MatchScene* driver = nullptr;
};

struct EndCase {
  const char* name;
  std::function<void(World&)> cause;
  const char* alive;
};

class MatchEndTest : public MatchDriverTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MatchEndTest, EndsTheMatchWhenItsCauseComes) {
  ASSERT_TRUE(World::IsPlay);
  engine::Runtime::Step(0.02f);
  EXPECT_FALSE(driver->IsOver());
  GetParam().cause(*world);
  engine::Runtime::Step(0.02f);
  EXPECT_TRUE(driver->IsOver());
  EXPECT_TRUE(World::IsOver);
  EXPECT_EQ(engine::Summary::Get("alive"), GetParam().alive);
  EXPECT_FALSE(engine::Summary::Get("player_level").empty());
}

INSTANTIATE_TEST_SUITE_P(Causes, MatchEndTest,
                         ::testing::Values(EndCase{"LocalPlayerDied", [](World& w) { w.LocalPlayer()->IsAlive = false; },
                                                   "0"},
                                           EndCase{"NoOpponentLeft", [](World&) { World::AliveOtherPlayerNum = 0; },
                                                   "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

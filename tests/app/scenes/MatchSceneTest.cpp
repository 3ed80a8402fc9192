/*
 * Checks the match scene from the command line down to its driver. The first tests only parse
 * arguments, the next run the whole program headless and read its summary line, and the rest build
 * the world or load the registered scene and step it themselves. Where the world is built by hand,
 * the driver must be given it before the first step. Whether a match is in play or over is kept in
 * static members of World, so the tests can read it without holding a world, even after the
 * program has returned.
 */
#include <algorithm>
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
#include "data/DataManager.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"

namespace {

// With ok false only the error is compared, so stage and battle are mere fillers; with ok true the
// error goes unread.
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
  // The parser's own message is printed if the verdict differs, which shows why an argument was
  // refused.
  ASSERT_EQ(result.ok, c.ok) << result.error;
  if (!c.ok) {
    EXPECT_EQ(result.error, c.error);
    return;
  }
  EXPECT_EQ(result.options.stage, c.stage);
  EXPECT_EQ(result.options.battle, c.battle);
}

// A value may follow its option as the next argument or after an equals sign. The cases stand on
// both sides of the range: 15 is taken, 0 and 16 are refused, and no arguments at all mean stage 1
// without a battle.
INSTANTIATE_TEST_SUITE_P(
    Arguments, MatchCommandLineTest,
    ::testing::Values(ArgumentCase{{}, true, 1, false, ""}, ArgumentCase{{"--stage", "3"}, true, 3, false, ""},
                      ArgumentCase{{"--stage=6", "--battle"}, true, 6, true, ""},
                      ArgumentCase{{"--stage", "0"}, false, 0, false,
                                   "--stage needs a stage number from 1 to 15, got '0'"},
                      ArgumentCase{{"--stage", "two"}, false, 0, false,
                                   "--stage needs a stage number from 1 to 15, got 'two'"},
                      ArgumentCase{{"--stage", "15"}, true, 15, false, ""},
                      ArgumentCase{{"--stage", "16"}, false, 0, false,
                                   "--stage needs a stage number from 1 to 15, got '16'"},
                      ArgumentCase{{"--stage"}, false, 0, false, "--stage needs a value"},
                      ArgumentCase{{"--battle=yes"}, false, 0, false, "--battle takes no value"}));

// Seed and stage are kept as text because they go into the argument list as they are; the views
// made of them there point at literals, which outlive the run.
struct SeededCase {
  const char* seed;
  const char* stage;
  bool battle;
};

class MatchRunTest : public scenetest::EngineTest, public ::testing::WithParamInterface<SeededCase> {};

// A whole match runs headless to its end within the time limit and a little
// more, and its outcome is on the summary line.
TEST_P(MatchRunTest, RunsToTheEndAndReportsTheOutcome) {
  // 61 seconds at 30 frames each are 1830 frames, one second more than the minute the match lasts.
  std::vector<std::string_view> arguments = {"--headless", "--scene", "match", "--seconds", "61", "--fps", "30",
                                             "--seed", GetParam().seed, "--prefs", ":memory:", "--stage",
                                             GetParam().stage};
  if (GetParam().battle) arguments.push_back("--battle");
  std::ostringstream out;
  std::ostringstream err;
  // A run that fails returns something other than 0, and what it wrote to the error stream is then
  // shown.
  ASSERT_EQ(Program::Run(arguments, out, err), 0) << err.str();
  EXPECT_TRUE(World::IsOver);
  const std::string line = out.str();
  // The leading space is part of each key: without it, alive= would also be found inside
  // opponents_alive= and a missing entry would go unnoticed.
  for (const char* key : {" alive=", " player_level=", " eaten=", " opponents_alive=", " fish_down_share=",
                          " stickmen_eaten="}) {
    EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
  }
  const std::size_t share = line.find(" fish_down_share=");
  ASSERT_NE(share, std::string::npos);
  // The number is read from just behind the equals sign; stof stops at the first character that is
  // not part of it, so the entries that follow do no harm.
  const float down = std::stof(line.substr(share + std::string(" fish_down_share=").size()));
  // Both bounds are strict: a share of exactly 0 or 1 fails, so neither none nor all may be down.
  EXPECT_GT(down, 0.0f) << line;
  EXPECT_LT(down, 1.0f) << line;
}

// Two plain matches on different stages and one battle, each with its own seed.
INSTANTIATE_TEST_SUITE_P(Seeds, MatchRunTest,
                         ::testing::Values(SeededCase{"1", "1", false}, SeededCase{"2", "4", false},
                                           SeededCase{"3", "1", true}));

// The driver on the match world, stepped frame by frame.
class MatchDriverTest : public scenetest::EngineTest {
 protected:
  // The platform is installed before the world is built, and the driver has its world before the
  // first step runs. After that step the match is in play.
  void SetUp() override {
    EngineTest::SetUp();
    backend::headless::HeadlessPlatform::Install();
    world = MatchScene::BuildWorld();
    driver = engine::GameObject::Create("Match")->AddComponent<MatchScene>();
    driver->world = world;
    engine::Runtime::Step(0.02f);
  }

  World* world = nullptr;
  MatchScene* driver = nullptr;
};

// The match scene has the managers of the game scene: the tables the
// opponents' names and countries come from, the screen's measure, and no
// complaint about a logo screen it does not show.
using MatchSceneManagersTest = scenetest::EngineTest;

TEST_F(MatchSceneManagersTest, OpponentsTakeNamesAndCountriesFromTheTables) {
  backend::headless::HeadlessPlatform::Install();
  // The capture begins before the world is built, so errors logged while building it are caught as
  // well.
  engine::LogCapture capture;
  World* world = MatchScene::BuildWorld();
  auto* driver = engine::GameObject::Create("Match")->AddComponent<MatchScene>();
  driver->world = world;
  engine::Runtime::Step(0.02f);
  ASSERT_TRUE(World::IsPlay);

  // Only lines of level Error fail the test; warnings may occur.
  for (const engine::LogCapture::Line& line : capture.Lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
  EXPECT_GT(DeviceManager::ScreenRatio(), 0.0f);
  ASSERT_FALSE(DataManager::EnglishNamesMake().empty());
  ASSERT_FALSE(DataManager::CountryNamesHigh().empty());

  const auto tableRow = [](const std::string& name) {
    // Long rows are cut to the shown length, so a row that begins with the name counts.
    for (const auto* table : {&DataManager::EnglishNamesMake(), &DataManager::EnglishNamesGenerated()}) {
      for (const std::string& row : *table) {
        // Searching backwards from position 0 can match only at the start of the row, so a row
        // Alexander counts for the name Alex. An empty name would begin every row and is ruled out
        // first.
        if (!name.empty() && row.rfind(name, 0) == 0) return true;
      }
    }
    return false;
  };
  // Player has six letters, so a generated name has five more characters after it.
  const auto generated = [](const std::string& name) { return name.size() == 11 && name.rfind("Player", 0) == 0; };
  const auto knownCountry = [](const std::string& country) {
    for (const auto* table : {&DataManager::CountryNames(), &DataManager::CountryNamesHigh()}) {
      if (std::find(table->begin(), table->end(), country) != table->end()) return true;
    }
    // The country stored in the player's preferences is accepted too, but not an empty one.
    return !country.empty() && country == PlayerPrefsManager::CountryName();
  };
  // The division by two below drops the remainder, and the count must be greater: of 9 opponents,
  // 9 / 2 is 4, so at least 5 need a name from the tables.
  int fromTables = 0;
  for (const Player* opponent : world->OtherPlayers()) {
    EXPECT_TRUE(tableRow(opponent->Name) || generated(opponent->Name)) << opponent->Name;
    EXPECT_TRUE(knownCountry(opponent->CountryName)) << opponent->Name << ": '" << opponent->CountryName << "'";
    fromTables += tableRow(opponent->Name) ? 1 : 0;
  }
  // Half the draws go to each name table, so most names are table rows.
  EXPECT_GT(fromTables, static_cast<int>(world->OtherPlayers().size()) / 2);
}

// One test's choice of stage, battle, HUD and joystick does not reach the
// next: a reset of the engine puts the defaults back.
TEST_F(MatchSceneManagersTest, AResetPutsTheDefaultMatchBack) {
  // Each value differs from the default checked below, so a choice that outlived the reset would
  // show.
  MatchScene::Configure(3, true);
  MatchScene::ConfigureHud(false, true);
  scenetest::ResetEngine();
  engine::Log::SetQuiet(true);
  // The platform is installed and the scene registered again after the reset, before the scene is
  // asked for by name.
  backend::headless::HeadlessPlatform::Install();
  MatchScene::Register();
  ASSERT_TRUE(engine::SceneManager::LoadScene(MatchScene::kName));
  engine::SceneManager::PerformPendingLoad();
  engine::Runtime::Step(1.0f / 60.0f);
  engine::Log::SetQuiet(false);
  engine::GameObject* driverObject = engine::GameObject::Find("Match");
  ASSERT_NE(driverObject, nullptr);
  const MatchScene* driver = driverObject->GetComponent<MatchScene>();
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->stageNum, 1);
  EXPECT_FALSE(driver->battle);
  EXPECT_FALSE(driver->joystick);
  EXPECT_NE(engine::GameObject::Find("PlayCanvas"), nullptr) << "the HUD is back";
}

// The cause changes the world so that the match should end, and alive is the text the summary must
// then hold.
struct EndCase {
  const char* name;
  std::function<void(World&)> cause;
  const char* alive;
};

// The driver fixture takes no parameters itself, so the parameter interface is added beside it.
class MatchEndTest : public MatchDriverTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MatchEndTest, EndsTheMatchWhenItsCauseComes) {
  ASSERT_TRUE(World::IsPlay);
  // A step without any cause comes first, to show that the match does not end by itself; after the
  // cause, a single step must be enough.
  engine::Runtime::Step(0.02f);
  EXPECT_FALSE(driver->IsOver());
  GetParam().cause(*world);
  engine::Runtime::Step(0.02f);
  EXPECT_TRUE(driver->IsOver());
  EXPECT_TRUE(World::IsOver);
  EXPECT_EQ(engine::Summary::Get("alive"), GetParam().alive);
  EXPECT_FALSE(engine::Summary::Get("player_level").empty());
}

// The second cause sets a static count and so ignores the world it is given. The last argument
// names the tests after their cases, which must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Causes, MatchEndTest,
                         ::testing::Values(EndCase{"LocalPlayerDied", [](World& w) { w.LocalPlayer()->IsAlive = false; },
                                                   "0"},
                                           EndCase{"NoOpponentLeft", [](World&) { World::AliveOtherPlayerNum = 0; },
                                                   "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

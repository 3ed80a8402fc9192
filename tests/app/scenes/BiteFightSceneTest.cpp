/*
 * Plays the bite-fight scene without a display and checks its outcome in two ways. The
 * parameterised test runs the whole program and reads the results from its printed summary line.
 * The other test loads the scene itself and steps it frame by frame, so it can also see the health
 * values and meat pieces along the way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "app/scenes/BiteFightScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "backend/headless/ScriptedInputSource.h"
#include "support/SceneTestSupport.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/Meat.h"
#include "game/actors/PlayerStats.h"

namespace {

// Shared by the demo input schedule and the stepping loop, so both run on the same frame length.
constexpr float kFrame = 1.0f / 60.0f;

// Returns the whole number after " key=", or -1 when the key is absent, which fails every
// expectation below. The leading space stops a key matching the tail of a longer one. For "
// meat_eaten=3" the key has 10 characters, and 2 more skip the space and the equals sign.
int SummaryValue(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return -1;
  return std::stoi(line.substr(at + key.size() + 2));
}

using BiteFightSceneTest = scenetest::EngineTest;

class BiteFightRunTest : public BiteFightSceneTest, public ::testing::WithParamInterface<bool> {};

// The headless run swims at a rival, bites it to death and takes its meat,
// played from the input script or, without one, from the scene's own demo.
TEST_P(BiteFightRunTest, AHeadlessFightEndsWithACreatureEatenAndItsMeatTaken) {
  const std::string script = std::string(SEAFEAST_ASSET_DIR) + "/../scripts/bitefight.input";
  // The list holds views, so the script string must outlive the call to Run.
  std::vector<std::string_view> arguments = {"--headless", "--scene", "bitefight", "--seconds", "30",
                                             "--prefs", ":memory:"};
  if (GetParam()) {
    arguments.push_back("--input-script");
    arguments.push_back(script);
  }
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(Program::Run(arguments, out, err), 0) << err.str();
  const std::string line = out.str();
  EXPECT_EQ(SummaryValue(line, "creatures_eaten"), 1) << line;
  EXPECT_EQ(SummaryValue(line, "meat_eaten"), 3) << line;
  EXPECT_GT(SummaryValue(line, "player_health"), 0) << line;
}

// False plays the scene's own demo, true the script file.
INSTANTIATE_TEST_SUITE_P(Inputs, BiteFightRunTest, ::testing::Bool());

// Frame by frame: each bite takes the player's damage, the rival breaks into
// its three pieces, and every piece drifts into the player's mouth.
TEST_F(BiteFightSceneTest, BitesTakeHealthUntilTheRivalBreaksIntoMeat) {
  backend::headless::HeadlessPlatform::Install();
  auto input = std::make_shared<backend::headless::ScriptedInputSource>();
  BiteFightScene::ScheduleDemoInput(*input, kFrame);
  engine::Input::SetSource(input);
  BiteFightScene::Register();
  ASSERT_TRUE(engine::SceneManager::LoadScene(BiteFightScene::kName));
  engine::GameObject* rival = engine::GameObject::Find("Rival1");
  ASSERT_NE(rival, nullptr);
  // The rival is destroyed during the fight; this reference then reads as null, where a raw
  // pointer would dangle.
  engine::ObjectRef<PlayerStats> rivalStats(rival->GetComponent<PlayerStats>());
  auto* scene = engine::FindObjectOfType<BiteFightScene>();
  ASSERT_NE(scene, nullptr);

  // Only changes are recorded, so the expected history is 20, then 10 after one bite. The final
  // bite adds no entry, because the rival is gone once that step ends.
  std::vector<int> healths = {rivalStats->CurrentHealt};
  std::size_t mostMeat = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    engine::Runtime::Step(kFrame);
    if (const PlayerStats* stats = rivalStats.Get()) {
      if (stats->CurrentHealt != healths.back()) healths.push_back(stats->CurrentHealt);
    }
    // The pieces are eaten before the loop ends, so the peak count is kept.
    mostMeat = std::max(mostMeat, engine::FindObjectsOfType<Meat>().size());
  }
  EXPECT_EQ(healths, (std::vector<int>{20, 10}));
  EXPECT_EQ(rivalStats.Get(), nullptr);
  EXPECT_EQ(mostMeat, 3u);
  EXPECT_TRUE(engine::FindObjectsOfType<Meat>().empty());
  EXPECT_EQ(scene->CreaturesEaten(), 1);
  EXPECT_EQ(scene->MeatEaten(), 3);
  EXPECT_NE(engine::GameObject::Find("Rival2"), nullptr);
  // The input source is global and would otherwise stay in place for later tests.
  engine::Input::SetSource(nullptr);
}

}  // namespace

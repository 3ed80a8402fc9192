/*
 * Checks how the static look-ups of ResourceManager answer for numbers inside and outside their
 * lists, and what creating a registry does to the object pool. The fixture sets up the pool and
 * some templates; CreateRegistry then hands the fixture's lists to a component and wakes it, and
 * the tests read the result through the static functions. A test that needs another fish list
 * changes the fixture's vector before that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

std::shared_ptr<engine::Material> NamedMaterial(const std::string& name) {
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
  material->SetName(name);
  return material;
}

// A scene with the pool and a registry of three stages, four colours and two
// fish, assigned before the registry's creation step as the scene does.
class ResourceManagerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    for (const char* name : {"Stage1", "Stage2", "Stage3"})
      stages.push_back(GameObject::CreateTemplate(name));
    for (const char* name : {"FishA", "FishB"}) fish.push_back(GameObject::CreateTemplate(name));
    for (int i = 0; i < 4; ++i) {
      colors.push_back(
          {NamedMaterial("Top" + std::to_string(i)), NamedMaterial("Bottom" + std::to_string(i))});
    }
  }

  // The object stays inactive while the lists are assigned, because the creation step runs on
  // activation and fills the pool from the fish list. On an active object it would run with empty
  // lists.
  ResourceManager* CreateRegistry(const char* name = "ResourceManager") {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    auto* registry = object->AddComponent<ResourceManager>();
    registry->stageList = stages;
    registry->fishModelList = fish;
    registry->characterColorList = colors;
    object->SetActive(true);
    return registry;
  }

  // Gives the number of copies left in a pool group, or -1 for no such group, so a missing group
  // differs from an emptied one.
  static int Waiting(const std::string& name) {
    const ObjectGroup* group = ObjectManager::FindGroup(name);
    return group ? static_cast<int>(group->Objects.size()) : -1;
  }

  std::vector<GameObject*> stages;
  std::vector<GameObject*> fish;
  std::vector<CharacterColor> colors;
};

TEST_F(ResourceManagerTest, StagesAreOneBased) {
  CreateRegistry();
  EXPECT_EQ(ResourceManager::GetStage(1), stages.front());
  EXPECT_EQ(ResourceManager::GetStage(3), stages.back());
  EXPECT_EQ(ResourceManager::StageList().size(), 3u);
}

struct OutsideCase {
  const char* name;
  GameObject* (*lookUp)();
  const char* logPart;
};

class ResourceManagerOutsideTest : public ResourceManagerTest,
                                   public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(ResourceManagerOutsideTest, ANumberOutsideItsListIsLoggedAndGivesNone) {
  CreateRegistry();
  engine::LogCapture log;
  EXPECT_EQ(GetParam().lookUp(), nullptr);
  EXPECT_TRUE(log.Contains(GetParam().logPart)) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

// The numbers lie right beside the valid ranges: stages run from 1 to 3, so 0 and 4 fall outside,
// and the two fish have indices 0 and 1, so -1 and 2 do. The fixture assigns no characters or
// walkable units, so even 0 is outside there.
INSTANTIATE_TEST_SUITE_P(
    LookUps, ResourceManagerOutsideTest,
    ::testing::Values(
        OutsideCase{"StageZero", [] { return ResourceManager::GetStage(0); }, "GetStage"},
        OutsideCase{"StagePastTheEnd", [] { return ResourceManager::GetStage(4); }, "GetStage"},
        OutsideCase{"FishPastTheEnd", [] { return ResourceManager::GetFishModel(2); }, "GetFishModel"},
        OutsideCase{"NegativeFish", [] { return ResourceManager::GetFishModel(-1); }, "GetFishModel"},
        OutsideCase{"NoCharacters", [] { return ResourceManager::GetCharacterModel(0); },
                    "GetCharacterModel"},
        OutsideCase{"NoWalkableUnits", [] { return ResourceManager::GetWalkableUnit(0); },
                    "GetWalkableUnit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceManagerTest, AnEmptyEntryIsNoneWithoutALogLine) {
  ResourceManager* registry = CreateRegistry();
  // Index 1 is stage 2. The number is in range, so the null entry comes back without the log line
  // that an outside number causes.
  registry->stageList[1] = nullptr;
  engine::LogCapture log;
  EXPECT_EQ(ResourceManager::GetStage(2), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

struct ColorCase {
  int id;
  int entry;  // -1: none
};

class ResourceManagerColorTest : public ResourceManagerTest,
                                 public ::testing::WithParamInterface<ColorCase> {};

// With four colours, ids 4 to 7 have the list length taken off once, so 5 gives entry 1. Id 8
// would need a second wrap and gives none, as does -1.
TEST_P(ResourceManagerColorTest, IdsPastTheListWrapOnce) {
  CreateRegistry();
  const CharacterColor* color = ResourceManager::GetColor(GetParam().id);
  if (GetParam().entry < 0) {
    EXPECT_EQ(color, nullptr);
  } else {
    ASSERT_NE(color, nullptr);
    // Compares addresses, so a copy with equal materials would not pass.
    EXPECT_EQ(color, &ResourceManager::CharacterColorList()[static_cast<std::size_t>(GetParam().entry)]);
  }
}

INSTANTIATE_TEST_SUITE_P(FourColours, ResourceManagerColorTest,
                         ::testing::Values(ColorCase{0, 0}, ColorCase{3, 3}, ColorCase{4, 0}, ColorCase{5, 1},
                                           ColorCase{7, 3}, ColorCase{8, -1}, ColorCase{-1, -1}));

TEST_F(ResourceManagerTest, RandomPicksComeFromTheirLists) {
  CreateRegistry();
  // The scripted numbers are used up in call order: 1 picks the fish and 3 the colour, so the two
  // calls below must keep their order.
  engine::Random::ScriptInts({1, 3});
  EXPECT_EQ(ResourceManager::GetRandomFishModel(), fish[1]);
  EXPECT_EQ(ResourceManager::GetRandomColor(), &ResourceManager::CharacterColorList()[3]);
}

TEST_F(ResourceManagerTest, CreationFillsThePoolWithThirtyCopiesOfEveryFish) {
  CreateRegistry();
  for (GameObject* model : fish) {
    const ObjectGroup* group = ObjectManager::FindGroup(model->Name());
    ASSERT_NE(group, nullptr) << model->Name();
    ASSERT_EQ(group->Objects.size(), 30u);
    for (const auto& copy : group->Objects) {
      ASSERT_TRUE(copy);
      EXPECT_EQ(copy->Name(), model->Name());
      EXPECT_FALSE(copy->ActiveSelf());
    }
  }
}

TEST_F(ResourceManagerTest, AnEmptyFishEntryIsSkippedWithALogLine) {
  // The empty entry goes in front, so the log names index 0, and the full groups of both real fish
  // show that filling continues past it.
  fish.insert(fish.begin(), nullptr);
  engine::LogCapture log;
  CreateRegistry();
  EXPECT_TRUE(log.Contains("fish model 0 is empty"));
  EXPECT_EQ(Waiting("FishA"), 30);
  EXPECT_EQ(Waiting("FishB"), 30);
}

TEST_F(ResourceManagerTest, ASecondRegistryDeactivatesItselfAndLeavesThePoolAlone) {
  ResourceManager* first = CreateRegistry();
  // Pulling one copy makes a refill visible: 30 less 1 leaves 29. FishC is in the second
  // registry's list alone, so a count of -1 for it shows that this list never reached the pool.
  ObjectManager::Pull(fish[0]);
  fish.push_back(GameObject::CreateTemplate("FishC"));
  ResourceManager* second = CreateRegistry("SecondRegistry");

  EXPECT_EQ(ResourceManager::Instance(), first);
  EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Waiting("FishA"), 29);
  EXPECT_EQ(Waiting("FishC"), -1);
}

TEST_F(ResourceManagerTest, WithoutARegistryEverythingReadsAsNone) {
  EXPECT_TRUE(ResourceManager::StageList().empty());
  EXPECT_TRUE(ResourceManager::CharacterColorList().empty());
  EXPECT_EQ(ResourceManager::FishFlockPrefab(), nullptr);
  EXPECT_EQ(ResourceManager::CharacterUnlockMaterial(), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(ResourceManager::GetColor(0), nullptr);
  EXPECT_EQ(ResourceManager::GetRandomFishModel(), nullptr);
}

}  // namespace

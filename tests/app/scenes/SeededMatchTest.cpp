#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/StageContent.h"
#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/Player.h"
#include "game/actors/Unit.h"
#include "game/flow/Stage.h"
#include "game/flow/StickmanArea.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// Longer than any effect's lifetime.
constexpr float kEffectsSettle = 3.0f;
// A little past the time limit, so a driver that never ends shows as a failure, not a hang.
constexpr int kMaxFrames = static_cast<int>((MatchScene::kTimeLimit + 2.0f) / kFrame);

// What the pool has of one name: the copies alive in the scene, and those
// waiting in its group.
struct GroupCount {
  int alive = 0;
  int listed = 0;
};

bool HasAncestorWith(const engine::GameObject& object, bool (*test)(const engine::GameObject&)) {
  for (const engine::Transform* t = object.GetTransform()->Parent(); t != nullptr; t = t->Parent()) {
    if (test(*t->GetGameObject())) return true;
  }
  return false;
}

bool IsPlayer(const engine::GameObject& object) { return object.GetComponent<Player>() != nullptr; }
bool IsStage(const engine::GameObject& object) { return object.GetComponent<Stage>() != nullptr; }
bool IsBackgroundFish(const engine::GameObject& object) { return object.Name() == "Background_Pish"; }

// A unit the set-up has just drawn for its area, as the area lists it.
bool IsFreshAreaUnit(const engine::GameObject& object) {
  const engine::Transform* parent = object.GetTransform()->Parent();
  const Unit* unit = object.GetComponent<Unit>();
  if (parent == nullptr || unit == nullptr) return false;
  const StickmanArea* area = parent->GetGameObject()->GetComponent<StickmanArea>();
  if (area == nullptr) return false;
  for (const auto& entry : area->Units()) {
    if (entry.Get() == unit) return true;
  }
  return false;
}

// Out of the pool on purpose while a match is set up: each stage's level-up
// item and key boxes, the actors' character models, the title's background
// fish and the units the set-up has just drawn for the stickman areas.
bool KeptOut(const engine::GameObject& object) {
  if (object.Name() == StageContent::kLevelUpItemName && HasAncestorWith(object, IsStage)) return true;
  if (object.Name() == StageContent::kKeyBoxName && HasAncestorWith(object, IsStage)) return true;
  if (IsFreshAreaUnit(object)) return true;
  return HasAncestorWith(object, IsPlayer) || HasAncestorWith(object, IsBackgroundFish);
}

struct PoolScan {
  const engine::Transform* managerTransform = nullptr;
  std::map<std::string, GroupCount> groups;
  std::set<const engine::GameObject*> listed;
  std::vector<std::string> strays;
};

// Every group's holder sits under the manager and bears the group's name.
PoolScan ScanPool() {
  PoolScan scan;
  ObjectManager* manager = ObjectManager::Instance();
  if (manager == nullptr) return scan;
  scan.managerTransform = manager->GetTransform();
  for (int i = 0; i < scan.managerTransform->ChildCount(); ++i) {
    const std::string& name = scan.managerTransform->GetChild(i)->GetGameObject()->Name();
    const ObjectGroup* group = ObjectManager::FindGroup(name);
    if (group == nullptr) continue;
    GroupCount& count = scan.groups[name];
    for (const auto& entry : group->Objects) {
      if (entry.Get() == nullptr) continue;
      ++count.listed;
      scan.listed.insert(entry.Get());
    }
  }
  engine::GameObject::VisitLoadedObjects(
      true,
      [](engine::GameObject& object, void* context) {
        auto& s = *static_cast<PoolScan*>(context);
        auto found = s.groups.find(object.Name());
        if (found == s.groups.end()) return true;
        // The group's holder itself.
        if (object.GetTransform()->Parent() == s.managerTransform) return true;
        ++found->second.alive;
        if (s.listed.count(&object) == 0 && !KeptOut(object)) {
          std::string path = object.Name();
          for (const engine::Transform* t = object.GetTransform()->Parent(); t != nullptr; t = t->Parent()) {
            path = t->GetGameObject()->Name() + "/" + path;
          }
          s.strays.push_back(path);
        }
        return true;
      },
      &scan);
  return scan;
}

int KeptOutCount() {
  int kept = 0;
  engine::GameObject::VisitLoadedObjects(
      true,
      [](engine::GameObject& object, void* context) {
        if (ObjectManager::FindGroup(object.Name()) != nullptr && KeptOut(object)) ++*static_cast<int*>(context);
        return true;
      },
      &kept);
  return kept;
}

struct SeededMatchCase {
  std::uint32_t seed;
  int stage;
  bool battle;
};

class SeededMatchTest : public scenetest::EngineTest, public ::testing::WithParamInterface<SeededMatchCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend::headless::HeadlessPlatform::Install();
    engine::Random::InitState(GetParam().seed);
  }
};

// A seeded match plays to its end, and the set-up of the next one finds the
// pool whole again: every copy it made is back in its group or kept out on
// purpose, and none was destroyed behind its back.
TEST_P(SeededMatchTest, EndsAndLeavesThePoolWhole) {
  const SeededMatchCase& c = GetParam();
  World* world = MatchScene::BuildWorld();
  auto* driver = engine::GameObject::Create("Match")->AddComponent<MatchScene>();
  driver->world = world;
  driver->stageNum = c.stage;
  driver->battle = c.battle;
  engine::Runtime::Step(kFrame);
  ASSERT_TRUE(World::IsPlay);
  const PoolScan before = ScanPool();

  int frames = 0;
  while (!driver->IsOver() && frames < kMaxFrames) {
    engine::Runtime::Step(kFrame);
    ++frames;
  }
  ASSERT_TRUE(driver->IsOver()) << "still playing after " << frames << " frames";
  EXPECT_TRUE(World::IsOver);
  EXPECT_LE(driver->Elapsed(), MatchScene::kTimeLimit + kFrame);
  // Flocks swim up as well as down; where the player stays shifts the share
  // from match to match (a player who idles at the surface for a whole
  // battle sees mostly dives, from the height rule), but no match sees its
  // flocks only dive.
  EXPECT_GT(driver->FishDownShare(), 0.1f);
  EXPECT_LT(driver->FishDownShare(), 0.8f);

  world->Init(c.stage, c.battle);
  // Effects of the last moments go back on their own timers; the set-up
  // stops every actor, so no new ones start meanwhile.
  for (int i = 0; i < static_cast<int>(kEffectsSettle / kFrame); ++i) engine::Runtime::Step(kFrame);
  const PoolScan after = ScanPool();
  for (const auto& [name, count] : before.groups) {
    auto found = after.groups.find(name);
    ASSERT_NE(found, after.groups.end()) << "group " << name << " is gone";
    EXPECT_GE(found->second.alive, count.alive) << "group " << name << " lost copies";
  }
  int outstanding = 0;
  for (const auto& [name, count] : after.groups) outstanding += count.alive - count.listed;
  EXPECT_EQ(outstanding, KeptOutCount());
  std::string strays;
  for (const std::string& path : after.strays) strays += "\n  " + path;
  EXPECT_TRUE(after.strays.empty()) << after.strays.size() << " copies out of the pool:" << strays;
}

// Over the seeded matches of the first stage, flocks swim down about as
// often as up: waking inside the water no longer turns them down, and only
// the height rule near the surface does.
TEST(SeededFlockHeadingTest, FlocksOfTheFirstStageSwimBothWays) {
  long samples = 0;
  double down = 0.0;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    engine::StaticResets::ResetAll();
    backend::headless::HeadlessPlatform::Install();
    engine::Random::InitState(seed);
    World* world = MatchScene::BuildWorld();
    auto* driver = engine::GameObject::Create("Match")->AddComponent<MatchScene>();
    driver->world = world;
    driver->stageNum = 1;
    for (int frames = 0; !driver->IsOver() && frames < kMaxFrames; ++frames) engine::Runtime::Step(kFrame);
    ASSERT_TRUE(driver->IsOver()) << "seed " << seed;
    samples += driver->FishSamples();
    down += static_cast<double>(driver->FishDownShare()) * static_cast<double>(driver->FishSamples());
  }
  engine::StaticResets::ResetAll();
  ASSERT_GT(samples, 0);
  const double share = down / static_cast<double>(samples);
  EXPECT_GE(share, 0.35);
  EXPECT_LE(share, 0.65);
}

std::vector<SeededMatchCase> Cases() {
  std::vector<SeededMatchCase> cases;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    cases.push_back({seed, static_cast<int>((seed - 1) % 6) + 1, false});
  }
  for (std::uint32_t seed = 11; seed <= 20; ++seed) cases.push_back({seed, 1, true});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededMatchTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return "Seed" + std::to_string(info.param.seed) +
         (info.param.battle ? "Battle" : "Stage" + std::to_string(info.param.stage));
});

}  // namespace

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ObjectManager.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameTestSupport.h"
#include "game/actors/EquipedStickman.h"
#include "game/actors/Equipment.h"
#include "game/actors/Unit.h"
#include "game/creatures/Mermaid.h"
#include "game/creatures/WalkableAnimal.h"
#include "game/flow/StickmanArea.h"
#include "game/flow/World.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kNear = 1e-4f;
constexpr float kBaseSpeed = 2.0f;

// A unit template as the areas expect one: an edible collider and a body.
template <class Kind>
GameObject* UnitTemplate(const std::string& name) {
  GameObject* root = GameObject::CreateTemplate(name);
  root->SetTag("Stickman");
  root->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  root->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  root->AddComponent<Kind>()->baseMoveSpeed = kBaseSpeed;
  return root;
}

GameObject* EquipedTemplate() {
  GameObject* root = UnitTemplate<EquipedStickman>("TestEquipedStickman");
  auto* stickman = root->GetComponent<EquipedStickman>();
  const auto gear = [root](const char* name) { return GameObject::Create(name, root->GetTransform()); };
  stickman->snorkel = gear("Snorkel");
  stickman->tankGlass = gear("TankGlass");
  stickman->flippers = {gear("FlipperL"), gear("FlipperR")};
  stickman->tank = gear("Tank");
  stickman->bubbleEffect = gear("BubbleEffect");
  return root;
}

// The pool, the registry and the follow camera of the creature tests (its
// fish activation area 7.5 wide and 15 high around the origin), with the
// walkable units in the registry's order: the equipped stickman, an animal
// and a mermaid, so unit types 1, 2 and 3.
class StickmanAreaTest : public gametest::CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    engine::Random::ResetForTests();
    registry->walkableUnitList = {EquipedTemplate(), UnitTemplate<WalkableAnimal>("TestAnimal"),
                                  UnitTemplate<Mermaid>("TestMermaid")};
    stage = GameObject::Create("Stage")->GetTransform();
  }

  StickmanArea* MakeArea(const std::string& name, const Vector3& position, Vector2 size, std::vector<int> types,
                         int minNum, int maxNum) {
    GameObject* object = GameObject::Create(name, stage);
    object->GetTransform()->SetPosition(position);
    auto* area = object->AddComponent<StickmanArea>();
    area->Size = size;
    area->UnitTypes = std::move(types);
    area->MinNum = minNum;
    area->MaxNum = maxNum;
    area->EquipType = Equipment::Tank;
    return area;
  }

  void TearDown() override {
    // Scripted draws left over by one test must not steer the next.
    engine::Random::ResetForTests();
    CreatureTest::TearDown();
  }

  static std::vector<Unit*> UnitsOf(const StickmanArea& area) {
    std::vector<Unit*> units;
    for (const auto& entry : area.Units()) units.push_back(entry.Get());
    return units;
  }

  static void ScriptPoint(float rx, float ry) { engine::Random::ScriptFloats({rx, ry}); }

  static bool Waiting(const GameObject* object) {
    const ObjectGroup* group = ObjectManager::FindGroup(object->Name());
    if (group == nullptr) return false;
    for (const auto& entry : group->Objects) {
      if (entry.Get() == object) return true;
    }
    return false;
  }

  engine::Transform* stage = nullptr;
};

TEST_F(StickmanAreaTest, TheCameraAreaIsAsTheseTestsAssume) {
  EXPECT_NEAR(camera->FishActivateAreaSize().x, 7.5f, 1e-3f);
  EXPECT_NEAR(camera->FishActivateAreaSize().y, 15.0f, 1e-3f);
  EXPECT_EQ(camera->GetTransform()->Position(), Vector3::Zero());
}

struct CountCase {
  int minNum, maxNum;
  int least, most;
};

class StickmanAreaCountTest : public StickmanAreaTest, public ::testing::WithParamInterface<CountCase> {};

// The count is drawn from MinNum up to MaxNum - 1; equal or reversed bounds
// give MinNum, and a count below one spawns nothing.
TEST_P(StickmanAreaCountTest, DrawsItsCountAndHidesTheUnits) {
  const CountCase& c = GetParam();
  StickmanArea* area = MakeArea("Area", Vector3(0, -30, 0), Vector2(10, 4), {2}, c.minNum, c.maxNum);
  for (int match = 0; match < 12; ++match) {
    area->Init();
    const int expected = c.most < 1 ? 0 : area->SpawnCount();
    EXPECT_GE(area->SpawnCount(), c.least);
    EXPECT_LE(area->SpawnCount(), c.most);
    ASSERT_EQ(static_cast<int>(area->Units().size()), expected);
    EXPECT_FALSE(area->GetGameObject()->ActiveSelf());
    for (Unit* unit : UnitsOf(*area)) {
      ASSERT_NE(unit, nullptr);
      EXPECT_EQ(unit->GetTransform()->Parent(), area->GetTransform());
      EXPECT_TRUE(unit->GetGameObject()->ActiveSelf());
      EXPECT_FALSE(unit->GetGameObject()->ActiveInHierarchy());
      EXPECT_TRUE(unit->IsAlive);
      EXPECT_TRUE(unit->Enabled());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, StickmanAreaCountTest,
                         ::testing::Values(CountCase{3, 3, 3, 3}, CountCase{0, 1, 0, 0}, CountCase{2, 5, 2, 4},
                                           CountCase{5, 2, 5, 5}, CountCase{-3, 0, -3, -1}));

struct KindCase {
  int type;
  std::string templateName;
};

class StickmanAreaKindTest : public StickmanAreaTest, public ::testing::WithParamInterface<KindCase> {};

// Type 1 is the equipped stickman, type t the walkable unit t - 1.
TEST_P(StickmanAreaKindTest, SpawnsTheTemplateOfItsType) {
  StickmanArea* area = MakeArea("Area", Vector3(0, -30, 0), Vector2(10, 4), {GetParam().type}, 3, 3);
  area->Init();
  ASSERT_EQ(area->Units().size(), 3u);
  for (Unit* unit : UnitsOf(*area)) EXPECT_EQ(unit->GetGameObject()->Name(), GetParam().templateName);
}

INSTANTIATE_TEST_SUITE_P(Types, StickmanAreaKindTest,
                         ::testing::Values(KindCase{1, "TestEquipedStickman"}, KindCase{2, "TestAnimal"},
                                           KindCase{3, "TestMermaid"}));

TEST_F(StickmanAreaTest, ATypeListedTwiceIsTwiceAsLikely) {
  StickmanArea* area = MakeArea("Area", Vector3(0, -30, 0), Vector2(10, 4), {1, 1, 2}, 20, 20);
  int stickmen = 0;
  int total = 0;
  for (int match = 0; match < 30; ++match) {
    area->Init();
    for (Unit* unit : UnitsOf(*area)) {
      ++total;
      if (dynamic_cast<EquipedStickman*>(unit) != nullptr) ++stickmen;
    }
  }
  ASSERT_EQ(total, 600);
  EXPECT_NEAR(stickmen / static_cast<double>(total), 2.0 / 3.0, 0.05);
}

// Every unit gets a point of the rectangle and the area's flags; every
// equipped stickman a pick from the area's set.
TEST_F(StickmanAreaTest, InitPlacesEachUnitWithTheAreasFlags) {
  StickmanArea* area = MakeArea("Area", Vector3(4, -30, 0), Vector2(10, 4), {1, 2, 3}, 12, 12);
  area->IsGround = true;
  area->IsSurface = true;
  area->EquipType = Equipment::Flippers | Equipment::Tank;
  area->Init();
  ASSERT_EQ(area->Units().size(), 12u);
  for (Unit* unit : UnitsOf(*area)) {
    const Vector3 position = unit->GetTransform()->Position();
    EXPECT_GE(position.x, -1.0f - kNear);
    EXPECT_LE(position.x, 9.0f + kNear);
    EXPECT_GE(position.y, -32.0f - kNear);
    EXPECT_LE(position.y, -28.0f + kNear);
    EXPECT_TRUE(unit->isGround);
    EXPECT_TRUE(unit->isSurface);
    if (auto* stickman = dynamic_cast<EquipedStickman*>(unit)) {
      EXPECT_TRUE(stickman->equipment == Equipment::Flippers || stickman->equipment == Equipment::Tank);
      EXPECT_EQ(stickman->animType, StickmanAnimType::Work);
    }
    if (auto* animal = dynamic_cast<WalkableAnimal*>(unit)) {
      EXPECT_EQ(animal->animType, WalkableAnimal::AnimType::Walk);
    }
  }
}

TEST_F(StickmanAreaTest, TheRandomPointRunsAlongTheWorldAxes) {
  StickmanArea* area = MakeArea("Area", Vector3(4, -30, 0), Vector2(10, 4), {2}, 0, 0);
  area->GetTransform()->SetEulerAngles(Vector3(0, 0, 45));
  ScriptPoint(5.0f, -2.0f);
  EXPECT_EQ(area->GetRandomPosition(), Vector3(9, -32, 0));
}

struct BadDataCase {
  std::vector<int> types;
  bool equipedAtZero;
  std::string logLine;
};

class StickmanAreaBadDataTest : public StickmanAreaTest, public ::testing::WithParamInterface<BadDataCase> {};

// What cannot be spawned is logged and skipped; the pull goes back.
TEST_P(StickmanAreaBadDataTest, SkipsWhatItCannotSpawn) {
  const BadDataCase& c = GetParam();
  if (!c.equipedAtZero) registry->walkableUnitList[0] = UnitTemplate<WalkableAnimal>("NotAStickman");
  engine::LogCapture log;
  StickmanArea* area = MakeArea("Area", Vector3(0, -30, 0), Vector2(10, 4), c.types, 2, 2);
  area->Init();
  EXPECT_TRUE(area->Units().empty());
  EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
  if (!c.equipedAtZero) {
    const ObjectGroup* group = ObjectManager::FindGroup("NotAStickman");
    ASSERT_NE(group, nullptr);
    EXPECT_GE(group->Objects.size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Data, StickmanAreaBadDataTest,
    ::testing::Values(BadDataCase{{}, true, "StickmanArea.Spawn: Area has no unit types"},
                      BadDataCase{{9}, true, "StickmanArea.Spawn: no walkable unit for type 9"},
                      BadDataCase{{0}, true, "StickmanArea.Spawn: no walkable unit for type 0"},
                      BadDataCase{{1}, false, "StickmanArea.Spawn: NotAStickman has no unit of its type 1"}));

// A unit drawn inside the camera's area is moved until it lies outside;
// one already outside keeps its point.
TEST_F(StickmanAreaTest, ShowMovesUnitsOutOfTheCamerasView) {
  StickmanArea* area = MakeArea("Area", Vector3(0, -5, 0), Vector2(20, 2), {2}, 2, 2);
  ScriptPoint(0.0f, 0.0f);
  ScriptPoint(9.0f, 0.0f);
  area->Init();
  const std::vector<Unit*> units = UnitsOf(*area);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_TRUE(camera->CheckFishInsideActivateArea(units[0]->GetTransform()->Position()));

  ScriptPoint(1.0f, 0.0f);
  ScriptPoint(8.0f, 0.5f);
  engine::Random::ScriptFloats({1.0f, 1.0f});
  area->Show(camera);

  EXPECT_TRUE(area->GetGameObject()->ActiveSelf());
  EXPECT_EQ(units[0]->GetTransform()->Position(), Vector3(8, -4.5f, 0));
  EXPECT_EQ(units[1]->GetTransform()->Position(), Vector3(9, -5, 0));
  EXPECT_EQ(area->SpawnPosition(), Vector3(8, -4.5f, 0));
  for (Unit* unit : units) {
    EXPECT_TRUE(unit->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(unit->IsMoving());
    EXPECT_FLOAT_EQ(unit->moveSpeed, kBaseSpeed);
  }
}

// An area wholly inside the camera's area has no point outside it: after
// 100 draws the one farthest from the camera stands, and play goes on.
TEST_F(StickmanAreaTest, ShowGivesUpAfterABoundedNumberOfDraws) {
  StickmanArea* area = MakeArea("Area", Vector3(0, -1, 0), Vector2(4, 4), {2}, 1, 1);
  ScriptPoint(0.0f, 0.0f);
  area->Init();
  for (int draw = 0; draw < StickmanArea::MaxPlacementDraws; ++draw) {
    if (draw == 37) {
      ScriptPoint(1.5f, -1.5f);
    } else {
      ScriptPoint(0.2f * static_cast<float>(draw % 5), 0.5f);
    }
  }
  // The unit's speed, then a value nothing of the area may take.
  engine::Random::ScriptFloats({1.0f, 0.625f});

  area->Show(camera);

  Unit* unit = area->Units().front().Get();
  EXPECT_EQ(unit->GetTransform()->Position(), Vector3(1.5f, -2.5f, 0));
  EXPECT_EQ(area->SpawnPosition(), Vector3(1.5f, -2.5f, 0));
  EXPECT_TRUE(unit->IsMoving());
  EXPECT_FLOAT_EQ(unit->moveSpeed, kBaseSpeed);
  EXPECT_FLOAT_EQ(engine::Random::Range(0.0f, 1.0f), 0.625f);
}

TEST_F(StickmanAreaTest, ShowWithoutACameraStartsTheUnitsWhereTheyStand) {
  engine::LogCapture log;
  StickmanArea* area = MakeArea("Area", Vector3(0, -5, 0), Vector2(20, 2), {2}, 1, 1);
  ScriptPoint(0.0f, 0.0f);
  area->Init();
  area->Show(nullptr);
  EXPECT_TRUE(log.Contains("StickmanArea.Show: no camera"));
  Unit* unit = area->Units().front().Get();
  EXPECT_EQ(unit->GetTransform()->Position(), Vector3(0, -5, 0));
  EXPECT_TRUE(unit->IsMoving());
}

struct WakeCase {
  std::string name;
  bool dead;
  bool over;
  bool asleep;
  Vector3 moveTo;
  bool awake;
  bool restarted;
};

class StickmanAreaWakeTest : public StickmanAreaTest, public ::testing::WithParamInterface<WakeCase> {};

// The unit sleeps while the camera is away and wakes, with a new speed, when
// it comes near again; after game over none wakes, and eaten ones are left
// alone.
TEST_P(StickmanAreaWakeTest, SleepsAndWakesByTheCamera) {
  const WakeCase& c = GetParam();
  StickmanArea* area = MakeArea("Area", Vector3(0, -5, 0), Vector2(20, 2), {2}, 1, 1);
  ScriptPoint(9.0f, 0.0f);
  area->Init();
  engine::Random::ScriptFloats({1.0f});
  area->Show(camera);
  Unit* unit = area->Units().front().Get();
  GameObject* object = unit->GetGameObject();
  ASSERT_TRUE(object->ActiveInHierarchy());
  ASSERT_FLOAT_EQ(unit->moveSpeed, kBaseSpeed);

  if (c.asleep) {
    area->CheckStickmenInsideCamera(camera);
    ASSERT_FALSE(object->ActiveSelf());
  }
  if (c.dead) unit->Die();
  World::IsOver = c.over;
  unit->GetTransform()->SetPosition(c.moveTo);
  engine::Random::ScriptFloats({0.9f});

  area->CheckStickmenInsideCamera(camera);

  EXPECT_EQ(object->ActiveSelf(), c.awake);
  EXPECT_FLOAT_EQ(unit->moveSpeed, c.restarted ? kBaseSpeed * 0.9f : kBaseSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickmanAreaWakeTest,
    ::testing::Values(WakeCase{"LeavesTheView", false, false, false, {9, -5, 0}, false, false},
                      WakeCase{"StaysInView", false, false, false, {1, -5, 0}, true, false},
                      WakeCase{"ComesBack", false, false, true, {1, -5, 0}, true, true},
                      WakeCase{"ComesBackAfterGameOver", false, true, true, {1, -5, 0}, false, false},
                      WakeCase{"SleepsAfterGameOver", false, true, false, {9, -5, 0}, false, false},
                      WakeCase{"EatenOutOfView", true, false, false, {9, -5, 0}, true, false},
                      WakeCase{"EatenComesBack", true, false, true, {1, -5, 0}, false, false}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return info.param.name; });

TEST_F(StickmanAreaTest, InitReturnsItsUnitsToThePool) {
  StickmanArea* area = MakeArea("Area", Vector3(0, -30, 0), Vector2(10, 4), {2, 3}, 3, 3);
  area->Init();
  const std::vector<Unit*> first = UnitsOf(*area);
  area->Init();
  for (Unit* unit : first) {
    const bool reused = unit->GetTransform()->Parent() == area->GetTransform();
    if (reused) continue;
    EXPECT_FALSE(unit->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Waiting(unit->GetGameObject()));
  }
  EXPECT_EQ(area->Units().size(), 3u);
}

// An eaten unit goes back to the pool while it stays in its area's list; an
// area set up before it may pull it again. The old area must then neither
// give it back nor put it to sleep.
TEST_F(StickmanAreaTest, AnAreaNeverTouchesAUnitAnotherAreaNowHolds) {
  StickmanArea* first = MakeArea("First", Vector3(0, -30, 0), Vector2(10, 4), {2}, 2, 2);
  StickmanArea* second = MakeArea("Second", Vector3(30, -30, 0), Vector2(10, 4), {2}, 1, 1);
  second->Init();
  second->Show(camera);
  Unit* eaten = second->Units().front().Get();
  // What an eating player does.
  eaten->Die();
  eaten->SetEnabled(false);
  ObjectManager::Push(eaten->GetGameObject());

  // The next match: the first area is set up first and takes the unit back.
  first->Init();
  const std::vector<Unit*> held = UnitsOf(*first);
  ASSERT_NE(std::find(held.begin(), held.end(), eaten), held.end());
  first->Show(camera);
  ASSERT_TRUE(eaten->GetGameObject()->ActiveInHierarchy());

  // Far from the camera, but not the second area's to put to sleep.
  eaten->GetTransform()->SetPosition(Vector3(50, -30, 0));
  second->CheckStickmenInsideCamera(camera);
  EXPECT_TRUE(eaten->GetGameObject()->ActiveSelf());

  second->Init();
  EXPECT_EQ(eaten->GetTransform()->Parent(), first->GetTransform());
  EXPECT_TRUE(eaten->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Waiting(eaten->GetGameObject()));
  EXPECT_TRUE(eaten->IsAlive);
  ASSERT_EQ(second->Units().size(), 1u);
  EXPECT_NE(second->Units().front().Get(), eaten);
}

// A unit eaten and still waiting in the pool is not given back twice.
TEST_F(StickmanAreaTest, AnEatenUnitInThePoolIsNotPushedAgain) {
  StickmanArea* area = MakeArea("Area", Vector3(0, -30, 0), Vector2(10, 4), {2}, 1, 1);
  area->Init();
  Unit* eaten = area->Units().front().Get();
  eaten->Die();
  ObjectManager::Push(eaten->GetGameObject());
  const engine::Transform* holder = eaten->GetTransform()->Parent();

  area->MinNum = area->MaxNum = 0;
  area->Init();
  EXPECT_EQ(eaten->GetTransform()->Parent(), holder);
  const ObjectGroup* group = ObjectManager::FindGroup(eaten->GetGameObject()->Name());
  ASSERT_NE(group, nullptr);
  int listed = 0;
  for (const auto& entry : group->Objects) listed += entry.Get() == eaten->GetGameObject() ? 1 : 0;
  EXPECT_EQ(listed, 1);
}

}  // namespace

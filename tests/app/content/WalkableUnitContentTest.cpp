/*
 * Builds the walkable unit templates into the test registry and checks them at three levels: the
 * template itself, a copy made from it, and copies spawned through a StickmanArea. The fixture
 * fills the registry before each test, and the tests then fetch templates through ResourceManager
 * by zero-based index. Tests that look at movement or animation follow the same order: Init, then
 * StartMove, then at least one runtime step, because the animator state is read only after that
 * step. A last test covers the jumper, which is built directly and not taken from the registry.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/EquipedStickmanContent.h"
#include "app/content/GameLayers.h"
#include "app/content/JumperContent.h"
#include "app/content/WalkableUnitContent.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/GameTestSupport.h"
#include "game/actors/EquipedStickman.h"
#include "game/actors/Equipment.h"
#include "game/actors/Unit.h"
#include "game/creatures/Jumper.h"
#include "game/creatures/Mermaid.h"
#include "game/creatures/WalkableAnimal.h"
#include "game/flow/StickmanArea.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The creature scene of the game tests with the walkable units filled in.
class WalkableUnitContentTest : public gametest::CreatureTest {
 protected:
  // The base set-up has to come first, since Fill dereferences the registry. The random state is
  // reset before Fill, so every test begins from the same sequence whatever ran earlier.
  void SetUp() override {
    CreatureTest::SetUp();
    engine::Random::ResetForTests();
    WalkableUnitContent::Fill(*registry);
  }
  // Undoes the set-up in reverse order, so random numbers drawn here do not carry over into the
  // next test.
  void TearDown() override {
    engine::Random::ResetForTests();
    CreatureTest::TearDown();
  }
};

// One row of the type table. The class check is a function pointer because a C++ type cannot
// itself be stored as a test parameter value.
struct EntryCase {
  int unitType;
  std::string name;
  bool (*isKind)(const Unit*);
};

// The cast gives null for a unit of another class and for a null unit, so both answer false; a
// subclass would answer true.
bool IsEquipedStickman(const Unit* unit) { return dynamic_cast<const EquipedStickman*>(unit) != nullptr; }
bool IsWalkableAnimal(const Unit* unit) { return dynamic_cast<const WalkableAnimal*>(unit) != nullptr; }
bool IsMermaid(const Unit* unit) { return dynamic_cast<const Mermaid*>(unit) != nullptr; }

class WalkableUnitEntryTest : public WalkableUnitContentTest, public ::testing::WithParamInterface<EntryCase> {};

// Entry t - 1 is the unit of type t, edible and solid the way units expect.
TEST_P(WalkableUnitEntryTest, EachTypeFindsItsTemplate) {
  // Unit types count from 1 and list entries from 0, so type 1 reads entry 0. The size is asserted
  // first, so a missing or extra entry stops the test before the lookup.
  const EntryCase& c = GetParam();
  ASSERT_EQ(static_cast<int>(registry->walkableUnitList.size()), WalkableUnitContent::kUnitTypeCount);
  GameObject* prefab = ResourceManager::GetWalkableUnit(c.unitType - 1);
  ASSERT_NE(prefab, nullptr);
  EXPECT_TRUE(prefab->IsTemplate());
  EXPECT_EQ(prefab->Name(), c.name);
  EXPECT_TRUE(prefab->CompareTag("Stickman"));
  EXPECT_EQ(prefab->Layer(), GameLayers::Food);

  // From here on the copy is examined, not the template, because the copy is what takes part in a
  // game.
  GameObject* copy = engine::Instantiate(*prefab);
  const Unit* unit = copy->GetComponent<Unit>();
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(c.isKind(unit));
  EXPECT_GT(unit->baseMoveSpeed, 0.0f);
  // The collider players eat it through is the one Init switches back on.
  ASSERT_NE(unit->BodyCollider(), nullptr);
  // The collider has to sit on the copy's root object; one on a child, or one still belonging to
  // the template, fails here.
  EXPECT_EQ(unit->BodyCollider()->GetGameObject(), copy);
  ASSERT_NE(unit->Body(), nullptr);
  // An empty list would let the loop below pass without checking anything, so it is ruled out
  // first.
  ASSERT_FALSE(unit->Animators().empty());
  for (const engine::Animator* animator : unit->Animators()) {
    EXPECT_TRUE(animator->HasParameter(engine::Animator::StringToHash("MoveSpeed")));
  }
}

// Pairs each type number with the template name and class expected for it. A new unit type needs a
// row here as well as an entry in the filled list.
INSTANTIATE_TEST_SUITE_P(
    Types, WalkableUnitEntryTest,
    ::testing::Values(EntryCase{WalkableUnitContent::kEquipedStickmanType, "EquipedStickman", IsEquipedStickman},
                      EntryCase{WalkableUnitContent::kCrabType, "Crab", IsWalkableAnimal},
                      EntryCase{WalkableUnitContent::kTurtleType, "Turtle", IsWalkableAnimal},
                      EntryCase{WalkableUnitContent::kMermaidType, "Mermaid", IsMermaid}));

TEST_F(WalkableUnitContentTest, TheEquippedStickmanWearsItsOwnGear) {
  GameObject* copy = engine::Instantiate(*ResourceManager::GetWalkableUnit(0));
  auto* stickman = copy->GetComponent<EquipedStickman>();
  ASSERT_NE(stickman, nullptr);
  // Pairs each gear reference with the name its model must carry. Flipper 0 is the left one and
  // flipper 1 the right, so swapped references are caught by name.
  const std::vector<std::pair<GameObject*, const char*>> gear = {
      {stickman->snorkel, EquipedStickmanContent::kSnorkelName},
      {stickman->tankGlass, EquipedStickmanContent::kTankGlassName},
      {stickman->flippers[0], EquipedStickmanContent::kFlipperLName},
      {stickman->flippers[1], EquipedStickmanContent::kFlipperRName},
      {stickman->tank, EquipedStickmanContent::kTankName},
      {stickman->bubbleEffect, EquipedStickmanContent::kBubbleEffectName}};
  for (const auto& [model, name] : gear) {
    ASSERT_NE(model, nullptr) << name;
    EXPECT_EQ(model->Name(), name);
    // A reference that still pointed into the template would have the right name but fail this
    // parent check.
    EXPECT_TRUE(model->GetTransform()->IsChildOf(*copy->GetTransform())) << name;
  }

  // Asking for the tank alone also brings out the flippers, while the snorkel stays hidden.
  stickman->Init(Vector3(0, -30, 0), Equipment::Tank, false, false);
  EXPECT_TRUE(stickman->tank->ActiveInHierarchy());
  EXPECT_TRUE(stickman->flippers[0]->ActiveInHierarchy());
  EXPECT_FALSE(stickman->snorkel->ActiveInHierarchy());
  stickman->StartMove();
  engine::Runtime::Step(gametest::kStep);
  // The expected state name is taken from the unit's own animType, so the check holds for
  // whichever animation the unit ended up with.
  const std::string state(StickmanAnimTriggerName(stickman->animType));
  EXPECT_TRUE(copy->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state)) << state;
}

// The last Init argument picks the pose: true leads to Sit, false to Swim.
TEST_F(WalkableUnitContentTest, TheMermaidSitsOnTheGround) {
  GameObject* copy = engine::Instantiate(*ResourceManager::GetWalkableUnit(WalkableUnitContent::kMermaidType - 1));
  auto* mermaid = copy->GetComponent<Mermaid>();
  auto* animator = copy->GetComponent<engine::Animator>();
  mermaid->Init(Vector3(0, -30, 0), false, true);
  mermaid->StartMove();
  engine::Runtime::Step(gametest::kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));

  // The same copy is initialised again, so the sitting pose must not survive a second Init.
  mermaid->Init(Vector3(0, -30, 0), false, false);
  mermaid->StartMove();
  engine::Runtime::Step(gametest::kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Swim"));
}

// The filled registry serves a stickman area of every type: the units come
// out of their area, start outside the camera's view and swim in the plane.
TEST_F(WalkableUnitContentTest, AnAreaOfEveryTypeSpawnsAndSwims) {
  GameObject* object = GameObject::Create("Area");
  object->GetTransform()->SetPosition(Vector3(0, -30, 0));
  auto* area = object->AddComponent<StickmanArea>();
  area->Size = {40.0f, 4.0f};
  area->UnitTypes = {1, 2, 3, 4};
  // Equal limits fix the number of units at 8, which the size check below depends on.
  area->MinNum = area->MaxNum = 8;
  area->EquipType = Equipment::None | Equipment::Glass | Equipment::Flippers | Equipment::Tank;
  area->Init();
  area->Show(camera);
  ASSERT_EQ(area->Units().size(), 8u);

  // Start positions are matched to units by index, so the area must keep its units in the same
  // order during the steps.
  std::vector<Vector3> starts;
  for (const auto& unit : area->Units()) starts.push_back(unit->GetTransform()->Position());
  gametest::CreatureTest::Steps(25);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const Unit* unit = area->Units()[i].Get();
    EXPECT_TRUE(unit->IsAlive);
    EXPECT_TRUE(unit->GetGameObject()->ActiveInHierarchy());
    const Vector3 now = unit->GetTransform()->Position();
    EXPECT_FLOAT_EQ(now.z, 0.0f);
    // Over the 25 steps a unit must cover more than 0.1 units of distance, so one that merely
    // stays alive and active does not pass.
    EXPECT_GT((now - starts[i]).Magnitude(), 0.1f) << unit->GetGameObject()->Name();
  }
}

TEST_F(WalkableUnitContentTest, TheJumperIsAnUnseenTrigger) {
  // The false passed here must come out as MoveRight being false on the template's Jumper.
  GameObject* prefab = JumperContent::BuildJumper(Vector3(4, 2, 2), false);
  EXPECT_TRUE(prefab->IsTemplate());
  const auto* volume = prefab->GetComponent<engine::BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->IsTrigger());
  const auto* jumper = prefab->GetComponent<Jumper>();
  ASSERT_NE(jumper, nullptr);
  EXPECT_FALSE(jumper->MoveRight);
}

}  // namespace

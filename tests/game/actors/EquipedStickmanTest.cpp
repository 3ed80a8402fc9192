/*
 * Checks how EquipedStickman picks one piece of equipment from a set of flags, chooses a swimming
 * style for it and shows the matching models. The static helpers PickEquipment and
 * GetAnimTypeForEquipment are tested alone first, then together through Init, which also places
 * the figure and sets its direction. Both helpers draw integers from the shared engine::Random, so
 * most exact results are scripted, and the order in which draws are consumed matters. The last
 * tests cover reuse: a second Init, and a copy made from a template.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/actors/EquipedStickman.h"
#include "game/actors/Equipment.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kNear = 1e-4f;

// Scripted draws left over by one test must not steer the next.
class ScriptedRandomTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::ResetForTests();
  }
  // Resets the generator while the engine is still up, so values a test scripted but never used
  // are dropped.
  void TearDown() override {
    engine::Random::ResetForTests();
    EngineTest::TearDown();
  }
};

// A stickman with every gear model as a child of its own.
class EquipedStickmanTest : public ScriptedRandomTest {
 protected:
  // Each model is a separate child object, so the tests can read the on or off state of one
  // without the others affecting it.
  void SetUp() override {
    ScriptedRandomTest::SetUp();
    object = GameObject::Create("EquipedStickman");
    object->AddComponent<engine::SphereCollider>();
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    stickman = object->AddComponent<EquipedStickman>();
    stickman->snorkel = Gear("Snorkel");
    stickman->tankGlass = Gear("TankGlass");
    stickman->flippers = {Gear("FlipperL"), Gear("FlipperR")};
    stickman->tank = Gear("Tank");
    stickman->bubbleEffect = Gear("BubbleEffect");
  }

  // Parenting to the stickman matters for the copy test: children are cloned along with the
  // object, so a copy has models of its own to refer to.
  GameObject* Gear(const std::string& name) { return GameObject::Create(name, object->GetTransform()); }

  GameObject* object = nullptr;
  EquipedStickman* stickman = nullptr;
};

// A set of flags, the scripted index and the flag that index should select.
struct PickCase {
  Equipment set;
  int draw;
  Equipment expected;
};

class EquipmentPickTest : public ScriptedRandomTest, public ::testing::WithParamInterface<PickCase> {};

// The draw indexes the set's flags in the order None, Glass, Flippers, Tank.
TEST_P(EquipmentPickTest, PicksOneFlagOfTheSet) {
  const PickCase& c = GetParam();
  engine::Random::ScriptInts({c.draw});
  EXPECT_EQ(EquipedStickman::PickEquipment(c.set), c.expected);
}

// The index counts only the flags present in the set. For Glass and Tank, index 1 is Tank, because
// None and Flippers are absent and skipped. None is a flag like the rest: it can be picked only
// when the set contains it.
INSTANTIATE_TEST_SUITE_P(
    Sets, EquipmentPickTest,
    ::testing::Values(PickCase{Equipment::Tank, 0, Equipment::Tank}, PickCase{Equipment::None, 0, Equipment::None},
                      PickCase{Equipment::None | Equipment::Glass, 0, Equipment::None},
                      PickCase{Equipment::None | Equipment::Glass, 1, Equipment::Glass},
                      PickCase{Equipment::Glass | Equipment::Tank, 1, Equipment::Tank},
                      PickCase{Equipment::None | Equipment::Glass | Equipment::Flippers | Equipment::Tank, 2,
                               Equipment::Flippers},
                      PickCase{Equipment::None | Equipment::Glass | Equipment::Flippers | Equipment::Tank, 3,
                               Equipment::Tank}));

// The value 0 has no flag at all, not even None, so there is nothing to index. The result falls
// back to None, and Init stores the same.
TEST_F(EquipedStickmanTest, AnEmptySetGivesNoGear) {
  EXPECT_EQ(EquipedStickman::PickEquipment(static_cast<Equipment>(0)), Equipment::None);
  stickman->Init(Vector3(0, -30, 0), static_cast<Equipment>(0), false, false);
  EXPECT_EQ(stickman->equipment, Equipment::None);
}

// Uses free draws on a set with a gap, as Glass is missing. With 3000 draws each flag is expected
// about 1000 times, and the 0.04 tolerance accepts roughly 880 to 1120, several standard
// deviations to each side.
TEST_F(EquipedStickmanTest, EachFlagOfASetIsAboutEquallyLikely) {
  const Equipment set = Equipment::None | Equipment::Flippers | Equipment::Tank;
  std::array<int, 3> counts{};
  constexpr int draws = 3000;
  for (int i = 0; i < draws; ++i) {
    const Equipment pick = EquipedStickman::PickEquipment(set);
    ASSERT_TRUE(pick == Equipment::None || pick == Equipment::Flippers || pick == Equipment::Tank);
    // Slots 0, 1 and 2 stand for None, Flippers and Tank; the assertion above has already ruled
    // out other picks.
    ++counts[pick == Equipment::None ? 0 : pick == Equipment::Flippers ? 1 : 2];
  }
  for (int count : counts) EXPECT_NEAR(count / static_cast<double>(draws), 1.0 / 3.0, 0.04);
}

struct StyleCase {
  Equipment flag;
  int draw;
  StickmanAnimType expected;
};

class EquipmentStyleTest : public ScriptedRandomTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(EquipmentStyleTest, SwimsAStyleThatSuitsTheGear) {
  engine::Random::ScriptInts({GetParam().draw});
  EXPECT_EQ(EquipedStickman::GetAnimTypeForEquipment(GetParam().flag), GetParam().expected);
}

// Each flag has two styles, and the draw of 0 or 1 selects the first or second. Some styles are
// shared, such as Swim5 by Glass and Tank, so a style doesn't tell which gear is worn.
INSTANTIATE_TEST_SUITE_P(Flags, EquipmentStyleTest,
                         ::testing::Values(StyleCase{Equipment::None, 0, StickmanAnimType::Swim3},
                                           StyleCase{Equipment::None, 1, StickmanAnimType::Swim4},
                                           StyleCase{Equipment::Glass, 0, StickmanAnimType::Swim1},
                                           StyleCase{Equipment::Glass, 1, StickmanAnimType::Swim5},
                                           StyleCase{Equipment::Flippers, 0, StickmanAnimType::Swim1},
                                           StyleCase{Equipment::Flippers, 1, StickmanAnimType::Swim2},
                                           StyleCase{Equipment::Tank, 0, StickmanAnimType::Swim2},
                                           StyleCase{Equipment::Tank, 1, StickmanAnimType::Swim5}));

TEST_F(EquipedStickmanTest, AnUnknownFlagSwimsTheFirstStyleWithoutADraw) {
  // Two flags combined match no single-flag case. The 7 is queued as a marker: had the call drawn
  // a number, the Range below would no longer return it.
  engine::Random::ScriptInts({7});
  EXPECT_EQ(EquipedStickman::GetAnimTypeForEquipment(Equipment::None | Equipment::Tank), StickmanAnimType::Swim1);
  // The scripted value is still there: nothing was drawn.
  EXPECT_EQ(engine::Random::Range(0, 10), 7);
}

// A single flag, whether the figure is at the surface, the models expected to be on, and how far
// below the given position it should hang.
struct DressCase {
  Equipment flag;
  bool surface;
  bool snorkel, tankGlass, flippers, tank;
  float drop;
};

class EquipedStickmanDressTest : public EquipedStickmanTest, public ::testing::WithParamInterface<DressCase> {};

// Shows exactly the gear of its pick, hangs lower without flippers, and
// trails bubbles only below the surface.
TEST_P(EquipedStickmanDressTest, ShowsTheGearOfItsPick) {
  const DressCase& c = GetParam();
  // Every model starts on, so the test sees which ones Init switches off.
  for (GameObject* gear : {stickman->snorkel, stickman->tankGlass, stickman->flippers[0], stickman->flippers[1],
                           stickman->tank, stickman->bubbleEffect}) {
    gear->SetActive(true);
  }
  // A set of one flag leaves just one possible pick, so no draw needs scripting: the style may
  // vary, but nothing checked below depends on it.
  stickman->Init(Vector3(3, -30, 0), c.flag, c.surface, false);

  EXPECT_EQ(stickman->equipment, c.flag);
  EXPECT_EQ(stickman->snorkel->ActiveSelf(), c.snorkel);
  EXPECT_EQ(stickman->tankGlass->ActiveSelf(), c.tankGlass);
  EXPECT_EQ(stickman->flippers[0]->ActiveSelf(), c.flippers);
  EXPECT_EQ(stickman->flippers[1]->ActiveSelf(), c.flippers);
  EXPECT_EQ(stickman->tank->ActiveSelf(), c.tank);
  EXPECT_EQ(stickman->bubbleEffect->ActiveSelf(), !c.surface);
  const Vector3 position = object->GetTransform()->Position();
  EXPECT_NEAR(position.x, 3.0f, kNear);
  EXPECT_NEAR(position.y, -30.0f - c.drop, kNear);
}

// None and Glass have no flippers and hang 0.2 lower, so y -30 becomes -30.2; Flippers and Tank
// stay at -30. The snorkel comes with Glass and Flippers, while Tank uses the tank glass instead
// and also shows flippers. The surface flag changes only the bubbles, as the paired None and Tank
// rows show.
INSTANTIATE_TEST_SUITE_P(Picks, EquipedStickmanDressTest,
                         ::testing::Values(DressCase{Equipment::None, false, false, false, false, false, 0.2f},
                                           DressCase{Equipment::None, true, false, false, false, false, 0.2f},
                                           DressCase{Equipment::Glass, false, true, false, false, false, 0.2f},
                                           DressCase{Equipment::Flippers, true, true, false, true, false, 0.0f},
                                           DressCase{Equipment::Tank, false, false, true, true, true, 0.0f},
                                           DressCase{Equipment::Tank, true, false, true, true, true, 0.0f}));

TEST_F(EquipedStickmanTest, ATankDiverSwimsUpOrOnward) {
  for (int draw : {0, 1}) {
    // Init draws twice: first for the pick, even though the set has one flag, then for the style.
    // With the leading 0 left out, the style draw would be used up by the pick.
    engine::Random::ScriptInts({0, draw});
    stickman->Init(Vector3(0, -30, 0), Equipment::Tank, false, false);
    EXPECT_EQ(stickman->animType, draw == 0 ? StickmanAnimType::Swim2 : StickmanAnimType::Swim5);
    // The direction follows the style: Swim2 heads straight up and Swim5 to the right.
    EXPECT_EQ(stickman->direction, draw == 0 ? Vector2(0, 1) : Vector2(1, 0));
  }
}

// On the ground it works whatever it wears, but still dresses for its pick.
TEST_F(EquipedStickmanTest, AGroundStickmanWorksInItsGear) {
  // The last argument puts the figure on the ground, which overrides the style but not the gear,
  // so snorkel and flippers still show.
  stickman->Init(Vector3(0, -30, 0), Equipment::Flippers, false, true);
  EXPECT_EQ(stickman->animType, StickmanAnimType::Work);
  EXPECT_EQ(stickman->direction, Vector2(1, 0));
  EXPECT_TRUE(stickman->snorkel->ActiveSelf());
  EXPECT_TRUE(stickman->flippers[0]->ActiveSelf());
}

// The second Init must also switch off what the first one showed. The pick comes from the set
// passed in, not from the equipment stored by the earlier call.
TEST_F(EquipedStickmanTest, ASecondInitPicksFromTheNewSet) {
  stickman->Init(Vector3(0, -30, 0), Equipment::Tank, false, false);
  stickman->Init(Vector3(0, -30, 0), Equipment::Glass, false, false);
  EXPECT_EQ(stickman->equipment, Equipment::Glass);
  EXPECT_FALSE(stickman->tank->ActiveSelf());
  EXPECT_TRUE(stickman->snorkel->ActiveSelf());
}

// A pooled copy dresses its own models, never its template's.
TEST_F(EquipedStickmanTest, ACopyDressesItsOwnGear) {
  // Instantiate has to redirect the references, including those inside the flippers list, to the
  // cloned children. If they still pointed at the template, dressing a copy would change the
  // template's models.
  GameObject* copy = engine::Instantiate(*object);
  auto* copied = copy->GetComponent<EquipedStickman>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->tank->GetTransform()->IsChildOf(*copy->GetTransform()));
  EXPECT_TRUE(copied->flippers[1]->GetTransform()->IsChildOf(*copy->GetTransform()));
  EXPECT_TRUE(copied->bubbleEffect->GetTransform()->IsChildOf(*copy->GetTransform()));

  // The template's tank is switched off first, so it would be seen to come on if the copy's Init
  // reached the wrong model.
  stickman->tank->SetActive(false);
  copied->Init(Vector3(0, -30, 0), Equipment::Tank, false, false);
  EXPECT_TRUE(copied->tank->ActiveSelf());
  EXPECT_FALSE(stickman->tank->ActiveSelf());
}

}  // namespace

/*
 * Checks the bonus game of nine gift boxes, where each box opened costs a key and holds either
 * gold or a locked colour. Random draws are scripted in pairs before a box is opened: the first
 * value decides on luck, the second picks from what is left, either unused amounts or locked
 * colours. Colours, gold and the number of showings live in PlayerPrefsManager, so SetUp writes
 * known values before the grid wakes. Show has to come before OpenBox, as it deals the gold table
 * and hands out the keys.
 */
#include "ui/menus/GiftBoxGrid.h"

#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/creatures/GiftBox.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using Amounts = std::array<int, GiftBoxGrid::kGoldCount>;

struct GoldCase {
  int base;
  Amounts amounts;
};

class GiftBoxGoldTableTest : public ::testing::TestWithParam<GoldCase> {};

TEST_P(GiftBoxGoldTableTest, SharesOfTheBaseRoundUpToTensInSinglePrecision) {
  EXPECT_EQ(GiftBoxGrid::GoldValues(GetParam().base), GetParam().amounts);
}

// The shares are 0.3, 0.6, 1 and 2 times the base, rounded up to tens. In floats 100 * 0.3f comes
// out a little above 30, so it rounds up to 40 and not 30, and 0.6f likewise gives 70. At 1000 the
// product rounds to exactly 300. Computing in double precision or integers would change these
// amounts.
INSTANTIATE_TEST_SUITE_P(Bases, GiftBoxGoldTableTest,
                         ::testing::Values(GoldCase{100, {40, 40, 40, 70, 70, 70, 100, 200}},
                                           GoldCase{125, {40, 40, 40, 80, 80, 80, 130, 250}},
                                           GoldCase{50, {20, 20, 20, 40, 40, 40, 50, 100}},
                                           GoldCase{1000, {300, 300, 300, 600, 600, 600, 1000, 2000}},
                                           GoldCase{333, {100, 100, 100, 200, 200, 200, 340, 670}},
                                           GoldCase{0, {0, 0, 0, 0, 0, 0, 0, 0}}));

constexpr int kColors = 4;
// A draw above the skin chance: only the first showing or an empty gold table gives a skin.
constexpr int kNoLuck = 50;

// Nine boxes under a grid (and a tenth child that is no box), four colours
// of which the first is owned, and a bonus game that has been seen before.
class GiftBoxGridTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* registryObject = GameObject::Create("ResourceManager");
    // Kept inactive until the colour list is filled, so that the registry wakes with all four
    // colours in place.
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<ResourceManager>();
    for (int i = 0; i < kColors; ++i) {
      registry->characterColorList.push_back({engine::Material::Create("Standard"), engine::Material::Create("Standard")});
    }
    registryObject->SetActive(true);
    for (int i = 0; i < kColors; ++i) PlayerPrefsManager::SetColorState(i, i == 0 ? ItemState::Unlock : ItemState::Lock);
    // Any number above zero keeps the first-showing rule, a certain skin, out of the tests. Those
    // that want the rule set it back to 0.
    PlayerPrefsManager::SetGiftScreenNum(4);
    PlayerPrefsManager::SetGold(0);

    auto controller = std::make_shared<engine::AnimatorController>("Box");
    // The controller declares both flags because a box's open state is kept under these names.
    controller->AddParameter(engine::AnimatorControllerParameter::Bool(GiftBox::kGoldOpen));
    controller->AddParameter(engine::AnimatorControllerParameter::Bool(GiftBox::kSkinOpen));
    GameObject* gridObject = GameObject::Create("Gift_Box");
    // The grid wakes only when it is activated at the end, once its boxes, their fields and the
    // listener exist.
    gridObject->SetActive(false);
    for (int i = 0; i < GiftBoxGrid::kBoxCount; ++i) {
      GameObject* object = GameObject::Create("GiftBox" + std::to_string(i + 1), gridObject->GetTransform());
      object->AddComponent<engine::Animator>()->SetController(controller);
      GameObject* text = GameObject::Create("GoldText", object->GetTransform());
      GameObject* skin = GameObject::Create("Skin", object->GetTransform());
      auto* sample = skin->AddComponent<engine::MeshRenderer>();
      sample->SetSharedMaterials({engine::Material::Create("Standard"), engine::Material::Create("Standard")});
      auto* box = object->AddComponent<GiftBox>();
      box->goldText = text->AddComponent<engine::TextMesh>();
      box->skinRender = sample;
    }
    // A child without a GiftBox: the grid must skip it when collecting boxes.
    GameObject::Create("Shelf", gridObject->GetTransform());
    grid = gridObject->AddComponent<GiftBoxGrid>();
    grid->SelectAction.Add([this] { ++selects; });
    gridObject->SetActive(true);
  }

  GiftBox& Box(int i) const { return *grid->Boxes()[static_cast<std::size_t>(i)]; }
  std::string Shown(int i) const { return Box(i).goldText->Text(); }

  // Opens boxes 0..count-1 with no luck on the draw and the first unused
  // amount each time, refilling the keys as the one-more offer does.
  void OpenInOrder(int count) {
    for (int i = 0; i < count; ++i) {
      if (grid->RemainingKeys() == 0) grid->FillKey();
      // The first value fails the luck draw, and the second takes index 0 of the amounts still
      // unused. With three keys a round, the refill above happens before boxes 3 and 6.
      engine::Random::ScriptInts({kNoLuck, 0});
      grid->OpenBox(i);
    }
  }

  GiftBoxGrid* grid = nullptr;
  int selects = 0;
};

TEST_F(GiftBoxGridTest, ItFindsItsNineBoxesInChildOrder) {
  ASSERT_EQ(grid->Boxes().size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Box(i).GetGameObject()->Name(), "GiftBox" + std::to_string(i + 1));
}

TEST_F(GiftBoxGridTest, TheFirstShowingEverGivesASkinFirstAndGoldAfter) {
  PlayerPrefsManager::SetGiftScreenNum(0);
  grid->Show(100);
  EXPECT_EQ(PlayerPrefsManager::GiftScreenNum(), 1);
  // The luck draw is still made on the first showing, but its value of 100 is overruled. The
  // second value, 1, indexes the locked colours {1, 2, 3} and so wins colour 2.
  engine::Random::ScriptInts({100, 1});
  grid->OpenBox(4);
  EXPECT_TRUE(grid->SkinGiven());
  EXPECT_EQ(grid->WonColor(), 2) << "the second of the locked colours 1, 2, 3";
  EXPECT_EQ(PlayerPrefsManager::GetColorState(2), ItemState::New);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), 2);
  EXPECT_TRUE(Box(4).IsSkinOpen());
  EXPECT_EQ(PlayerPrefsManager::Gold(), 0);
  EXPECT_EQ(selects, 1);

  // Even a lucky draw pays gold once the skin is won.
  engine::Random::ScriptInts({0, 0});
  grid->OpenBox(0);
  EXPECT_TRUE(Box(0).IsGoldOpen());
  EXPECT_EQ(Shown(0), "40");
  EXPECT_EQ(PlayerPrefsManager::Gold(), 40);
  // Three keys less two boxes: a skin costs a key just as gold does.
  EXPECT_EQ(grid->RemainingKeys(), 1);
  EXPECT_EQ(selects, 2);
}

TEST_F(GiftBoxGridTest, ALuckyDrawGivesALockedColour) {
  grid->Show(100);
  // A draw of 20 is within the skin chance, while kNoLuck is not. Index 0 of the locked colours is
  // colour 1, since colour 0 is owned.
  engine::Random::ScriptInts({20, 0});
  grid->OpenBox(7);
  EXPECT_EQ(grid->WonColor(), 1);
  EXPECT_EQ(PlayerPrefsManager::GetColorState(1), ItemState::New);
}

TEST_F(GiftBoxGridTest, WithEveryColourOwnedNineBoxesPayTheEightAmountsOnceThenTheFirstAgain) {
  for (int i = 0; i < kColors; ++i) PlayerPrefsManager::SetColorState(i, ItemState::Unlock);
  // Even the first showing can't give a skin when no colour is locked, so every box pays gold.
  PlayerPrefsManager::SetGiftScreenNum(0);
  grid->Show(100);
  OpenInOrder(9);
  const std::array<const char*, 9> expected = {"40", "40", "40", "70", "70", "70", "100", "200", "40"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Shown(i), expected[static_cast<std::size_t>(i)]) << i;
  EXPECT_FALSE(grid->SkinGiven());
  // The eight amounts for base 100 add up to 630. The ninth box finds the table used up and pays
  // the first amount, 40, once more.
  EXPECT_EQ(PlayerPrefsManager::Gold(), 630 + 40);
  EXPECT_EQ(selects, 9);
}

TEST_F(GiftBoxGridTest, TheAmountsAreDealtWithoutRepetitionWhateverTheDraw) {
  for (int i = 0; i < kColors; ++i) PlayerPrefsManager::SetColorState(i, ItemState::Unlock);
  grid->Show(1000);
  // Always the last unused amount: the table is dealt from its end.
  for (int i = 0; i < 8; ++i) {
    if (grid->RemainingKeys() == 0) grid->FillKey();
    // Used amounts leave the table, so box i draws from 8 - i of them and 7 - i is the last valid
    // index.
    engine::Random::ScriptInts({kNoLuck, 7 - i});
    grid->OpenBox(i);
  }
  const std::array<const char*, 8> expected = {"2000", "1000", "600", "600", "600", "300", "300", "300"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Shown(i), expected[static_cast<std::size_t>(i)]) << i;
}

TEST_F(GiftBoxGridTest, WithALockedColourLeftTheNinthBoxIsASkinAtTheLatest) {
  grid->Show(100);
  OpenInOrder(8);
  EXPECT_FALSE(grid->SkinGiven());
  grid->FillKey();
  // Eight boxes have used up the gold table, so the ninth gives a skin although the luck draw
  // fails. Index 2 of the locked colours is colour 3, and the gold stays at 630.
  engine::Random::ScriptInts({kNoLuck, 2});
  grid->OpenBox(8);
  EXPECT_TRUE(grid->SkinGiven());
  EXPECT_EQ(grid->WonColor(), 3);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 630);
}

TEST_F(GiftBoxGridTest, OpenedBoxesBoxesWithoutAKeyAndIndicesPastTheBoxesAreIgnored) {
  grid->Show(100);
  OpenInOrder(1);
  const int gold = PlayerPrefsManager::Gold();
  // Index 0 is already open and the others lie outside 0 to 8. None of them may cost a key.
  for (const int index : {0, -1, 9, 42}) {
    engine::Random::ScriptInts({kNoLuck, 0});
    grid->OpenBox(index);
    EXPECT_EQ(grid->RemainingKeys(), 2) << index;
  }
  grid->OpenBox(1);
  grid->OpenBox(2);
  EXPECT_EQ(grid->RemainingKeys(), 0);
  const int afterThree = PlayerPrefsManager::Gold();
  // Box 3 is still closed but the keys are gone, so text, gold, opened list and select count must
  // all stay as they are.
  grid->OpenBox(3);
  EXPECT_EQ(grid->OpenedBoxes().size(), 3u);
  EXPECT_EQ(Shown(3), "");
  EXPECT_EQ(PlayerPrefsManager::Gold(), afterThree);
  EXPECT_GT(afterThree, gold);
  EXPECT_EQ(selects, 3);
}

TEST_F(GiftBoxGridTest, OnlyABoxsOwnObjectCountsAsATappedBox) {
  for (int i = 0; i < 9; ++i) EXPECT_EQ(grid->BoxIndexOf(Box(i).GetGameObject()), i);
  // The lookup compares the object itself and does not climb to a parent, so a hit on the label
  // inside box 3 is not a hit on box 3.
  const GameObject* childCollider = Box(3).goldText->GetGameObject();
  EXPECT_EQ(grid->BoxIndexOf(childCollider), -1) << "a collider below a box";
  EXPECT_EQ(grid->BoxIndexOf(engine::GameObject::Find("Shelf")), -1) << "a sibling that is no box";
  EXPECT_EQ(grid->BoxIndexOf(grid->GetGameObject()), -1);
  EXPECT_EQ(grid->BoxIndexOf(nullptr), -1);
}

TEST_F(GiftBoxGridTest, ASecondBonusGameStartsWithEveryBoxClosed) {
  grid->Show(100);
  OpenInOrder(3);
  grid->Show(50);
  // SetUp stored 4, and each of the two Show calls adds one.
  EXPECT_EQ(PlayerPrefsManager::GiftScreenNum(), 6);
  EXPECT_EQ(grid->RemainingKeys(), 3);
  EXPECT_TRUE(grid->OpenedBoxes().empty());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Box(i).IsGoldOpen()) << i;
    EXPECT_EQ(Shown(i), "") << i;
  }
  // Base 50 starts with 20, whereas a table left over from the first game would pay from the base
  // 100 amounts.
  OpenInOrder(1);
  EXPECT_EQ(Shown(0), "20") << "the new base's table, dealt afresh";
}

TEST_F(GiftBoxGridTest, AFlyInHandedOverBeforeTheGridFirstWakesReachesItsBoxes) {
  GameObject* late = GameObject::Create("LateGrid");
  late->SetActive(false);
  GameObject* boxObject = GameObject::Create("GiftBox1", late->GetTransform());
  // This box has no label, skin renderer or animator assigned, and the grid holds one box instead
  // of nine; opening it has to work all the same.
  boxObject->AddComponent<GiftBox>();
  auto* lateGrid = late->AddComponent<GiftBoxGrid>();
  int flights = 0;
  // Given while the object is still inactive, so the grid must keep the callback and pass it on to
  // its boxes once it has found them.
  lateGrid->SetGoldAnimAction([&flights](const engine::Vector3&) { ++flights; });
  lateGrid->Show(100);
  engine::Random::ScriptInts({kNoLuck, 0});
  lateGrid->OpenBox(0);
  // Gives the opened box 1.2 seconds of frames to start its flight, which must happen exactly
  // once.
  for (int i = 0; i < 12; ++i) engine::Runtime::Step(0.1f);
  EXPECT_EQ(flights, 1);
}

}  // namespace

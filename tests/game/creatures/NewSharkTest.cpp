/*
 * Checks the NewShark reveal, which shows a character model filled up to a gauge height and can
 * animate that gauge upward. The fixture supplies an object pool, a registry of template models
 * and a reveal with a known fill span, and records every percentage the reveal reports. Show takes
 * a model from the pool, dresses it in mask materials and sets the fill, and StartRiseGauge then
 * raises the fill over time. A later Show ends a running rise and hands the old model back to the
 * pool in its original state.
 */
#include "game/creatures/NewShark.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

constexpr int kBigModel = 5;
// Valid ids run from 0 to 50, which covers the highest one used below, 47.
constexpr int kModelCount = 51;

// The pool, a registry whose characters all share a two-slot model except
// character 5 (five slots), and a reveal whose fill span runs from world
// y 0 to 2.
class NewSharkTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameLayers::Setup();
    GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    GameObject* registryObject = GameObject::Create("ResourceManager");
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<ResourceManager>();
    small = Model("SmallShark", 2);
    big = Model("BigShark", 5);
    for (int id = 0; id < kModelCount; ++id) registry->characterModelList.push_back(id == kBigModel ? big : small);
    registryObject->SetActive(true);

    GameObject* holder = GameObject::Create("NewShark");
    holder->SetActive(false);
    holder->GetTransform()->SetPosition({1.0f, 3.0f, 0.0f});
    GameObject::Create("ModelHolder", holder->GetTransform());
    // The centre has no parent, so moving the reveal does not move the fill span with it.
    GameObject* centre = GameObject::Create("MaskCenter");
    centre->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
    back = GameObject::Create("BackEffect", holder->GetTransform());
    reveal = holder->AddComponent<NewShark>();
    reveal->maskMaterial = engine::Material::Create("Unlit/Color");
    // The span reaches half this length to each side of the centre: 1 - 1 = 0 up to 1 + 1 = 2.
    reveal->maskLength = 2.0f;
    reveal->maskCenter = centre->GetTransform();
    reveal->backEffect = back;
    // Must be hooked up before the first Show, because Show reports its percentage too.
    reveal->UpdatePercentAction.Add([this](int percent) { reported.push_back(percent); });
    // Switched on once so that activation code runs with every field set, then off again, which
    // leaves it to Show to make the reveal visible.
    holder->SetActive(true);
    holder->SetActive(false);
  }

  GameObject* Model(const std::string& name, int slots) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    MaterialList materials;
    for (int i = 0; i < slots; ++i) {
      auto material = engine::Material::Create("Standard");
      // The red part grows with the slot, 0.0, 0.1, 0.2 and so on, so a material copy with another
      // slot's colour can be told apart.
      material->SetColor(engine::Color(0.1f * i, 0.5f, 0.25f, 1.0f));
      materials.push_back(material);
    }
    GameObject::Create("Body", root->GetTransform())
        ->AddComponent<engine::SkinnedMeshRenderer>()
        ->SetSharedMaterials(materials);
    return root;
  }

  engine::SkinnedMeshRenderer* ShownRenderer() const {
    return reveal->ModelTransform()->GetGameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  }

  static void Step(float delta, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }

  GameObject* small = nullptr;
  GameObject* big = nullptr;
  GameObject* back = nullptr;
  NewShark* reveal = nullptr;
  std::vector<int> reported;
};

struct FillCase {
  int gauge;
  // World height of the fill line: the gauge is capped at 100 and scaled by 2 / 100, so 25 gives
  // 0.5, while 130 gives 2.0 like 100.
  float height;
};

class NewSharkFillTest : public NewSharkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(NewSharkFillTest, TheFillLineFollowsTheGaugeWithinTheSpan) {
  const FillCase& c = GetParam();
  reveal->Show(3, c.gauge);
  EXPECT_NEAR(reveal->CurrentHeight(), c.height, 1e-5f);
  EXPECT_EQ(reported, std::vector<int>{c.gauge}) << "the raw percentage";
  // The shown model carries the height in each of its slots, so no part of the body fills on its
  // own.
  for (const auto& material : ShownRenderer()->GetSharedMaterials()) {
    EXPECT_NEAR(material->GetFloat("_Height"), c.height, 1e-5f);
  }
  EXPECT_TRUE(reveal->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(back->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Gauges, NewSharkFillTest,
                         ::testing::Values(FillCase{0, 0.0f}, FillCase{25, 0.5f}, FillCase{100, 2.0f},
                                           FillCase{130, 2.0f}));

struct RiseCase {
  // Becomes part of the test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Frame lengths are exact binary fractions, so their sums carry no rounding: six frames of 0.25
  // are exactly 1.5.
  float frame;
  int from;
  // Each value is from + 50 * min(elapsed / 1.5, 1), cut to a whole number. With 0.25 s frames the
  // first is 50 * 0.25 / 1.5 = 8.33, so 8, and the sixth is 50. The closing report of the end
  // value adds the second 50.
  std::vector<int> reports;  // after Show's own report, one per frame
  // The rise ends on the first frame at or past 1.5 s and the hold takes whole frames as well.
  // Frames of 0.25 need 6 + 4 = 10; frames of 0.3125 need 5 for the rise and 4 for the hold, since
  // three cover only 0.9375 s, which makes 9.
  int endFrame;              // the frame on which the end action has run
};

class NewSharkRiseTest : public NewSharkTest, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(NewSharkRiseTest, RisesByFiftyInWholeNonDecreasingSteps) {
  const RiseCase& c = GetParam();
  reveal->Show(3, c.from);
  // Drops the report made by Show, so that only those of the rise are compared.
  reported.clear();
  int ended = 0, endedOn = -1;
  reveal->StartRiseGauge([&] { ++ended; });
  // Runs three frames past the expected end to catch an end action that fires twice.
  for (int frame = 1; frame <= c.endFrame + 3; ++frame) {
    Step(c.frame);
    if (ended == 1 && endedOn < 0) endedOn = frame;
  }
  EXPECT_EQ(reported, c.reports);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(endedOn, c.endFrame) << "1.5 s of rise, then 1 s of hold";
  EXPECT_EQ(reveal->GaugePercent(), c.from) << "the rise leaves the stored gauge alone";
  // From 60 the gauge ends at 110 but the height uses 100, so the fill stops at 2.0.
  EXPECT_NEAR(reveal->CurrentHeight(), std::min(c.from + 50, 100) * 0.02f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, NewSharkRiseTest,
    ::testing::Values(
        RiseCase{"Quarters", 0.25f, 0, {8, 16, 25, 33, 41, 50, 50}, 10},
        // 1.5625 s overshoots: the last frame's factor is clamped, then the exact end is reported.
        RiseCase{"Overshoot", 0.3125f, 0, {10, 20, 31, 41, 50, 50}, 9},
        // Past 100 the fill stays at the top while the figure keeps counting.
        RiseCase{"From60", 0.25f, 60, {68, 76, 85, 93, 101, 110, 110}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewSharkTest, ASecondRiseReplacesTheFirst) {
  reveal->Show(3, 0);
  int first = 0, second = 0;
  reveal->StartRiseGauge([&] { ++first; });
  // Half a second into the first rise, far from its end action.
  Step(0.25f, 2);
  reveal->StartRiseGauge([&] { ++second; });
  reported.clear();
  // Twelve frames are 3 s, enough for either rise to finish its 2.5 s, so a first rise that was
  // still alive would have run its end action by now.
  Step(0.25f, 12);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(reported, (std::vector<int>{8, 16, 25, 33, 41, 50, 50})) << "one rise at a time, from the stored gauge";
}

TEST_F(NewSharkTest, ShowStopsARiseAndReturnsTheOldModelWithItsOwnMaterials) {
  reveal->Show(3, 0);
  GameObject* first = reveal->ModelTransform()->GetGameObject();
  int ended = 0;
  reveal->StartRiseGauge([&] { ++ended; });
  Step(0.5f);
  reveal->Show(kBigModel, 10);
  // Four seconds is longer than a whole rise with its hold, so the missing end action means the
  // rise was stopped and not merely late.
  Step(0.5f, 8);
  EXPECT_EQ(ended, 0);

  // The model has to be back in the pool before its materials are worth comparing, hence the
  // assertion that ends the test on failure.
  ASSERT_TRUE(ObjectManager::IsWaiting(first));
  const MaterialList& own = small->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)->GetSharedMaterials();
  // This local hides the fixture's back effect, which has the same name, for the rest of the test.
  const MaterialList& back =
      first->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)->GetSharedMaterials();
  EXPECT_EQ(back, own) << "the next user of the pooled model gets it as it was";

  EXPECT_EQ(reveal->MaskMaterialCount(), 5u) << "grown for the bigger model";
  reveal->Show(3, 10);
  EXPECT_EQ(reveal->MaskMaterialCount(), 5u) << "a smaller model reuses the first copies";
  const MaterialList& masks = ShownRenderer()->GetSharedMaterials();
  ASSERT_EQ(masks.size(), 2u);
  // The shown model wears a copy, so setting the fill height does not write to the template's own
  // material.
  EXPECT_NE(masks[0], own[0]);
  EXPECT_EQ(masks[1]->GetColor(), own[1]->GetColor()) << "each copy takes the colour of its slot";
  EXPECT_EQ(reveal->ModelTransform()->LocalScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(NewSharkTest, SomeCharactersStandApartWithoutTheOffsetAccumulating) {
  reveal->Show(3, 0);
  const float baseX = reveal->GetTransform()->LocalPosition().x;
  // Shown three times on purpose: an offset added to the current position each time would end at
  // -0.6, not -0.2.
  for (int i = 0; i < 3; ++i) reveal->Show(47, 0);
  EXPECT_NEAR(reveal->GetTransform()->LocalPosition().x, baseX - 0.2f, 1e-5f);
  // A character without a sideways offset returns the reveal to its base x. The small height
  // correction goes to the model, not to the reveal.
  reveal->Show(22, 0);
  EXPECT_NEAR(reveal->GetTransform()->LocalPosition().x, baseX, 1e-5f);
  EXPECT_NEAR(reveal->ModelTransform()->LocalPosition().y, 0.05f, 1e-5f);
  reveal->Show(29, 0);
  EXPECT_NEAR(reveal->ModelTransform()->LocalPosition().y, 0.11f, 1e-5f);
}

TEST_F(NewSharkTest, InitPosYBeforeAnyShowMovesTheRevealAndKeepsTheHeight) {
  reveal->InitPosY(4.0f);
  // The reveal sits 0.2 above the height it is given: 4.0 becomes 4.2.
  EXPECT_NEAR(reveal->GetTransform()->Position().y, 4.2f, 1e-5f);
  EXPECT_EQ(reveal->CurrentHeight(), 0.0f) << "no model, no fill";
  // Moves the reveal away so that the next Show has to restore the remembered y. The x passed here
  // is the one it already had, and Show must keep it.
  reveal->GetTransform()->SetPosition({1.0f, -7.0f, 0.0f});
  reveal->Show(3, 50);
  EXPECT_NEAR(reveal->GetTransform()->Position().y, 4.2f, 1e-5f);
  EXPECT_NEAR(reveal->GetTransform()->Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(reveal->CurrentHeight(), 1.0f, 1e-5f);
}

TEST_F(NewSharkTest, TheBackEffectShowsOnRequestAndHidesOnTheNextShow) {
  reveal->Show(3, 0);
  EXPECT_FALSE(back->ActiveSelf());
  reveal->ShowEffect();
  EXPECT_TRUE(back->ActiveSelf());
  reveal->Show(3, 0);
  EXPECT_FALSE(back->ActiveSelf());
}

}  // namespace

/*
 * Checks how a GiftBox opens to a gold amount or to a skin, and how it closes again. The fixture
 * builds a colour registry, a box under a shifted grid and a callback that records where each gold
 * flight starts. A test opens the box, advances time in fixed frames and then reads the text, the
 * opening flags, the sample's materials or the recorded flights.
 */
#include "game/creatures/GiftBox.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr float kFrame = 0.1f;

std::shared_ptr<engine::Material> Tinted(const Color& color) {
  auto material = engine::Material::Create("Standard");
  material->SetColor(color);
  return material;
}

// A registry with two colours and a box at (2, 3, 0) under its grid, with
// an animator that knows the two opening flags and a three-slot skin sample.
class GiftBoxTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* registryObject = GameObject::Create("ResourceManager");
    // The registry stays inactive until both colour pairs are in its list, so whatever runs on
    // activation finds the table complete.
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<ResourceManager>();
    registry->characterColorList.push_back({Tinted(Color(1, 0, 0, 1)), Tinted(Color(0, 1, 0, 1))});
    registry->characterColorList.push_back({Tinted(Color(0, 0, 1, 1)), Tinted(Color(1, 1, 0, 1))});
    registryObject->SetActive(true);

    GameObject* grid = GameObject::Create("Grid");
    // The grid is shifted by 10 so that local and world positions differ: the box is at x 2
    // locally but at x 12 in the world.
    grid->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* object = GameObject::Create("Box", grid->GetTransform());
    object->GetTransform()->SetLocalPosition({2.0f, 3.0f, 0.0f});
    auto controller = std::make_shared<engine::AnimatorController>("Box");
    controller->AddParameter(engine::AnimatorControllerParameter::Bool(GiftBox::kGoldOpen));
    controller->AddParameter(engine::AnimatorControllerParameter::Bool(GiftBox::kSkinOpen));
    object->AddComponent<engine::Animator>()->SetController(controller);
    GameObject* text = GameObject::Create("GoldText", object->GetTransform());
    GameObject* skin = GameObject::Create("Skin", object->GetTransform());
    sample = skin->AddComponent<engine::MeshRenderer>();
    sample->SetSharedMaterials({Tinted(Color::White()), Tinted(Color::White()), Tinted(Color(0.5f, 0.5f, 0.5f, 1))});
    box = object->AddComponent<GiftBox>();
    box->goldText = text->AddComponent<engine::TextMesh>();
    box->skinRender = sample;
    // The callback captures the fixture and appends to flights, so the number of entries is the
    // number of flights launched.
    box->GoldAnimAction = [this](const engine::Vector3& at) { flights.push_back(at); };
  }

  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
  }

  GiftBox* box = nullptr;
  engine::MeshRenderer* sample = nullptr;
  std::vector<engine::Vector3> flights;
};

TEST_F(GiftBoxTest, AGoldOpeningShowsTheAmountAndFliesFromTheBoxASecondLater) {
  box->ShowGold(0);
  EXPECT_EQ(box->goldText->Text(), "0");
  EXPECT_TRUE(box->IsGoldOpen());
  // Nine frames make 0.9 s and two more make 1.1 s, so neither check depends on how the 0.1 s
  // frames round at exactly one second.
  Step(9);
  EXPECT_TRUE(flights.empty()) << "not before a second";
  Step(2);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0], engine::Vector3(2.0f, 3.0f, 0.0f)) << "the local position";
}

TEST_F(GiftBoxTest, ABoxOpenedTwiceToGoldFliesTwice) {
  box->ShowGold(40);
  Step(3);
  box->ShowGold(70);
  EXPECT_EQ(box->goldText->Text(), "70");
  // The flights fall due at 1.0 s and at 0.3 + 1.0 = 1.3 s, and these frames end at 1.5 s. A
  // second opening that replaced the first would leave a single entry.
  Step(12);
  EXPECT_EQ(flights.size(), 2u);
}

TEST_F(GiftBoxTest, ASkinTintsOnlyTheFirstTwoMaterialsAndLeavesTheTableAlone) {
  box->ShowSkin(1);
  EXPECT_TRUE(box->IsSkinOpen());
  const auto& materials = sample->GetSharedMaterials();
  ASSERT_EQ(materials.size(), 3u);
  EXPECT_EQ(materials[0]->GetColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(materials[1]->GetColor(), Color(1, 1, 0, 1));
  EXPECT_EQ(materials[2]->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
  // Reading both rows back shows that painting the sample changed no Top colour in the shared
  // table.
  EXPECT_EQ(ResourceManager::GetColor(0)->Top->GetColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(ResourceManager::GetColor(1)->Top->GetColor(), Color(0, 0, 1, 1));
}

TEST_F(GiftBoxTest, ClosingRestoresTheClosedLookAndDropsAWaitingFlight) {
  box->ShowGold(200);
  box->ShowSkin(0);
  Step(2);
  box->Close();
  EXPECT_FALSE(box->IsGoldOpen());
  EXPECT_FALSE(box->IsSkinOpen());
  EXPECT_EQ(box->goldText->Text(), "");
  // Together with the two frames before closing this is 1.7 s, well past the moment the flight
  // would have started.
  Step(15);
  EXPECT_TRUE(flights.empty());
}

}  // namespace

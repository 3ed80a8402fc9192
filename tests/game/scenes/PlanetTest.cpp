/*
 * Checks the stage map's planet carousel: which planet and place a saved stage leads to, how the
 * carousel turns between planets, and how locked places look. The fixture saves stage states,
 * builds the planets and collects each selection the planet reports as a stage number and name.
 * Show reads the saved stage number and states, so a test changes those first and then calls Show
 * to see the effect. Stages are numbered from 1 with five places to a planet, and the turn is an
 * animation that needs frames to finish.
 */
#include "game/scenes/Planet.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "app/content/PlanetContent.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "data/StageState.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/scenes/PlanetModel.h"
#include "game/scenes/PlanetPlaceInfo.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

// Thirty of these frames make 0.6 s, past the 0.5 s turn of the carousel, while ten make 0.2 s and
// land in the middle of it.
constexpr float kFrame = 0.02f;

// The game's three planets with a registry that holds the lock material;
// stage 1 is cleared and stage 2 open, the rest locked.
class PlanetTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameLayers::Setup();
    GameObject* registryObject = GameObject::Create("ResourceManager");
    // The registry stays inactive until it holds the lock material, so it never wakes up without
    // it.
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<ResourceManager>();
    lockMaterial = engine::Material::Create("Standard");
    registry->stageLockMaterial = lockMaterial;
    registryObject->SetActive(true);
    PlayerPrefsManager::SetStageState(1, StageState::Clear);
    PlayerPrefsManager::SetStageState(2, StageState::Unlock);
    planet = PlanetContent::Build(nullptr, nullptr)->GetComponent<Planet>();
    // Subscribed after the build, so the list holds only what later calls report.
    planet->SelectPlaceAction.Add([this](int stage, const std::string& name) { reports.emplace_back(stage, name); });
  }

  void ShowStage(int stage) {
    // The number has to be saved before Show, which takes the stage from there and not from an
    // argument.
    PlayerPrefsManager::SetStageNum(stage);
    planet->Show();
  }
  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
  }
  engine::MeshRenderer* Plate(int place) const {
    // Usable only after a Show, because there is no current model before that.
    return planet->CurrentModel()->PlaceInfo[static_cast<std::size_t>(place)].PlateRenderer;
  }

  Planet* planet = nullptr;
  std::shared_ptr<engine::Material> lockMaterial;
  std::vector<std::pair<int, std::string>> reports;
};

struct StageCase {
  int stage;
  int model;
  int place;
  const char* name;
  bool spins;
};

class PlanetShowTest : public PlanetTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(PlanetShowTest, ShowsThePlanetAndPlaceOfTheSavedStage) {
  const StageCase& c = GetParam();
  ShowStage(c.stage);
  EXPECT_EQ(planet->ModelIndex(), c.model);
  ASSERT_FALSE(reports.empty());
  // The reported number is worked back from planet and place: stage 7 is 1 * 5 + 1 + 1. Stage 23
  // is held at the last place and so is reported as 2 * 5 + 4 + 1 = 15.
  EXPECT_EQ(reports.back(), std::make_pair(c.model * 5 + c.place + 1, std::string(c.name)));
  const engine::Quaternion facing =
      engine::Quaternion::Euler(planet->CurrentModel()->PlaceInfo[static_cast<std::size_t>(c.place)].Rotation);
  EXPECT_LT(engine::Quaternion::Angle(planet->CurrentModel()->GetTransform()->LocalRotation(), facing), 0.01f);
  for (int k = 0; k < planet->ModelCount(); ++k) {
    // Without a spin the other planets are off at once. During a spin the old one may still be in
    // view, so that case is checked only after the turn.
    if (k != c.model && !c.spins) {
      EXPECT_FALSE(planet->Model(k)->GetGameObject()->ActiveSelf()) << k;
    }
  }
  Step(30);
  // Three planets share the circle, 120 degrees apart, so planet 2 stands at 240. Comparing
  // rotations and not raw angles makes 240 and -120 count as the same.
  const float yaw = 360.0f * static_cast<float>(c.model) / 3.0f;
  EXPECT_LT(engine::Quaternion::Angle(planet->Spinner()->LocalRotation(), engine::Quaternion::Euler(0.0f, yaw, 0.0f)),
            0.01f)
      << "the carousel stands at the shown planet after 0.5 s";
  for (int k = 0; k < planet->ModelCount(); ++k) {
    EXPECT_EQ(planet->Model(k)->GetGameObject()->ActiveSelf(), k == c.model) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, PlanetShowTest,
                         ::testing::Values(StageCase{1, 0, 0, "Sunny Shoal", false},
                                           StageCase{5, 0, 4, "Shell Beach", false},
                                           StageCase{7, 1, 1, "Sunken Ship", true},
                                           StageCase{15, 2, 4, "Polar Crown", true},
                                           // Past the planets: the last place of the last one, not a crash.
                                           StageCase{23, 2, 4, "Polar Crown", true}));

TEST_F(PlanetTest, StageSevenSpinsTheCarouselFromTheFirstPlanetToTheSecond) {
  ShowStage(7);
  Step(10);
  const float yaw = planet->Spinner()->LocalEulerAngles().y;
  EXPECT_GT(yaw, 1.0f) << "still turning";
  EXPECT_LT(yaw, 119.0f);
  // Half size is the full size of a slot, reached at the end of the turn, so anything smaller here
  // means it is still growing.
  EXPECT_LT(planet->ModelSlot(1)->LocalScale().x, 0.5f) << "the new planet grows in";
  Step(20);
  EXPECT_NEAR(planet->Spinner()->LocalEulerAngles().y, 120.0f, 0.01f);
  EXPECT_NEAR(planet->ModelSlot(1)->LocalScale().x, 0.5f, 1e-4f);
  EXPECT_LT(planet->ModelSlot(0)->LocalScale().x, 0.11f) << "the old planet shrank away";
}

TEST_F(PlanetTest, NextAndPreviousWrapAroundTheThreePlanetsAndSelectTheirFirstPlace) {
  // Stage 11 is the first place of the last planet, so the next step has to wrap round to planet
  // 0.
  ShowStage(11);
  planet->ChangeToNextModel();
  EXPECT_EQ(planet->ModelIndex(), 0);
  EXPECT_EQ(reports.back(), std::make_pair(1, std::string("Sunny Shoal")));
  Step(30);
  planet->ChangeToPrevModel();
  EXPECT_EQ(planet->ModelIndex(), 2);
  EXPECT_EQ(reports.back(), std::make_pair(11, std::string("Iceberg Pass")));
  // No frame runs between the two calls, so this one arrives during the turn. Index and report
  // still change at once.
  planet->ChangeToPrevModel();
  EXPECT_EQ(planet->ModelIndex(), 1);
  EXPECT_EQ(reports.back().first, 6);
}

TEST_F(PlanetTest, LockedPlacesWearTheLockMaterialAndShowTheirSignOnlyWhenSelected) {
  ShowStage(2);
  EXPECT_NE(Plate(0)->GetSharedMaterial(), lockMaterial) << "cleared looks like open";
  EXPECT_NE(Plate(1)->GetSharedMaterial(), lockMaterial);
  // Stages 3 to 5 have no saved progress, which makes the places with index 2 to 4 the locked
  // ones. Their signs stay hidden because stage 2 is the one selected.
  for (int place = 2; place < 5; ++place) {
    EXPECT_EQ(Plate(place)->GetSharedMaterial(), lockMaterial) << place;
    for (const auto& deco : planet->CurrentModel()->PlaceInfo[static_cast<std::size_t>(place)].DecoRenderers) {
      for (const auto& material : deco->GetSharedMaterials()) EXPECT_EQ(material, lockMaterial) << place;
    }
    EXPECT_FALSE(planet->CurrentModel()->PlaceLock(place)->ActiveSelf()) << place;
  }
  EXPECT_FALSE(planet->CurrentModel()->PlaceLock(1)->ActiveSelf()) << "an open place shows no sign";

  // Stage 3 is the place with index 2, now both locked and selected, so its sign comes up.
  PlayerPrefsManager::SetStageNum(3);
  planet->Show();
  EXPECT_TRUE(planet->CurrentModel()->PlaceLock(2)->ActiveSelf());
  Step(15);
  planet->Rotate({20.0f, 0.0f});
  Step(15);
  EXPECT_FALSE(planet->CurrentModel()->PlaceLock(2)->ActiveSelf()) << "a drag puts the sign away";

  // Unlocked later, the place gets its own looks back.
  PlayerPrefsManager::SetStageState(3, StageState::Unlock);
  // The new state takes effect with the next Show. The place is still the selected one, but an
  // open place has no sign.
  planet->Show();
  EXPECT_NE(Plate(2)->GetSharedMaterial(), lockMaterial);
  EXPECT_FALSE(planet->CurrentModel()->PlaceLock(2)->ActiveSelf());
}

TEST_F(PlanetTest, APlanetWhoseFirstPlaceIsComingSoonIsDrawnInItsLockColour) {
  ShowStage(1);
  PlanetModel* model = planet->CurrentModel();
  EXPECT_EQ(model->PlanetMaterial()->GetColor(), model->OpenColor);
  model->PlaceInfo[0].Name = PlanetModel::kComingSoon;
  // The colour is decided in Init from the first place's name, so the new name needs another call
  // to show.
  model->Init();
  EXPECT_EQ(model->PlanetMaterial()->GetColor(), model->LockColor);
}

TEST_F(PlanetTest, TheNearestPlaceIsFoundByAngleAndTheEarlierWinsATie) {
  std::vector<PlanetPlaceInfo> places(3);
  places[0].Position = {1.0f, 0.0f, 0.0f};
  places[1].Position = {0.0f, 1.0f, 0.0f};
  places[2].Position = {0.0f, 0.0f, -1.0f};
  float angle = 0.0f;
  // The direction need not have unit length: only its angle to each place counts, and this one
  // points almost straight at the third.
  EXPECT_EQ(Planet::FindNearestPlace(places, {0.0f, 0.1f, -2.0f}, angle), 2);
  // The direction lies 45 degrees from both of the first two places, and the lower index is kept.
  EXPECT_EQ(Planet::FindNearestPlace(places, {1.0f, 1.0f, 0.0f}, angle), 0) << "between 0 and 1";
  EXPECT_NEAR(angle, 45.0f, 1e-3f);
  // With no places to choose from, the answer is -1, which must not be used as an index.
  EXPECT_EQ(Planet::FindNearestPlace({}, {1.0f, 0.0f, 0.0f}, angle), -1);
}

TEST_F(PlanetTest, ARotationWithNothingShownDoesNothing) {
  planet->Rotate({40.0f, 10.0f});
  EXPECT_EQ(planet->CurrentModel(), nullptr);
  EXPECT_TRUE(reports.empty());
}

// A planet model that lists six places: a sixth would be the next planet's first stage.
TEST_F(PlanetTest, AModelWithMoreThanFivePlacesKeepsFive) {
  GameObject* object = GameObject::Create("TooBig");
  // The model must find all six places when it wakes up, so it is activated only after the list
  // has been filled.
  object->SetActive(false);
  GameObject* stages = GameObject::Create("Stages", object->GetTransform());
  for (int i = 0; i < 6; ++i) GameObject::Create("Stage" + std::to_string(i + 1), stages->GetTransform());
  auto* model = object->AddComponent<PlanetModel>();
  model->PlaceInfo.resize(6);
  object->SetActive(true);
  // Place 6 on planet 0 would be numbered 0 * 5 + 5 + 1 = 6, the same as the first place of planet
  // 1. The list itself is cut to five, and asking for the sign of the dropped place gives null.
  EXPECT_EQ(model->PlaceCount(), 5);
  EXPECT_EQ(model->PlaceInfo.size(), 5u);
  EXPECT_EQ(model->PlaceLock(5), nullptr);
}

}  // namespace

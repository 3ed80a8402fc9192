/*
 * Takes a stage through a match: Init prepares the camera, fog, decorative flocks and level-up
 * item, StartGame shows the item and starts the spawning, and StopGame or GameOver ends it.
 * BuildStage assembles the child objects by name under an inactive root, because the stage looks
 * them up when it wakes. Init hands the stage its camera, whose height then drives the god rays. A
 * repeated Init must reset the same stage, not need a new one.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/GameTestSupport.h"
#include "game/creatures/FlockController.h"
#include "game/flow/Stage.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A stage with one start area 20 x 10 at (0, -30), a flock area over the
// whole sea, god rays, and a spawn rectangle 100 x 40 around (0, -20); the
// registry hands out a level-up item.
class StageMatchTest : public gametest::CreatureTest {
 protected:
  // The prefab is registered before a test builds its stage, so that Init finds an item to hand
  // out.
  void SetUp() override {
    CreatureTest::SetUp();
    registry->levelUpItemPrefab = gametest::FishTemplate("LevelUpItem");
  }

  // The child names are part of the contract: the stage finds its areas and flock parent by them.
  // Without god rays no Model child is made and `rays` stays null, so only tests that ask for the
  // rays may use it.
  Stage* BuildStage(bool withGodRays = true) {
    GameObject* root = GameObject::Create("Stage", world->GetTransform());
    root->SetActive(false);
    GameObject* starts = GameObject::Create("StartAreas", root->GetTransform());
    GameObject* start = GameObject::Create("Start", starts->GetTransform());
    start->GetTransform()->SetPosition({0.0f, -30.0f, 0.0f});
    start->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 10.0f, 1.0f});
    GameObject::Create("Surfaces", root->GetTransform());
    GameObject::Create("StickmanAreas", root->GetTransform());
    GameObject* areas = GameObject::Create("FishFlockAreas", root->GetTransform());
    auto* area = GameObject::Create("Area", areas->GetTransform())->AddComponent<FishFlockArea>();
    area->Size = {1000.0f, 1000.0f};
    area->FishType = {1};
    area->FlockSize = {4.0f, 2.0f};
    // The number of fish is drawn below the maximum, so 2 and 3 give flocks of exactly two.
    area->MinFishNum = 2;
    area->MaxFishNum = 3;
    GameObject::Create("FishFlocks", root->GetTransform());
    if (withGodRays) {
      GameObject* model = GameObject::Create("Model", root->GetTransform());
      rays = GameObject::Create("GodRays", model->GetTransform())->AddComponent<engine::ParticleSystem>();
      // The two ends get different alphas, 0.9 and 0.7, so a leftover authored value would show up
      // in the checks. Their colours differ as well, which tells the minimum from the maximum.
      rays->SetStartColor(engine::ParticleColorRange(engine::Color(0.1f, 0.2f, 0.3f, 0.9f),
                                                     engine::Color(0.4f, 0.5f, 0.6f, 0.7f)));
    }
    Stage* stage = root->AddComponent<Stage>();
    stage->SpawnAreaCenter = {0.0f, -20.0f};
    stage->SpawnAreaSize = {100.0f, 40.0f};
    // Activated last, so the stage wakes with its children and spawn rectangle already in place.
    root->SetActive(true);
    return stage;
  }

  engine::ParticleSystem* rays = nullptr;
};

struct GodRaysCase {
  float cameraY;
  bool playing;
  float alpha;
};

class StageGodRaysTest : public StageMatchTest, public ::testing::WithParamInterface<GodRaysCase> {};

// The rays fade in from y = -75 and are full from y = -7 up; their authored
// alphas are never used.
TEST_P(StageGodRaysTest, FadeWithTheCameraHeight) {
  Stage* stage = BuildStage();
  stage->Init(camera, nullptr);
  camera->GetTransform()->SetPosition(Vector3(0, GetParam().cameraY, 0));
  stage->UpdateGodRays();
  EXPECT_EQ(rays->IsPlaying(), GetParam().playing);
  // Stopped rays have no alpha worth checking, so the -80 case ends here.
  if (!GetParam().playing) return;
  EXPECT_NEAR(rays->StartColor().max.a, GetParam().alpha, 1e-4f);
  EXPECT_NEAR(rays->StartColor().min.a, GetParam().alpha, 1e-4f);
  EXPECT_FLOAT_EQ(rays->StartColor().max.r, 0.4f);
  EXPECT_FLOAT_EQ(rays->StartColor().min.b, 0.3f);
}

// The fade covers 68 units and ends at an alpha of 200/255. At -41 the camera is 34 units above
// -75, half the way, which gives 100/255; at 0 the value stays capped. At exactly -75 the rays
// already play, though with alpha 0.
INSTANTIATE_TEST_SUITE_P(Heights, StageGodRaysTest,
                         ::testing::Values(GodRaysCase{-80.0f, false, 0.0f}, GodRaysCase{-75.0f, true, 0.0f},
                                           GodRaysCase{-41.0f, true, 100.0f / 255.0f},
                                           GodRaysCase{0.0f, true, 200.0f / 255.0f}));

struct InsideCase {
  Vector3 point;
  bool inside;
};

class StageAreaTest : public StageMatchTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(StageAreaTest, TheSpawnRectangleIncludesItsEdges) {
  Stage* stage = BuildStage(false);
  stage->Init(camera, nullptr);
  EXPECT_EQ(stage->CheckPosInsideArea(GetParam().point), GetParam().inside);
}

// Half of 100 x 40 around (0, -20) gives x from -50 to 50 and y from -40 to 0. The corners count
// as inside, 0.01 beyond an edge does not, and the z of 9 is ignored.
INSTANTIATE_TEST_SUITE_P(Points, StageAreaTest,
                         ::testing::Values(InsideCase{{0, -20, 0}, true}, InsideCase{{-50, -40, 0}, true},
                                           InsideCase{{50, 0, 9}, true}, InsideCase{{50.01f, -20, 0}, false},
                                           InsideCase{{0, 0.01f, 0}, false}, InsideCase{{0, -40.01f, 0}, false}));

TEST_F(StageMatchTest, TheCameraClearsToASolidColourWithoutASky) {
  Stage* stage = BuildStage(false);
  stage->FogColor = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
  stage->FogDensity = 0.04f;
  stage->Init(camera, nullptr);
  EXPECT_EQ(camera->Cam()->ClearFlags(), engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(engine::RenderSettings::FogColor(), stage->FogColor);
  EXPECT_FLOAT_EQ(engine::RenderSettings::FogDensity(), 0.04f);

  // The same stage is initialised again with a material, so the clear mode must be chosen anew in
  // each Init and not kept from the first.
  stage->SkyboxMaterial = engine::Material::Create("Unlit/Color");
  stage->Init(camera, nullptr);
  EXPECT_EQ(camera->Cam()->ClearFlags(), engine::CameraClearFlags::Skybox);
  EXPECT_EQ(engine::RenderSettings::Skybox(), stage->SkyboxMaterial);
}

// Every stage initialisation restarts the decorative flocks found under it,
// the inactive ones left alone.
TEST_F(StageMatchTest, InitRestartsTheActiveFlockControllersUnderTheStage) {
  Stage* stage = BuildStage(false);
  auto* shown = engine::GameObject::Create("Flock", stage->GetTransform())->AddComponent<FlockController>();
  shown->fishCount = 3;
  engine::GameObject* hiddenObject = engine::GameObject::Create("HiddenFlock", stage->GetTransform());
  auto* hidden = hiddenObject->AddComponent<FlockController>();
  hiddenObject->SetActive(false);
  stage->Init(camera, nullptr);
  ASSERT_EQ(stage->FlockControllers().size(), 1u);
  EXPECT_EQ(stage->FlockControllers()[0], shown);
  EXPECT_EQ(shown->FishCount(), 3);
  EXPECT_EQ(hidden->FishCount(), 0);
  // The fish pointer is kept only to compare addresses: after a restart another object must stand
  // at index 0, so the flock was rebuilt and not left running.
  engine::GameObject* first = shown->FishAt(0);
  stage->Init(camera, nullptr);
  EXPECT_NE(shown->FishAt(0), first);
}

TEST_F(StageMatchTest, TheLevelUpItemIsHiddenAtInitShownAtStartAndHiddenAtGameOver) {
  Stage* stage = BuildStage(false);
  stage->Init(camera, nullptr);
  GameObject* item = stage->LevelUpItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Name(), "LevelUpItem");
  EXPECT_FALSE(item->ActiveSelf());
  const Vector3 placed = item->GetTransform()->Position();
  EXPECT_FLOAT_EQ(placed.z, -0.5f);
  // The only start area is 20 wide around x = 0, so a point in it lies at most 10 to either side.
  EXPECT_LE(std::abs(placed.x), 10.0f);

  // Inactive, it stays where it is.
  stage->SetLevelUpItemPosition(Vector3(5, 5, 5));
  EXPECT_EQ(item->GetTransform()->Position(), placed);
  // A hidden item ignores the scale as it ignores the position, so it stays at one.
  stage->SetItemAndKeyScale(2.0f);
  EXPECT_EQ(item->GetTransform()->LocalScale(), Vector3::One());

  stage->StartGame(false);
  EXPECT_TRUE(item->ActiveSelf());
  stage->SetLevelUpItemPosition(Vector3(5, -20, 0));
  EXPECT_EQ(item->GetTransform()->Position(), Vector3(5, -20, 0));
  stage->GameOver();
  EXPECT_FALSE(item->ActiveSelf());
  EXPECT_FALSE(stage->IsSpawningFish());

  // The same item, placed anew.
  stage->Init(camera, nullptr);
  EXPECT_EQ(stage->LevelUpItem(), item);
  EXPECT_FALSE(stage->StartAreas().front()->GetGameObject()->ActiveSelf());
}

// The first cycle begins a second after the start and fills the slots in
// order, half a second apart.
TEST_F(StageMatchTest, SpawnsTheFirstFlocksFromOneSecondOnHalfASecondApart) {
  Stage* stage = BuildStage(false);
  stage->Init(camera, nullptr);
  // The flock area reaches 500 units each way from the origin, so the spawn points around this
  // camera still lie within it and no slot stays empty for want of an area.
  camera->GetTransform()->SetPosition(Vector3(0, -200, 0));
  stage->StartGame(false);
  EXPECT_TRUE(stage->IsSpawningFish());
  // Slot n is due 1 + n / 2 seconds after the start: 1.0, 1.5 and 2.0. The checks fall at 0.96,
  // 1.06 and 1.56 seconds, just before or after a turn.
  Seconds(0.96f);
  EXPECT_EQ(stage->FishFlockAt(0), nullptr);
  Seconds(0.1f);
  EXPECT_NE(stage->FishFlockAt(0), nullptr);
  EXPECT_EQ(stage->FishFlockAt(1), nullptr);
  Seconds(0.5f);
  EXPECT_NE(stage->FishFlockAt(1), nullptr);
  EXPECT_EQ(stage->FishFlockAt(2), nullptr);

  // Slot 2 would be due less than half a second from here; two seconds without it show that the
  // stop cancels the rest of the cycle.
  stage->StopGame();
  Seconds(2.0f);
  EXPECT_EQ(stage->FishFlockAt(2), nullptr);
  // A new cycle passes the held slots 0 and 1 at their turns and fills slot 2 at its own.
  stage->StartSpawnFish();
  // Held slots still use up their half seconds, so slot 2 comes at 1 + 2 x 0.5 = 2 seconds. If
  // they were skipped without waiting, it would fill at 1 second and fail the check at 1.96.
  Seconds(1.96f);
  EXPECT_EQ(stage->FishFlockAt(2), nullptr);
  Seconds(0.1f);
  EXPECT_NE(stage->FishFlockAt(2), nullptr);
}

}  // namespace

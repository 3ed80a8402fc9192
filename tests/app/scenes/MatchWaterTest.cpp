/*
 * Checks the sea of a first-stage match: the effects wired to the main camera, the water surfaces
 * and their waves, and what changes when the camera goes under or comes up. The fixture runs the
 * match for three frames with a log capture open, then hands the main camera to the tests. From
 * there a test reads the scene as built, or steps the engine and compares the state before and
 * after. Crossings are made in two ways: by calling the effect's methods directly, or by moving
 * the camera and letting a frame notice it.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/WaterContent.h"
#include "app/scenes/MatchScene.h"
#include "app/scenes/MatchTestSupport.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "support/SceneTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraFogSettings.h"
#include "game/camera/ScrollUV_Caustics.h"
#include "game/camera/SubmergedEffect.h"
#include "game/camera/Water.h"
#include "game/camera/WaterFog.h"
#include "game/camera/WaterParticles.h"
#include "game/flow/World.h"

namespace {

// The match on the game's first stage, with the sea's look as the content
// builds it.
class MatchWaterTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend::headless::HeadlessPlatform::Install();
    log = std::make_unique<engine::LogCapture>();
    matchtest::AddMatchDriver();
    // The driver has not had a frame yet when it is added; these steps let it set the match up
    // before the camera is looked up.
    for (int i = 0; i < 3; ++i) engine::Runtime::Step(0.02f);
    camera = engine::Camera::Main();
  }
  void TearDown() override {
    // Opened after the base set-up, so it is closed before the base tear-down.
    log.reset();
    EngineTest::TearDown();
  }

  std::unique_ptr<engine::LogCapture> log;
  engine::Camera* camera = nullptr;
};

TEST_F(MatchWaterTest, TheMatchCameraCarriesTheSeaEffects) {
  ASSERT_NE(camera, nullptr);
  engine::GameObject* lens = camera->GetGameObject();
  auto* fog = lens->GetComponent<WaterFog>();
  ASSERT_NE(fog, nullptr);
  EXPECT_TRUE(fog->supported);
  EXPECT_NE(fog->effectMaterial, nullptr);
  EXPECT_FALSE(lens->GetComponent<CameraFogSettings>()->enableFog);
  EXPECT_TRUE(engine::HasFlag(camera->GetDepthTextureMode(), engine::DepthTextureMode::Depth));
  auto* effect = lens->GetComponent<SubmergedEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->waterBody);
  EXPECT_TRUE(effect->waterBodyUnder);
  EXPECT_TRUE(effect->WaterParticles);
  EXPECT_TRUE(effect->jumpInAudio);
  EXPECT_TRUE(effect->jumpOutAudio);
  EXPECT_TRUE(effect->underwaterAudio);
  EXPECT_TRUE(effect->playerObject);
  // The level the effect compares against has to be the height at which the surface is really
  // placed.
  EXPECT_FLOAT_EQ(effect->waterLevel, effect->waterBody->GetTransform()->Position().y);
  // The capture has been open since before the match was built, so this covers messages from the
  // whole set-up.
  EXPECT_FALSE(log->Contains("is missing"));
}

TEST_F(MatchWaterTest, TheStageSurfaceWavesAndItsFloorCarriesCaustics) {
  const auto surfaces = engine::FindObjectsOfType<Water>();
  ASSERT_FALSE(surfaces.empty());
  for (Water* water : surfaces) {
    const auto& mesh = water->GetComponent<engine::MeshFilter>()->GetSharedMesh();
    EXPECT_EQ(mesh, water->waterMesh);
    // One vertex per triangle index means no two triangles share a vertex: a quad of two triangles
    // has 6 vertices here, not 4.
    EXPECT_EQ(mesh->VertexCount(), static_cast<int>(mesh->Triangles().size()));
  }
  EXPECT_FALSE(engine::FindObjectsOfType<ScrollUV_Caustics>().empty());
  EXPECT_EQ(engine::FindObjectsOfType<WaterParticles>().size(), 1u);
}

// The stage's sea is raised by its shader: its mesh stays as it was
// flattened, its box holds the swell, and its own material's clock moves
// from frame to frame.
TEST_F(MatchWaterTest, TheStageSeaMovesThroughItsMaterialNotItsMesh) {
  // The underside waits switched off while the camera is above the sea.
  const auto surfaces = engine::FindObjectsOfType<Water>();
  ASSERT_FALSE(surfaces.empty());
  // Values copied before the frame is stepped, since the mesh and the material may change in
  // place.
  struct Seen {
    std::uint64_t version;
    engine::Vector4 clock;
  };
  std::vector<Seen> before;
  for (Water* water : surfaces) {
    ASSERT_TRUE(water->WavesOnGpu()) << water->GetGameObject()->Name();
    const auto& mesh = water->waterMesh;
    // Extents are half sizes, so a wave height of 0.5 needs a box 1 high. The absolute value
    // allows for a negative height.
    EXPECT_NEAR(mesh->GetBounds().extents.y, std::fabs(water->waveHeight), 1e-6f);
    auto* renderer = water->GetComponent<engine::MeshRenderer>();
    before.push_back({mesh->Version(), renderer->GetSharedMaterial()->GetVector(Water::kWaveClockProperty)});
  }
  engine::Runtime::Step(0.02f);
  // Entry i of before belongs to surface i, as both follow the order of the one list found above.
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    Water* water = surfaces[i];
    // An unchanged version shows that the mesh was not rewritten during the frame.
    EXPECT_EQ(water->waterMesh->Version(), before[i].version);
    const engine::Vector4 clock =
        water->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->GetVector(Water::kWaveClockProperty);
    // Only x has to move with time; z carries the wave height to the shader and must equal the
    // component's own value.
    EXPECT_NE(clock.x, before[i].clock.x);
    EXPECT_EQ(clock.z, water->waveHeight);
  }
}

// Nothing in a match answers the water messages: a crossing is quiet.
TEST_F(MatchWaterTest, CrossingTheSurfaceSwapsTheLookAndLogsNothing) {
  auto* effect = camera->GetGameObject()->GetComponent<SubmergedEffect>();
  ASSERT_NE(effect, nullptr);
  // A fresh capture, so that messages from building the match cannot affect the checks on the
  // crossing.
  engine::LogCapture crossing;
  effect->EnterWater();
  EXPECT_FALSE(effect->waterBody->ActiveSelf());
  EXPECT_TRUE(effect->waterBodyUnder->ActiveSelf());
  EXPECT_TRUE(effect->WaterParticles->GetComponent<engine::ParticleSystem>()->IsPlaying());
  EXPECT_EQ(engine::RenderSettings::FogColor(), effect->underWaterColor);
  effect->LeaveWater();
  EXPECT_TRUE(effect->waterBody->ActiveSelf());
  EXPECT_EQ(engine::RenderSettings::FogColor(), effect->aboveWaterColor);
  EXPECT_FALSE(crossing.Contains("has no receiver"));
  EXPECT_FALSE(crossing.Contains("no clip"));
}

// The stage's sun is a lens flare the water switch shows only while the
// camera is above the surface.
TEST_F(MatchWaterTest, TheSunShowsOnlyAboveTheSurface) {
  auto* effect = camera->GetGameObject()->GetComponent<SubmergedEffect>();
  ASSERT_NE(effect, nullptr);
  engine::GameObject* sun = engine::GameObject::Find(WaterContent::kSunName);
  ASSERT_NE(sun, nullptr);
  auto* flare = sun->GetComponent<engine::LensFlare>();
  ASSERT_NE(flare, nullptr);
  engine::Transform* lens = camera->GetTransform();
  // Under, over, then under again, so the flare is seen switching both on and off. Each height is
  // relative to the water level: with a level of 5, the camera would stand at 2, 7 and 4.
  for (const float above : {-3.0f, 2.0f, -1.0f}) {
    const engine::Vector3 at = lens->Position();
    lens->SetPosition(engine::Vector3(at.x, effect->waterLevel + above, at.z));
    // The switch happens during a frame, not when the position is set, so one step has to pass
    // before the flare is read.
    engine::Runtime::Step(0.02f);
    EXPECT_EQ(flare->Enabled(), above > 0.0f) << above;
  }
}

}  // namespace

/*
 * Checks components that alter camera, fog or renderer settings, mostly by running one frame and
 * reading the result. Fog is a global setting that must differ from camera to camera, so it can
 * only be observed while a camera is being drawn; a callback given to
 * RenderModule::SetCameraRenderer samples it there. Depth modes are read back from the camera, and
 * materials from the renderer. The random pick is made predictable by scripting the integer that
 * will be drawn.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraFogSettings.h"
#include "game/camera/EnableCameraDepthInForward.h"
#include "game/camera/FixDepthForAndroid.h"
#include "game/camera/RandomMaterial.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::DepthTextureMode;
using engine::GameObject;
using engine::RenderSettings;

constexpr float kStep = 0.02f;

class CameraSettingsTest : public scenetest::EngineTest {};

// --- Per-camera fog -------------------------------------------------------------------

struct FogSwitchCase {
  const char* name;
  bool sceneFog;
  bool cameraFog;
};

class CameraFogSwitchTest : public CameraSettingsTest, public ::testing::WithParamInterface<FogSwitchCase> {};

// For the case with scene fog on and camera fog off, the samples must be off for the first camera
// and on for the second, and the global value must be on again after the frame. The case with both
// on shows that restoring means putting back the scene's value, not simply switching fog off.
TEST_P(CameraFogSwitchTest, HoldsForItsCameraAloneAndIsRestoredForTheNext) {
  const FogSwitchCase& c = GetParam();
  RenderSettings::SetFog(c.sceneFog);
  auto* first = GameObject::Create("Sea")->AddComponent<engine::Camera>();
  // The depths fix the drawing order, lower first. The camera with the fog component has to come
  // before the plain one, or the second sample would say nothing about the restoring.
  first->SetDepth(0.0f);
  first->GetGameObject()->AddComponent<CameraFogSettings>()->enableFog = c.cameraFog;
  auto* second = GameObject::Create("Overlay")->AddComponent<engine::Camera>();
  second->SetDepth(1.0f);
  std::vector<std::pair<engine::Camera*, bool>> seen;
  engine::RenderModule::SetCameraRenderer(
      [&](engine::Camera& camera) { seen.emplace_back(&camera, RenderSettings::Fog()); });
  engine::Runtime::Step(kStep);
  // Fatal, because the checks below index the first two entries.
  ASSERT_EQ(seen.size(), 2u) << c.name;
  // Comparing pairs checks the drawing order and the fog value together.
  EXPECT_EQ(seen[0], std::make_pair(first, c.cameraFog)) << c.name;
  EXPECT_EQ(seen[1], std::make_pair(second, c.sceneFog)) << c.name;
  EXPECT_EQ(RenderSettings::Fog(), c.sceneFog) << c.name;
  // The callback refers to the local vector, so it must not stay installed for frames run after
  // this test.
  engine::RenderModule::SetCameraRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraFogSwitchTest,
                         ::testing::Values(FogSwitchCase{"OffForOneCamera", true, false},
                                           FogSwitchCase{"OnForOneCamera", false, true},
                                           FogSwitchCase{"OnForBoth", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraSettingsTest, ADisabledFogSwitchLeavesTheSceneFogAlone) {
  RenderSettings::SetFog(true);
  auto* camera = GameObject::Create("Sea")->AddComponent<engine::Camera>();
  auto* settings = camera->GetGameObject()->AddComponent<CameraFogSettings>();
  // The opposite of the scene's value, so a component that still acted while disabled would be
  // seen in the sample.
  settings->enableFog = false;
  settings->SetEnabled(false);
  // Starts as the failing value, so the test also fails if no camera is drawn.
  bool fogWhileDrawn = false;
  engine::RenderModule::SetCameraRenderer([&](engine::Camera&) { fogWhileDrawn = RenderSettings::Fog(); });
  engine::Runtime::Step(kStep);
  EXPECT_TRUE(fogWhileDrawn);
  engine::RenderModule::SetCameraRenderer(nullptr);
}

// --- Depth requests -------------------------------------------------------------------

struct DepthCase {
  const char* name;
  DepthTextureMode before;
  DepthTextureMode forwardAfter;
  DepthTextureMode androidAfter;
};

class CameraDepthTest : public CameraSettingsTest, public ::testing::WithParamInterface<DepthCase> {};

// The two components treat an existing request differently. Depth is added to None by both, but a
// camera that already asks for DepthNormals is left as it is by the forward one, while the Android
// one adds the Depth flag beside it.
TEST_P(CameraDepthTest, AddsDepthAndKeepsWhatWasAsked) {
  const DepthCase& c = GetParam();
  auto* forwardCamera = GameObject::Create("Forward")->AddComponent<engine::Camera>();
  forwardCamera->SetDepthTextureMode(c.before);
  forwardCamera->GetGameObject()->AddComponent<EnableCameraDepthInForward>();
  auto* androidCamera = GameObject::Create("Android")->AddComponent<engine::Camera>();
  // Must come before the fix is added: the fix acts at once, and a mode set later would overwrite
  // its result.
  androidCamera->SetDepthTextureMode(c.before);
  androidCamera->GetGameObject()->AddComponent<FixDepthForAndroid>();
  // The fix acts as its object is made, before any frame.
  EXPECT_EQ(androidCamera->GetDepthTextureMode(), c.androidAfter) << c.name;
  engine::Runtime::Step(kStep);
  EXPECT_EQ(forwardCamera->GetDepthTextureMode(), c.forwardAfter) << c.name;
  EXPECT_EQ(androidCamera->GetDepthTextureMode(), c.androidAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraDepthTest,
    ::testing::Values(DepthCase{"None", DepthTextureMode::None, DepthTextureMode::Depth, DepthTextureMode::Depth},
                      DepthCase{"DepthNormals", DepthTextureMode::DepthNormals, DepthTextureMode::DepthNormals,
                                DepthTextureMode::DepthNormals | DepthTextureMode::Depth},
                      DepthCase{"Both", DepthTextureMode::DepthNormals | DepthTextureMode::Depth,
                                DepthTextureMode::DepthNormals | DepthTextureMode::Depth,
                                DepthTextureMode::DepthNormals | DepthTextureMode::Depth}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Random material ------------------------------------------------------------------

struct PickCase {
  int count;
  // Serves both as the integer fed to Random and as the expected index, so it must lie between 0
  // and count - 1.
  int scripted;
};

class RandomMaterialTest : public CameraSettingsTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(RandomMaterialTest, GivesTheRendererTheDrawnEntry) {
  const PickCase& c = GetParam();
  std::vector<std::shared_ptr<engine::Material>> list;
  for (int i = 0; i < c.count; ++i) list.push_back(engine::Material::Create("Unlit/Color"));
  GameObject* object = GameObject::Create("Rock");
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  auto* random = object->AddComponent<RandomMaterial>();
  random->targetRenderer = renderer;
  random->materials = list;
  // Queued before the step because the pick is made during it. With three entries and a scripted
  // 2, the renderer must hold the last one.
  engine::Random::ScriptInts({c.scripted});
  engine::Runtime::Step(kStep);
  // Compares pointers, so it tells entries apart even though they are all made from the same
  // shader name.
  EXPECT_EQ(renderer->GetSharedMaterial(), list[static_cast<std::size_t>(c.scripted)]);
}

INSTANTIATE_TEST_SUITE_P(Cameras, RandomMaterialTest,
                         ::testing::Values(PickCase{1, 0}, PickCase{3, 0}, PickCase{3, 2}, PickCase{4, 1}));

// Nothing is scripted here and ChangeMaterial is called directly, without a frame. The draw is
// left to chance, so it is repeated on five objects; index 0 is the only valid result each time.
TEST_F(CameraSettingsTest, RandomMaterialWithOneEntryAlwaysPicksIt) {
  auto only = engine::Material::Create("Unlit/Color");
  for (int i = 0; i < 5; ++i) {
    GameObject* object = GameObject::Create("Rock");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* random = object->AddComponent<RandomMaterial>();
    random->targetRenderer = renderer;
    random->materials = {only};
    random->ChangeMaterial();
    EXPECT_EQ(renderer->GetSharedMaterial(), only);
  }
}

TEST_F(CameraSettingsTest, RandomMaterialWithAnEmptyListOrNoRendererChangesNothing) {
  auto kept = engine::Material::Create("Unlit/Color");
  GameObject* object = GameObject::Create("Rock");
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(kept);
  // Two components share the object, each lacking one half: this one has a renderer but no
  // materials, the next has a material but no renderer. The second must not fall back on the
  // renderer beside it, or the kept material would be replaced.
  object->AddComponent<RandomMaterial>()->targetRenderer = renderer;
  object->AddComponent<RandomMaterial>()->materials = {engine::Material::Create("Unlit/Color")};
  engine::Runtime::Step(kStep);
  EXPECT_EQ(renderer->GetSharedMaterial(), kept);
}

}  // namespace

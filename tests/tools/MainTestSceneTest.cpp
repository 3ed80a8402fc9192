/*
 * Builds a scene with buttons wired through MainTestScene to two game objects, a light and a
 * camera, then presses the buttons and reads the state of the targets. The fixture makes the
 * targets and buttons first, because the lists given to the driver hold pointers to them. The sky
 * tests reuse the same scene with a table of camera clear modes.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Light.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneTestSupport.h"
#include "tools/MainTestScene.h"

namespace {

using engine::GameObject;

class MainTestSceneTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    stage = GameObject::Create("Stage");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // Its own active flag is separate from its parent's: ActiveSelf can be true here while the
    // object still does not count as active in the scene.
    nested = GameObject::Create("Nested", hidden->GetTransform());
    light = GameObject::Create("Light")->AddComponent<engine::Light>();
    stageButton = MakeButton("StageButton");
    nestedButton = MakeButton("NestedButton");
    lightButton = MakeButton("LightButton");
    skyButton = MakeButton("SkyButton");
    GameObject* driver = GameObject::Create("Test");
    // The driver stays inactive until its lists, button and camera are filled in, so MainTestScene
    // does not become active with empty fields.
    driver->SetActive(false);
    auto* scene = driver->AddComponent<MainTestScene>();
    scene->testSets = {{stageButton, stage}, {nestedButton, nested}};
    scene->testMonoSets = {{lightButton, light}};
    scene->skyboxButton = skyButton;
    scene->mainCamera = camera;
    driver->SetActive(true);
  }

  static engine::Button* MakeButton(const char* name) {
    return GameObject::Create<engine::RectTransform>(name)->AddComponent<engine::Button>();
  }

  engine::Camera* camera = nullptr;
  GameObject* stage = nullptr;
  GameObject* nested = nullptr;
  engine::Light* light = nullptr;
  engine::Button* stageButton = nullptr;
  engine::Button* nestedButton = nullptr;
  engine::Button* lightButton = nullptr;
  engine::Button* skyButton = nullptr;
};

// Two presses are needed to tell a toggle from a button that only hides.
TEST_F(MainTestSceneTest, AButtonShowsAndHidesItsObject) {
  stageButton->Press();
  EXPECT_FALSE(stage->ActiveSelf());
  stageButton->Press();
  EXPECT_TRUE(stage->ActiveSelf());
}

// Under an inactive parent the target never counts as active, so its
// button only ever activates it.
TEST_F(MainTestSceneTest, ATargetUnderAnInactiveParentOnlyActivates) {
  // Starts with the object's own flag off, so the first press has a visible effect. The second
  // press is the real check: a toggle based on ActiveSelf would turn the object off again.
  nested->SetActive(false);
  nestedButton->Press();
  EXPECT_TRUE(nested->ActiveSelf());
  nestedButton->Press();
  EXPECT_TRUE(nested->ActiveSelf());
}

TEST_F(MainTestSceneTest, AButtonSwitchesItsComponent) {
  lightButton->Press();
  EXPECT_FALSE(light->Enabled());
  lightButton->Press();
  EXPECT_TRUE(light->Enabled());
}

struct ClearCase {
  engine::CameraClearFlags before;
  engine::CameraClearFlags after;
};

// Inherits the whole fixture, so each clear mode runs on a newly built scene and camera.
class MainTestSceneSkyTest : public MainTestSceneTest, public ::testing::WithParamInterface<ClearCase> {};

// The sky box gives way to a solid colour; every other clear mode to the sky box.
TEST_P(MainTestSceneSkyTest, SwitchesTheCameraBackground) {
  // Set after the driver has become active, so the button must go by the camera's mode at the time
  // of the press, not one remembered from the start.
  camera->SetClearFlags(GetParam().before);
  skyButton->Press();
  EXPECT_EQ(camera->ClearFlags(), GetParam().after);
}

using engine::CameraClearFlags;
// The switch is not a round trip for each mode: Depth and Nothing become Skybox, from which a
// further press would lead to SolidColor.
INSTANTIATE_TEST_SUITE_P(Modes, MainTestSceneSkyTest,
                         ::testing::Values(ClearCase{CameraClearFlags::Skybox, CameraClearFlags::SolidColor},
                                           ClearCase{CameraClearFlags::SolidColor, CameraClearFlags::Skybox},
                                           ClearCase{CameraClearFlags::Depth, CameraClearFlags::Skybox},
                                           ClearCase{CameraClearFlags::Nothing, CameraClearFlags::Skybox}));

TEST_F(MainTestSceneTest, ADestroyedTargetIsLeftAlone) {
  // Destroys the object at once, so it is already gone when the button is pressed. No state is
  // left to compare, and the test passes if the press returns normally.
  engine::DestroyImmediate(stage);
  stageButton->Press();
  SUCCEED();
}

}  // namespace

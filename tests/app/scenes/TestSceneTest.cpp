/*
 * Checks the test scene's three switches, for the stage, the sun and the sky, in two ways. The
 * first fixture loads the scene itself and taps the buttons through scripted pointer input, then
 * compares the objects with the summary values they report. The second test runs the whole program
 * headless from command-line arguments and looks for the starting state in its output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "app/scenes/TestScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "backend/headless/ScriptedInputSource.h"
#include "support/SceneTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Light.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The test scene loaded headless, its buttons tapped through the pointer.
class TestSceneTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend::headless::HeadlessPlatform::Install();
    input = std::make_shared<backend::headless::ScriptedInputSource>();
    engine::Input::SetSource(input);
    TestScene::Register();
    // The scene must be registered before it can be loaded by name; if loading fails, the test
    // body is not run.
    ASSERT_TRUE(engine::SceneManager::LoadScene(TestScene::kName));
    // Gives the new scene two frames before a test looks for its objects or taps a button.
    Frames(2);
  }
  void TearDown() override {
    engine::Input::SetSource(nullptr);
    EngineTest::TearDown();
  }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(kFrame);
  }

  // Finds the button by name and clicks at its own position, so the tests hold no pixel
  // coordinates. A missing button fails the test but returns only from this method; the caller
  // goes on.
  void Tap(const char* buttonName) {
    engine::GameObject* button = engine::GameObject::Find(buttonName);
    ASSERT_NE(button, nullptr) << buttonName;
    const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(nullptr, button->GetTransform()->Position());
    input->MovePointer(engine::Vector2(at.x, at.y));
    input->PressMouseButton(0);
    // The button is held for one frame, so that press and release are not merged into the same
    // one. The two frames after the release let the click take effect before the caller checks it.
    Frames(1);
    input->ReleaseMouseButton(0);
    Frames(2);
  }

  std::shared_ptr<backend::headless::ScriptedInputSource> input;
};

TEST_F(TestSceneTest, TheButtonsSwitchTheStageTheSunAndTheSky) {
  engine::GameObject* stage = engine::GameObject::Find("Stage");
  ASSERT_NE(stage, nullptr);
  auto* sun = engine::GameObject::Find("Sun")->GetComponent<engine::Light>();
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  // The starting state: each first tap below must turn its switch off, so all of them have to
  // begin on.
  EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::Skybox);
  EXPECT_EQ(engine::Summary::Get("stage_active"), "1");

  Tap(TestScene::kStageButton);
  EXPECT_FALSE(stage->ActiveSelf());
  EXPECT_EQ(engine::Summary::Get("stage_active"), "0");
  Tap(TestScene::kSunButton);
  EXPECT_FALSE(sun->Enabled());
  Tap(TestScene::kSkyButton);
  EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(engine::Summary::Get("clear"), "solid");

  // A second tap on each button must bring back the starting state, which shows that the buttons
  // toggle and do not merely switch off.
  Tap(TestScene::kStageButton);
  Tap(TestScene::kSunButton);
  Tap(TestScene::kSkyButton);
  EXPECT_TRUE(stage->ActiveSelf());
  EXPECT_TRUE(sun->Enabled());
  EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::Skybox);
}

using TestSceneRunTest = scenetest::EngineTest;

// Uses the plain engine fixture, since the program is asked for headless mode and the scene
// through its arguments.
TEST_F(TestSceneRunTest, RunsHeadlessAndReportsItsSwitches) {
  const std::vector<std::string_view> arguments = {"--headless", "--scene", "testscene", "--seconds", "1",
                                                   "--prefs", ":memory:"};
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(Program::Run(arguments, out, err), 0) << err.str();
  // The three values are matched as one piece of text, so their order and spacing count too. With
  // no taps, all switches are still on.
  EXPECT_NE(out.str().find("stage_active=1 sun_enabled=1 clear=skybox"), std::string::npos) << out.str();
}

}  // namespace

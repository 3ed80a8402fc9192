#include <gtest/gtest.h>

#include <memory>

#include "app/content/DevToolsContent.h"
#include "app/scenes/GameScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "data/PlayerPrefsManager.h"
#include "support/SceneTestSupport.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tools/FpsDisplay.h"
#include "tools/TestModule.h"

namespace {

class DevToolsContentTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend::headless::HeadlessPlatform::Install();
    PlayerPrefsManager::ResetEditableValues();
    DevToolsContent::Build();
    engine::Runtime::Step(1.0f / 60.0f);
  }
};

// The panel starts folded away; the Tune button opens it on the saved values
// with its note on how long edits last, and closes it again.
TEST_F(DevToolsContentTest, TheTuneButtonOpensThePanelOnTheSavedValues) {
  engine::GameObject* canvas = engine::GameObject::Find(DevToolsContent::kCanvasName);
  ASSERT_NE(canvas, nullptr);
  engine::Transform* folded = canvas->GetTransform()->Find(DevToolsContent::kPanelName);
  ASSERT_NE(folded, nullptr);
  engine::GameObject* panel = folded->GetGameObject();
  EXPECT_FALSE(panel->ActiveSelf());
  auto* toggle = engine::GameObject::Find(DevToolsContent::kToggleName)->GetComponent<engine::Button>();
  toggle->Press();
  ASSERT_TRUE(panel->ActiveSelf());
  engine::Runtime::Step(1.0f / 60.0f);
  auto* module = panel->GetComponent<TestModule>();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->InitSpeedField->GetText(), "4.5");
  EXPECT_EQ(module->ExpIncreaseValueField->GetText(), "20");
  EXPECT_EQ(module->InitSpeedField->TextComponent()->GetText(), "4.5");
  EXPECT_EQ(panel->GetTransform()->Find("Note")->GetComponentInChildren<engine::Text>()->GetText(),
            DevToolsContent::kNote);
  toggle->Press();
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(DevToolsContentTest, TheFrameRateShowsOverTheGame) {
  EXPECT_NE(engine::FindObjectOfType<FpsDisplay>(), nullptr);
  EXPECT_EQ(engine::ImmediateGui::LabelCount(), 1);
}

// Only development builds put the tools over the game; a release build has
// neither the panel (with its game reset and gold gift) nor the frame rate.
using DevToolsInTheGameSceneTest = scenetest::EngineTest;

TEST_F(DevToolsInTheGameSceneTest, OnlyDevelopmentBuildsHaveThem) {
  backend::headless::HeadlessPlatform::Install();
  GameScene::Register();
  ASSERT_TRUE(engine::SceneManager::LoadScene(GameScene::kName));
  engine::Runtime::Step(1.0f / 60.0f);
  const bool present = engine::GameObject::Find(DevToolsContent::kCanvasName) != nullptr;
  EXPECT_EQ(present, SEAFEAST_DEV_TOOLS != 0);
  EXPECT_EQ(engine::FindObjectOfType<FpsDisplay>() != nullptr, SEAFEAST_DEV_TOOLS != 0);
}

}  // namespace

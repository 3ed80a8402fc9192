/*
 * Shared fixture for tests of the menu development scenes. It resets the engine, installs a 540 x
 * 960 headless platform with scripted input and registers the scenes, but loads none: a test loads
 * its own before using Ui or View.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/scenes/GameScene.h"
#include "app/scenes/MenuPreviewScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "backend/headless/ScriptedInputSource.h"
#include "engine/core/StaticResets.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/scenes/OrthoView.h"
#include "ui/menus/MainUI.h"

namespace menupreviewtest {

inline constexpr float kFrame = 1.0f / 60.0f;

// The development scenes as the program loads them, on a phone-sized
// headless screen, with a pointer the test moves.
class MenuPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticResets::ResetAll();
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    input = std::make_shared<backend::headless::ScriptedInputSource>();
    engine::Input::SetSource(input);
    GameScene::Register();
    MenuPreviewScene::Register();
  }
  void TearDown() override {
    // Detaches the scripted source from the engine before the reset, as the fixture still holds
    // it.
    engine::Input::SetSource(nullptr);
    engine::StaticResets::ResetAll();
  }

  // Steps whole frames, rounded to the nearest: 2.6 s gives 156. Adding 0.5 keeps a quotient such
  // as 155.99 from being cut to 155.
  static void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  // The object must exist, since the result of Find is used without a check.
  static MainUI* Ui() { return engine::GameObject::Find("MainUI")->GetComponent<MainUI>(); }
  static OrthoView* View() { return engine::GameObject::Find("OrthoView")->GetComponent<OrthoView>(); }

  backend::headless::HeadlessPlatform platform;
  std::shared_ptr<backend::headless::ScriptedInputSource> input;
};

}  // namespace menupreviewtest

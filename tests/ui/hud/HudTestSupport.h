#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "app/content/HudContent.h"
#include "backend/headless/HeadlessPlatform.h"
#include "backend/headless/ScriptedInputSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "common/ObjectManager.h"
#include "support/SceneTestSupport.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/WorldUI.h"
#include "ui/menus/CommonUI.h"
#include "data/CanvasSpace.h"

namespace hudtest {

// Exact in binary, so that game time adds up without rounding.
inline constexpr float kFrame = 1.0f / 64.0f;

// A clean engine on the headless 540 x 960 display with the game's layers,
// an object manager and a main camera 10 units in front of the play plane:
// what every in-game UI test builds its screens on.
class UiTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetQuiet(true);
    platform = backend::headless::HeadlessPlatform::Install();
    engine::PlayerPrefs::ResetForTests();
    GameLayers::Setup();
    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    engine::GameObject* lens = engine::GameObject::Create("Camera");
    lens->SetTag("MainCamera");
    lens->GetTransform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    camera = lens->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
    engine::Log::SetQuiet(false);
  }

  static void Step(int frames = 1, float delta = kFrame) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }
  static void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // A bare actor on an active object: enough for the HUD and the results,
  // which read its identity, level and place.
  static Player* MakePlayer(const std::string& name, int level, int index = 1, bool local = false,
                            bool alive = true) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* player = object->AddComponent<Player>();
    player->Name = name;
    player->CountryName = "Japan";
    player->Level = level;
    player->PlayerIndex = index;
    player->IsLocal = local;
    player->IsAlive = alive;
    return player;
  }

  static std::string TextOf(const engine::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }

  backend::headless::HeadlessPlatform platform;
  engine::Camera* camera = nullptr;
};

// The game's HUD built and laid out over a UiTest, and a scripted pointer.
class HudTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    hud = HudContent::Build();
    input = std::make_shared<backend::headless::ScriptedInputSource>();
    engine::Input::SetSource(input);
    Step();
  }
  void TearDown() override {
    engine::Input::SetSource(nullptr);
    UiTest::TearDown();
  }

  // Screen pixels of a canvas position.
  static engine::Vector2 ScreenOf(engine::Vector2 canvasPos) {
    const engine::Vector3 screen = CommonUI::GetScreenPosByCanvasPos(canvasPos);
    return engine::Vector2(screen.x, screen.y);
  }

  static bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }
  template <class C>
  static bool Shown(const C* component) {
    return component != nullptr && component->GetGameObject()->ActiveSelf();
  }
  template <class C>
  static bool Shown(const engine::Ref<C>& reference) {
    return Shown(reference.Get());
  }

  std::shared_ptr<backend::headless::ScriptedInputSource> input;
  HudContent::Hud hud;
};

}  // namespace hudtest

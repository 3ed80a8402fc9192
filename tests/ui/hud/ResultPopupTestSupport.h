#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "app/content/PlayScreenContent.h"
#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "support/FakeAdManager.h"
#include "support/SceneTestSupport.h"
#include "ui/hud/IngameUI.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/WorldUI.h"

namespace popuptest {

// Exact in binary, so that game time adds up without rounding.
inline constexpr float kFrame = 1.0f / 64.0f;

// A clean engine on the headless display with the game's in-game UI (the
// HUD and, over it, the play screen with its five result popups) built from
// the shipped layouts, and an advert front end the test plays by hand.
class ResultPopupTest : public scenetest::EngineTest {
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
    lens->AddComponent<engine::Camera>();
    ads = engine::GameObject::Create("Ads")->AddComponent<adtest::FakeAdManager>();
    ingame = PlayScreenContent::BuildIngameUI();
    ingame->GetGameObject()->SetActive(true);
    screen = ingame->PlayScreen();
    local = MakePlayer("Me", 5, 0, true);
    screen->Init(local, {});
    Step();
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

  // The advert is ready now; watching it to the end pays on a later frame.
  void WatchAdToTheEnd() {
    ads->EarnReward();
    ads->CloseRewarded();
    Step();
  }
  void CloseAdUnrewarded() {
    ads->CloseRewarded();
    Step();
  }

  static void Click(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
  }

  static std::string TextOf(const engine::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }
  static bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
  template <class C>
  static bool Shown(const C* component) {
    return component != nullptr && component->GetGameObject()->ActiveInHierarchy();
  }
  template <class C>
  static bool Shown(const engine::Ref<C>& reference) {
    return Shown(reference.Get());
  }

  backend::headless::HeadlessPlatform platform;
  adtest::FakeAdManager* ads = nullptr;
  IngameUI* ingame = nullptr;
  PlayScreen* screen = nullptr;
  Player* local = nullptr;
};

}  // namespace popuptest

#pragma once

#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/PlayScreenContent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "support/FakeAdManager.h"
#include "ui/hud/HudTestSupport.h"
#include "ui/hud/IngameUI.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/WorldUI.h"

namespace popuptest {

using hudtest::kFrame;

// The game's in-game UI (the HUD and, over it, the play screen with its
// five result popups) built from the shipped layouts over a UiTest, and an
// advert front end the test plays by hand.
class ResultPopupTest : public hudtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ads = engine::GameObject::Create("Ads")->AddComponent<adtest::FakeAdManager>();
    ingame = PlayScreenContent::BuildIngameUI();
    ingame->GetGameObject()->SetActive(true);
    screen = ingame->PlayScreen();
    local = MakePlayer("Me", 5, 0, true);
    screen->Init(local, {});
    Step();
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

  static bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
  template <class C>
  static bool Shown(const C* component) {
    return component != nullptr && component->GetGameObject()->ActiveInHierarchy();
  }
  template <class C>
  static bool Shown(const engine::Ref<C>& reference) {
    return Shown(reference.Get());
  }

  adtest::FakeAdManager* ads = nullptr;
  IngameUI* ingame = nullptr;
  PlayScreen* screen = nullptr;
  Player* local = nullptr;
};

}  // namespace popuptest

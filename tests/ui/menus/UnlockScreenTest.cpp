/*
 * Checks the screen that presents newly unlocked characters one at a time. Tests store characters
 * as New, call Show, and collect through the button, the back key or Collect, each of which saves
 * the current id as Unlock and moves to the next. When none is left the screen deactivates its
 * root. The blinking picture is tested by stepping frames of a fixed 0.05 s.
 */
#include "ui/menus/UnlockScreen.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/resources/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;

// The screen with its picture, its collect button and two blink pictures,
// over a game of sixteen creatures.
class UnlockScreenTest : public savedstate::SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    SetCharacterCount(16);
    root = GameObject::Create<engine::RectTransform>("UnlockScreen");
    image = GameObject::Create<engine::RectTransform>("CharacterImage", root->GetTransform())->AddComponent<engine::Image>();
    collect =
        GameObject::Create<engine::RectTransform>("CollectButton", root->GetTransform())->AddComponent<engine::Button>();
    screen = root->AddComponent<UnlockScreen>();
    screen->firstPicture = first;
    screen->secondPicture = second;
    // Starts hidden, so a root found active later was activated by Show.
    root->SetActive(false);
  }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(0.05f);
  }

  std::shared_ptr<engine::Sprite> first = std::make_shared<engine::Sprite>("First", nullptr, engine::Sprite::Rect{});
  std::shared_ptr<engine::Sprite> second = std::make_shared<engine::Sprite>("Second", nullptr, engine::Sprite::Rect{});
  GameObject* root = nullptr;
  engine::Image* image = nullptr;
  engine::Button* collect = nullptr;
  UnlockScreen* screen = nullptr;
};

TEST_F(UnlockScreenTest, PresentsEachNewCharacterInIdOrderThenHides) {
  // Saved as 7 then 3, so presenting 3 first shows that the order follows the id, not the time of
  // saving.
  PlayerPrefsManager::SetCharacterState(7, ItemState::New);
  PlayerPrefsManager::SetCharacterState(3, ItemState::New);
  screen->Show();
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(screen->CurrentId(), 3);
  collect->onClick.Invoke();
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(3), ItemState::Unlock);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(screen->CurrentId(), 7);
  // The back key collects like the button.
  screen->OnClickBackButton();
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(7), ItemState::Unlock);
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(UnlockScreenTest, WithNothingNewItHidesAtOnce) {
  // Switched on first; the fixture leaves the root off, and the check would otherwise pass without
  // Show doing anything.
  root->SetActive(true);
  screen->Show();
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(UnlockScreenTest, EveryCreatureOfTheGameCountsAndEachIsListedOnce) {
  PlayerPrefsManager::SetCharacterState(14, ItemState::New);
  PlayerPrefsManager::SetCharacterState(12, ItemState::New);
  screen->Show();
  // A second Show must rebuild the list, not append to it. The id on display is no longer pending,
  // so 12 is current and only 14 waits.
  screen->Show();
  EXPECT_EQ(screen->CurrentId(), 12);
  EXPECT_EQ(screen->PendingIds(), std::vector<int>{14});
  screen->Collect();
  EXPECT_EQ(screen->CurrentId(), 14);
  screen->Collect();
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(14), ItemState::Unlock);
}

TEST_F(UnlockScreenTest, ThePicturesAlternateEveryBlinkInRealTimeEvenWhenTheGameIsStopped) {
  PlayerPrefsManager::SetCharacterState(2, ItemState::New);
  engine::TimeScaleRequest pause;
  // Game time stands still at scale 0, so a timer on scaled time would never change the picture.
  // The checks below expect one change between 0.25 s and 0.45 s and a second by 0.75 s.
  pause.Set(0.0f);
  screen->Show();
  EXPECT_EQ(image->GetSprite(), first);
  Frames(5);  // 0.25 s
  EXPECT_EQ(image->GetSprite(), first);
  Frames(4);  // 0.45 s
  EXPECT_EQ(image->GetSprite(), second);
  Frames(6);  // 0.75 s
  EXPECT_EQ(image->GetSprite(), first);
}

}  // namespace

/*
 * Plays through the round of a gift box screen: three keys are spent, refilled by a one-more
 * offer, and the screen closes with a flag. The fixture builds the object tree by hand and drives
 * the screen through Show, DecreaseKey, button clicks and engine steps. Results come back through
 * the close callback's flag, the refill count and the colors of the key icons. The saved key count
 * has to be set before Show, which uses it up.
 */
#include "ui/menus/GiftBoxScreen.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/FakeAdManager.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

constexpr float kFrame = 0.1f;

// The screen with its three key icons and its bottom bar, opened with three
// collected keys; the close callback records the flag it gets.
class GiftBoxScreenTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* root = GameObject::Create<engine::RectTransform>("GiftBoxScreen");
    // The root stays inactive while the tree is built, so the children and the FillKeysAction
    // handler are in place before the activation at the end of SetUp.
    root->SetActive(false);
    GameObject* keys = GameObject::Create<engine::RectTransform>("Keys", root->GetTransform());
    for (int i = 1; i <= 3; ++i) {
      GameObject::Create<engine::RectTransform>("Key" + std::to_string(i), keys->GetTransform())
          ->AddComponent<engine::Image>();
    }
    GameObject* bottom = GameObject::Create<engine::RectTransform>("Bottom", root->GetTransform());
    next = GameObject::Create<engine::RectTransform>("NextButton", bottom->GetTransform())->AddComponent<engine::Button>();
    oneMore =
        GameObject::Create<engine::RectTransform>("OneMoreButton", bottom->GetTransform())->AddComponent<engine::Button>();
    screen = root->AddComponent<GiftBoxScreen>();
    screen->FillKeysAction.Add([this] { ++refills; });
    // One switch on and off gives the screen an activation with its whole tree present, then
    // leaves it hidden, so that Show is what opens it in a test.
    root->SetActive(true);
    root->SetActive(false);
    PlayerPrefsManager::SetKeyNum(3);
  }

  void Open(bool adWatched = false) {
    screen->Show([this](bool flag) { closedWith = flag; }, adWatched);
  }
  // Takes the keys one by one, so the call that uses the last one also sets off whatever the
  // screen does when no key is left.
  void Spend(int keys) {
    for (int i = 0; i < keys; ++i) screen->DecreaseKey();
  }
  // Counts the icons whose color equals activateKeyColor exactly; an icon in another color counts
  // as dark.
  int LitKeys() const {
    int lit = 0;
    for (int i = 0; i < 3; ++i) lit += screen->KeyImage(i)->GetColor() == screen->activateKeyColor ? 1 : 0;
    return lit;
  }
  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
  }

  GiftBoxScreen* screen = nullptr;
  engine::Button* next = nullptr;
  engine::Button* oneMore = nullptr;
  // Stays empty until the close callback runs, which keeps "not closed" apart from "closed with
  // false".
  std::optional<bool> closedWith;
  int refills = 0;
};

TEST_F(GiftBoxScreenTest, OpeningSpendsTheSavedKeysAndShowsThreeLitKeysWithoutTheBar) {
  Open();
  EXPECT_EQ(PlayerPrefsManager::KeyNum(), 0);
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(screen->Bottom()->ActiveSelf());
  EXPECT_EQ(screen->KeyCount(), 3);
  EXPECT_EQ(LitKeys(), 3);
}

TEST_F(GiftBoxScreenTest, TheKeysGoDarkFromTheRightAndTheBarShowsWhenTheyAreUsed) {
  Open();
  for (int used = 1; used <= 3; ++used) {
    screen->DecreaseKey();
    EXPECT_EQ(LitKeys(), 3 - used);
    for (int i = 0; i < 3; ++i) {
      // With used = 1, icons 0 and 1 are still lit and icon 2 is dark; with used = 2 only icon 0
      // is lit.
      EXPECT_EQ(screen->KeyImage(i)->GetColor() == screen->activateKeyColor, i < 3 - used) << used << " " << i;
    }
    EXPECT_EQ(screen->Bottom()->ActiveSelf(), used == 3);
  }
}


class GiftBoxScreenCloseTest : public GiftBoxScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GiftBoxScreenCloseTest, NextClosesWithTheFlagGivenToShow) {
  Open(GetParam());
  Spend(3);
  next->onClick.Invoke();
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(closedWith.has_value());
  EXPECT_EQ(*closedWith, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Flags, GiftBoxScreenCloseTest, ::testing::Bool());

TEST_F(GiftBoxScreenTest, WithNoAdvertReadyOneMoreRefillsAtOnceAndMarksTheAdvertUsed) {
  Open();
  Spend(3);
  // This test makes no ad manager, so the refill has to happen inside the click itself: no frame
  // is stepped before the checks.
  oneMore->onClick.Invoke();
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(screen->KeyCount(), 3);
  EXPECT_EQ(LitKeys(), 3);
  EXPECT_FALSE(screen->Bottom()->ActiveSelf());
  Spend(3);
  next->onClick.Invoke();
  // Open passed false, so the true flag can only come from the one-more offer taken in between.
  EXPECT_EQ(closedWith, std::optional<bool>(true));
}

TEST_F(GiftBoxScreenTest, OneMoreRefillsWhenTheAdvertClosesEvenWithoutAReward) {
  auto* ads = GameObject::Create("AdManager")->AddComponent<adtest::FakeAdManager>();
  ads->SetRewardedReady(true);
  Open();
  Spend(3);
  oneMore->onClick.Invoke();
  EXPECT_EQ(ads->RewardedShows(), 1);
  Step(2);
  EXPECT_EQ(refills, 0) << "not while the advert plays";
  // EarnReward is not called before this, so closing the advert is by itself enough for the
  // refill.
  ads->CloseRewarded();
  Step(2);
  EXPECT_EQ(refills, 1);
  EXPECT_TRUE(screen->AdWatched());
  EXPECT_EQ(screen->KeyCount(), 3);
}

TEST_F(GiftBoxScreenTest, AfterTheNinthBoxItClosesByItself4Point5SecondsLater) {
  Open();
  // Three rounds of three keys make nine boxes. The offer is taken after rounds 0 and 1 and left
  // alone after round 2, where the timed close begins.
  for (int round = 0; round < 3; ++round) {
    Spend(3);
    if (round < 2) oneMore->onClick.Invoke();
  }
  EXPECT_EQ(screen->OpenedCount(), 9);
  EXPECT_FALSE(screen->Bottom()->ActiveSelf()) << "no bar after the ninth box";
  // 44 frames of 0.1 s make 4.4 s, just short of the 4.5 s wait, and the next two reach 4.6 s.
  // Staying a frame away on both sides keeps float rounding from deciding the result.
  Step(44);
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(closedWith.has_value());
  Step(2);
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  EXPECT_EQ(closedWith, std::optional<bool>(true)) << "two one-more offers were used";
}

TEST_F(GiftBoxScreenTest, TheBackKeyLeavesTheGameOpen) {
  Open();
  screen->OnClickBackButton();
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(closedWith.has_value());
}

}  // namespace

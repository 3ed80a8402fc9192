/*
 * Checks the two popups that offer a new character and announce a new world, above all that each
 * close action runs once. The character popup links a rewarded advert to the saved unlock state,
 * and the world popup closes a short time after its button is pressed. Clicks, the advert and the
 * result screen come from the shared fixture.
 */
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/SpriteAtlasManager.h"
#include "ui/hud/NewSharkPopup.h"
#include "ui/hud/NewWorldPopup.h"
#include "ui/hud/ResultPopupTestSupport.h"

namespace {

class NewSharkPopupTest : public popuptest::ResultPopupTest {
 protected:
  // The effect listener has to be added before Show, since opening the popup raises it. The tests
  // therefore start with the offer for character 4 already open.
  void SetUp() override {
    ResultPopupTest::SetUp();
    popup = screen->NewSharkPopup;
    popup->ShowNewSharkEffectAction.Add([this] { ++effects; });
    popup->Show(4, [this] { ++closes; });
  }
  NewSharkPopup* popup = nullptr;
  int effects = 0;
  int closes = 0;
};

TEST_F(NewSharkPopupTest, OpeningLightsTheModel) {
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(effects, 1);
}

// Clicking alone changes nothing; the unlock is saved when the advert has been watched. The colour
// shares the character's index, so both are unlocked and selected as 4.
TEST_F(NewSharkPopupTest, APaidAdvertUnlocksAndSelectsTheCharacterAndItsColour) {
  ads->SetRewardedReady(true);
  Click(popup->getItButton);
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(4), ItemState::Lock) << "nothing before the advert pays";
  WatchAdToTheEnd();
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(4), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::GetColorState(4), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), 4);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), 4);
  EXPECT_FALSE(Shown(popup));
  EXPECT_EQ(closes, 1);
}

// The second click reaches a popup that has already closed and must not run the close action
// again.
TEST_F(NewSharkPopupTest, NoThanksSavesNothingAndClosesOnce) {
  Click(popup->noThanksButton);
  Click(popup->noThanksButton);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Shown(popup));
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(4), ItemState::Lock);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), 0);
}

// Adverts are not ready unless a test says so. The failed attempt must leave the popup usable,
// which the later refusal proves.
TEST_F(NewSharkPopupTest, NoAdvertReadyKeepsTheOfferOpen) {
  Click(popup->getItButton);
  Step();
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(4), ItemState::Lock);
  Click(popup->noThanksButton);
  EXPECT_EQ(closes, 1);
}

// The reward arrives after the popup has closed, so the callback must notice that the offer was
// declined.
TEST_F(NewSharkPopupTest, AnAdvertThatPaysAfterDecliningUnlocksNothing) {
  ads->SetRewardedReady(true);
  Click(popup->getItButton);
  Click(popup->noThanksButton);
  WatchAdToTheEnd();
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(4), ItemState::Lock);
  EXPECT_EQ(closes, 1);
}

class NewWorldPopupTest : public popuptest::ResultPopupTest {
 protected:
  void SetUp() override {
    ResultPopupTest::SetUp();
    popup = screen->NewWorldPopup;
  }
  NewWorldPopup* popup = nullptr;
};

// About 0.25 s after the first press nothing has closed, and at about 0.35 s it has. A second
// press at 0.15 s must neither restart that wait nor queue another close, which the extra second
// would reveal.
TEST_F(NewWorldPopupTest, ShowsTheThumbnailAndClosesOnceOnADoublePress) {
  int closes = 0;
  bool shownWhenClosed = false;
  popup->Show(3, [&] {
    ++closes;
    shownWhenClosed = Shown(popup);
  });
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(popup->WorldImage->GetSprite(), SpriteAtlasManager::Instance()->GetStageThumbnail(3));
  Click(popup->GreatButton);
  Seconds(0.15f);
  Click(popup->GreatButton);
  Seconds(0.1f);
  EXPECT_EQ(closes, 0);
  Seconds(0.1f);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(shownWhenClosed) << "the action runs before the popup hides";
  EXPECT_FALSE(Shown(popup));
  Seconds(1.0f);
  EXPECT_EQ(closes, 1);
}

// An empty action is allowed, and the popup hides after the same delay.
TEST_F(NewWorldPopupTest, WithoutAnActionTheButtonStillCloses) {
  popup->Show(1, nullptr);
  Click(popup->GreatButton);
  Seconds(0.35f);
  EXPECT_FALSE(Shown(popup));
}

}  // namespace

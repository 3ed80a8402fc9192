/*
 * Checks the results shown after a death: the texts, the gold and key they save, and how they
 * close. The reward is saved as soon as the popup shows, so collecting only starts the gold
 * fly-in, while a watched bonus advert adds more gold. The popup hands the fly-in a done callback
 * and reports its end through CloseAction when that callback runs.
 */
#include <vector>

#include "data/PlayerPrefsManager.h"
#include "engine/math/Vector3.h"
#include "ui/hud/DeadPopup.h"
#include "ui/hud/ResultPopupTestSupport.h"
#include "ui/toolkit/UINumberAnimation.h"

namespace {

class DeadPopupTest : public popuptest::ResultPopupTest {
 protected:
  void SetUp() override {
    ResultPopupTest::SetUp();
    popup = screen->DeadPopup;
    killer = MakePlayer("Jaws", 12, 3);
    killer->CountryName = "France";
    popup->CloseAction.Add([this](bool watched) {
      ++closes;
      lastWatched = watched;
    });
  }
  void RecordFlyIns() {
    // Stands in for the gold animation and keeps its done callbacks, so a test decides when a
    // flight ends. With nothing registered here, collecting closes the results directly.
    popup->GoldAnimAction.Add([this](engine::Vector3, engine::Action<> done) { flyInEnds.push_back(std::move(done)); });
  }
  void ShowWithReward(int reward, bool keyTaken = false) {
    popup->Show(2, reward, killer, keyTaken, false, 57.6f, 0.25f);
  }

  DeadPopup* popup = nullptr;
  Player* killer = nullptr;
  int closes = 0;
  bool lastWatched = false;
  std::vector<engine::Action<>> flyInEnds;
};

TEST_F(DeadPopupTest, ShowNamesTheKillerAndPaysTheRewardAtOnce) {
  PlayerPrefsManager::SetGold(100);
  ShowWithReward(30);
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(TextOf(popup->enemyNameText), "Jaws");
  EXPECT_NE(popup->enemyFlagImage->GetSprite(), nullptr);
  EXPECT_EQ(TextOf(popup->killText), "2");
  // The 57.6 passed by ShowWithReward is rounded, not cut, which would show 57.
  EXPECT_EQ(TextOf(popup->expText), "58");
  EXPECT_EQ(PlayerPrefsManager::Gold(), 130);
  Seconds(2.0f);
  EXPECT_EQ(popup->rewardText->Number(), 30);
}

TEST_F(DeadPopupTest, CollectAddsNothingMoreAndClosesAfterTheFlyIn) {
  RecordFlyIns();
  PlayerPrefsManager::SetGold(100);
  ShowWithReward(30);
  Click(popup->collectButton);
  Click(popup->collect2Button);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 130);
  ASSERT_EQ(flyInEnds.size(), 1u);
  EXPECT_EQ(closes, 0);
  flyInEnds[0].Invoke();
  // A done callback that runs twice must still close the results once.
  flyInEnds[0].Invoke();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(lastWatched);
  EXPECT_TRUE(Shown(popup)) << "the scene driver switches the screens";
}

TEST_F(DeadPopupTest, TheBonusAddsTwiceTheRewardWithThreeFlyIns) {
  RecordFlyIns();
  PlayerPrefsManager::SetGold(100);
  ShowWithReward(30);
  ads->SetRewardedReady(true);
  Click(popup->bonusButton);
  WatchAdToTheEnd();
  // 100 at the start, 30 on showing and 2 x 30 for the advert make 190; the label shows the 30 +
  // 60 = 90 earned.
  EXPECT_EQ(PlayerPrefsManager::Gold(), 190);
  EXPECT_EQ(popup->rewardText->Number(), 90);
  ASSERT_EQ(flyInEnds.size(), 3u);
  Click(popup->collectButton);
  EXPECT_EQ(flyInEnds.size(), 3u);
  // The third callback closes the results by itself; the first two are not run here.
  flyInEnds[2].Invoke();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(lastWatched);
}

TEST_F(DeadPopupTest, ABonusThatPaysAfterCollectIsIgnored) {
  RecordFlyIns();
  PlayerPrefsManager::SetGold(0);
  ShowWithReward(30);
  ads->SetRewardedReady(true);
  Click(popup->bonusButton);
  // Collecting while the advert is still open settles the results, so the later reward adds no
  // gold, no fly-in and no watched flag.
  Click(popup->collectButton);
  WatchAdToTheEnd();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 30);
  EXPECT_EQ(flyInEnds.size(), 1u);
  flyInEnds[0].Invoke();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(lastWatched);
}

TEST_F(DeadPopupTest, CollectEndsTheResultsWithoutAGoldAnimationOrAReward) {
  ShowWithReward(30);
  Click(popup->collectButton);
  EXPECT_EQ(closes, 1) << "no fly-in registered";
  RecordFlyIns();
  // The same popup is shown again, so Show has to clear the collected state of the first round or
  // this press would be ignored.
  ShowWithReward(0);
  Click(popup->collectButton);
  EXPECT_TRUE(flyInEnds.empty()) << "nothing to fly with no reward";
  EXPECT_EQ(closes, 2);
}

TEST_F(DeadPopupTest, NoAdvertReadyChangesNothingAndCollectStillWorks) {
  PlayerPrefsManager::SetGold(0);
  ShowWithReward(30);
  Click(popup->bonusButton);
  Step();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 30);
  EXPECT_FALSE(popup->Collected());
  Click(popup->collectButton);
  EXPECT_EQ(closes, 1);
}

TEST_F(DeadPopupTest, TheKeyOfTheMatchIsSavedOnceWhenTheResultsEnd) {
  PlayerPrefsManager::SetKeyNum(2);
  ShowWithReward(0, true);
  // Two saved keys and the one from this match light three, although the third is not saved until
  // the results end.
  EXPECT_EQ(popup->LitCount(), 3);
  Click(popup->collectButton);
  Click(popup->collect2Button);
  EXPECT_EQ(PlayerPrefsManager::KeyNum(), 3);
}

}  // namespace

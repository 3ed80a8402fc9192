/*
 * Opens the revive offer through the HUD screen and follows its countdown to one of its ends: a
 * paid revive, a refusal or a lapse. Time moves by stepping frames, and a fake advert is watched
 * or closed by hand. The two callbacks only count their calls, so the tests can tell both which
 * ending ran and that it ran once.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TimeScaleRequest.h"
#include "ui/hud/ContinuePopup.h"
#include "ui/hud/ResultPopupTestSupport.h"

namespace {

class ContinuePopupTest : public popuptest::ResultPopupTest {
 protected:
  void SetUp() override {
    ResultPopupTest::SetUp();
    popup = screen->ContinuePopup;
  }
  void Open() {
    screen->ShowContinuePopup([this] { ++continues; }, [this] { ++giveUps; });
  }
  std::string Count() const { return TextOf(popup->countText); }

  ContinuePopup* popup = nullptr;
  int continues = 0;
  int giveUps = 0;
};

TEST_F(ContinuePopupTest, CountsDownFromFiveAndGivesUpHalfASecondAfterZero) {
  EXPECT_EQ(popup->countTime, 5);
  Open();
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(Count(), "5");
  int frame = 0;
  const auto stepTo = [&](float seconds) {
    // Times are counted from the opening, not from the last step, so rounding does not add up over
    // many steps. Adding 0.5 rounds to the nearest frame, and times must be passed in rising
    // order.
    const int target = static_cast<int>(seconds / popuptest::kFrame + 0.5f);
    Step(target - frame);
    frame = target;
  };
  // The number is the time left, rounded up: at 0.98 s there are 4.02 s left and 5 shows, at 4.95
  // s there are 0.05 s left and 1 still shows.
  for (const auto& [at, shown] : std::vector<std::pair<float, const char*>>{
           {0.5f, "5"}, {0.98f, "5"}, {1.1f, "4"}, {2.1f, "3"}, {3.1f, "2"}, {4.1f, "1"}, {4.95f, "1"}}) {
    stepTo(at);
    EXPECT_EQ(Count(), shown) << at;
    EXPECT_EQ(giveUps, 0) << at;
  }
  stepTo(5.02f);
  EXPECT_EQ(Count(), "0");
  EXPECT_FLOAT_EQ(popup->countGauge->FillAmount(), 0.0f);
  // The give-up is due at 5 + 0.5 = 5.5 s, so the checks stand just before and just after it.
  stepTo(5.45f);
  EXPECT_EQ(giveUps, 0);
  EXPECT_TRUE(Shown(popup));
  stepTo(5.6f);
  EXPECT_EQ(giveUps, 1);
  EXPECT_EQ(continues, 0);
  EXPECT_FALSE(Shown(popup));
}

TEST_F(ContinuePopupTest, ZeroSecondsEmptiesAtOnceAndGivesUpHalfASecondLater) {
  popup->countTime = 0;
  Open();
  EXPECT_EQ(Count(), "0");
  EXPECT_FLOAT_EQ(popup->countGauge->FillAmount(), 0.0f);
  Seconds(0.45f);
  EXPECT_EQ(giveUps, 0);
  Seconds(0.1f);
  EXPECT_EQ(giveUps, 1);
}

TEST_F(ContinuePopupTest, TheCountdownWaitsForTheSlowMotionToEnd) {
  engine::TimeScaleRequest slowMotion(engine::TimeScaleRequest::FixedStep::Follow);
  slowMotion.Set(0.2f);
  Open();
  // A countdown merely slowed to a fifth would lose 1.6 s here and show 4. A full gauge and a 5
  // mean that it holds still.
  Seconds(8.0f);
  EXPECT_EQ(Count(), "5");
  EXPECT_FLOAT_EQ(popup->countGauge->FillAmount(), 1.0f);
  EXPECT_EQ(giveUps, 0);
  slowMotion.Release();
  Seconds(1.5f);
  EXPECT_EQ(Count(), "4");
  Seconds(4.5f);
  EXPECT_EQ(giveUps, 1);
}

TEST_F(ContinuePopupTest, ThePaidReviveContinuesOnceAndNeverGivesUp) {
  Open();
  ads->SetRewardedReady(true);
  Click(popup->reviveButton);
  EXPECT_TRUE(popup->RevivePending());
  WatchAdToTheEnd();
  EXPECT_EQ(continues, 1);
  EXPECT_FALSE(Shown(popup));
  // Seven seconds is past the 5.5 s at which an unanswered offer lapses, so a countdown left
  // running would show up as a give-up.
  Seconds(7.0f);
  EXPECT_EQ(giveUps, 0);
  EXPECT_EQ(continues, 1);
}

TEST_F(ContinuePopupTest, WhileTheReviveAdvertPlaysTheTimeStandsAndPressesAreIgnored) {
  Open();
  Seconds(1.5f);
  ads->SetRewardedReady(true);
  Click(popup->reviveButton);
  Click(popup->reviveButton);
  EXPECT_EQ(ads->RewardedShows(), 1);
  const float before = popup->CurTime();
  Seconds(10.0f);
  EXPECT_FLOAT_EQ(popup->CurTime(), before);
  EXPECT_EQ(giveUps, 0) << "the offer does not lapse under the advert";
  CloseAdUnrewarded();
  EXPECT_FALSE(popup->RevivePending());
  EXPECT_EQ(continues, 0);
  // The 1.5 s before the advert left 3.5 s. With the half second at zero the give-up falls 4 s
  // after the close, inside this wait.
  Seconds(4.5f);
  EXPECT_EQ(giveUps, 1) << "the rest of the time runs once the advert closed unpaid";
  EXPECT_EQ(continues, 0);
}

TEST_F(ContinuePopupTest, ReviveWithNoAdvertReadyLeavesTheCountdownRunning) {
  Open();
  Click(popup->reviveButton);
  EXPECT_FALSE(popup->RevivePending()) << "closed at once, unrewarded";
  Seconds(5.6f);
  EXPECT_EQ(giveUps, 1);
  EXPECT_EQ(continues, 0);
}

TEST_F(ContinuePopupTest, NoThanksGivesUpAtOnceAndALaterRewardContinuesNothing) {
  Open();
  ads->SetRewardedReady(true);
  Click(popup->reviveButton);
  // Refusing works even while the revive is pending; the reward that arrives afterwards must find
  // the offer already closed.
  Click(popup->noThanksButton);
  EXPECT_EQ(giveUps, 1);
  EXPECT_FALSE(Shown(popup));
  WatchAdToTheEnd();
  Seconds(6.0f);
  EXPECT_EQ(continues, 0);
  EXPECT_EQ(giveUps, 1);
}

TEST_F(ContinuePopupTest, ShowingTheOfferChangesNoOtherPanel) {
  const bool overlay = Shown(screen->PlayPopup);
  const bool world = Shown(screen->WorldUI);
  Open();
  EXPECT_EQ(Shown(screen->PlayPopup), overlay);
  EXPECT_EQ(Shown(screen->WorldUI), world);
}

}  // namespace

/*
 * Follows the next-world gauge from the saved stage experience to the end callback. Each test
 * saves a starting experience, calls Init with a stage and the amount won, then lets PlayAnim run
 * while Seconds advances the time. By the time PlayAnim returns the win is already saved, so the
 * stored values are checked apart from the gauge's movement.
 */
#include "data/PlayerPrefsManager.h"
#include "data/StageState.h"
#include "engine/animation/Animation.h"
#include "game/flow/NextWorld.h"
#include "ui/hud/ResultPopupTestSupport.h"
#include "ui/hud/ScorePopup.h"

namespace {

// The next-world widget of the real score popup, shown and played by hand.
class NextWorldTest : public popuptest::ResultPopupTest {
 protected:
  void SetUp() override {
    ResultPopupTest::SetUp();
    screen->ScorePopup->GetGameObject()->SetActive(true);
    widget = screen->ScorePopup->nextWorld;
    widget->GetGameObject()->SetActive(true);
  }
  float Fill() const { return widget->gaugeBar->FillAmount(); }

  NextWorld* widget = nullptr;
};

TEST_F(NextWorldTest, ClearingTheStageFillsTheGaugeThenShinesAndPlaysTheClearClip) {
  // 380 of 400 gives the 0.95 checked below; the 50 won makes 430, past the 400 that fills the
  // gauge.
  PlayerPrefsManager::SetStageExp(380);
  widget->Init(1, 50);
  EXPECT_FLOAT_EQ(Fill(), 0.95f);
  EXPECT_FALSE(Shown(widget->shineEffect));
  int ends = 0;
  widget->PlayAnim([&] { ++ends; });
  EXPECT_EQ(PlayerPrefsManager::StageExp(), 0) << "430 clears the stage as it is saved";
  EXPECT_EQ(PlayerPrefsManager::GetStageState(1), StageState::Clear);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_TRUE(Shown(widget->shineEffect));
  auto* clips = widget->GetGameObject()->GetComponent<engine::Animation>();
  ASSERT_NE(clips, nullptr);
  EXPECT_TRUE(clips->IsPlaying(NextWorld::kClearClip));
  // This brings the total to 1.3 seconds, still before the callback; 0.3 seconds later it must
  // have come exactly once.
  Seconds(0.8f);
  EXPECT_EQ(ends, 0);
  Seconds(0.3f);
  EXPECT_EQ(ends, 1);
}

TEST_F(NextWorldTest, NothingWonLeavesTheGaugeAndEndsAfterTwoSecondsWithoutShine) {
  PlayerPrefsManager::SetStageExp(100);
  widget->Init(2, 0);
  int ends = 0;
  widget->PlayAnim([&] { ++ends; });
  // The checks at 1.9 and 2.1 seconds bracket the end, while 100 of 400 holds the gauge at 0.25.
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_EQ(ends, 0);
  Seconds(0.2f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Shown(widget->shineEffect));
}

TEST_F(NextWorldTest, TheDeviceBuzzesEverySixHundredthsOfASecondWhileTheGaugeMoves) {
  PlayerPrefsManager::SetStageExp(0);
  widget->Init(1, 200);
  const int before = platform.device->VibrationCount();
  widget->PlayAnim(nullptr);
  EXPECT_EQ(platform.device->VibrationCount(), before) << "never on the first step";
  Seconds(0.5f);
  // Half a second holds 0.5 / 0.06, about 8.3 pulses; 7 to 9 leaves room for frame rounding.
  const int pulses = platform.device->VibrationCount() - before;
  EXPECT_GE(pulses, 7);
  EXPECT_LE(pulses, 9);
  Seconds(2.0f);
  // Buzzing through all 2.5 seconds would give about 41 pulses, so a cap of 17 limits it to
  // roughly one second.
  EXPECT_LE(platform.device->VibrationCount() - before, 17) << "only while it moves";
}

TEST_F(NextWorldTest, TheStageExperienceIsSavedOncePerMatch) {
  PlayerPrefsManager::SetStageExp(100);
  widget->Init(1, 50);
  widget->CreditExp();
  EXPECT_EQ(PlayerPrefsManager::StageExp(), 150);
  // A save now stands for whatever else wrote the experience since.
  PlayerPrefsManager::SetStageExp(7);
  widget->CreditExp();
  widget->PlayAnim(nullptr);
  EXPECT_EQ(PlayerPrefsManager::StageExp(), 7) << "neither a second credit nor the gauge saves again";
}

}  // namespace

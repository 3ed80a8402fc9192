/*
 * Tests the play popup through a whole match: the countdown, the clock, kill messages, the
 * players-left count, the experience gauge and the collected keys. Init prepares a match,
 * ReadyToStart runs the intro, and StartGame sets the clock going, after which stepped frames move
 * it on. The clock's own seconds differ from game seconds in a normal match, so the tests say
 * which of the two they count. Several checks repeat an action or wait longer than needed, to show
 * that an event is raised just once or that a timer was restarted.
 */
#include <string>
#include <vector>

#include "data/PlayerPrefsManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/World.h"
#include "ui/hud/HudTestSupport.h"
#include "ui/toolkit/UIMoveAnimation.h"

namespace {

// The local player has index 0 and is handed to Init, so the popup can tell it from opponents made
// later with other indices.
class PlayPopupTest : public hudtest::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    local = MakePlayer("Me", 1, 0, true);
    popup = hud.playPopup;
    popup->GetGameObject()->SetActive(true);
    popup->Init(local);
    popup->TimeOverAction.Add([this] { ++timeOvers; });
  }

  std::string Clock() const { return TextOf(popup->timerText); }

  Player* local = nullptr;
  PlayPopup* popup = nullptr;
  int timeOvers = 0;
};

TEST_F(PlayPopupTest, CountdownShowsThreeTwoOneThenBlinksTheGoSign) {
  int readies = 0;
  popup->ReadyToStart([&] { ++readies; }, false);
  EXPECT_TRUE(Shown(popup->swipeToMove));
  int frame = 0;
  // Steps to an absolute time since the countdown began. Each target is rounded to a frame by
  // itself, so rounding errors do not pile up: 0.7 s is frame 45, whatever was checked before.
  const auto stepTo = [&](float seconds) {
    const int target = static_cast<int>(seconds / hudtest::kFrame + 0.5f);
    Step(target - frame);
    frame = target;
  };
  // Each digit stands for two thirds of a second.
  for (const auto& [at, digit] : std::vector<std::pair<float, const char*>>{
           {0.0f, "3"}, {0.6f, "3"}, {0.7f, "2"}, {1.3f, "2"}, {1.4f, "1"}, {1.97f, "1"}}) {
    stepTo(at);
    EXPECT_TRUE(Shown(popup->startCounterText)) << at;
    EXPECT_EQ(TextOf(popup->startCounterText), digit) << at;
    EXPECT_EQ(readies, 0) << at;
  }
  // Three digits of two thirds of a second end at 2 s, which is frame 128. The callback must not
  // have run at any earlier check.
  stepTo(2.0f);
  EXPECT_EQ(readies, 1) << "raised as the go sign first shows";
  EXPECT_FALSE(Shown(popup->startCounterText));
  EXPECT_TRUE(Shown(popup->goText));
  // The sign flips every 0.3 s and is gone 1.8 s after it first showed.
  for (const auto& [at, shown] : std::vector<std::pair<float, bool>>{
           {0.15f, true}, {0.45f, false}, {0.75f, true}, {1.05f, false}, {1.35f, true}, {1.65f, false}, {1.95f, false}}) {
    // The samples lie in the middle of the 0.3 s phases, at 0.15, 0.45 and so on, so a flip that
    // comes a frame early or late does not change the result.
    stepTo(2.0f + at);
    EXPECT_EQ(Shown(popup->goText), shown) << at;
  }
  EXPECT_TRUE(Shown(popup->swipeToMove)) << "the hint stays 2 s after go";
  // 2.1 s after the go sign, just past the time the hint stays.
  stepTo(4.1f);
  EXPECT_FALSE(Shown(popup->swipeToMove));
  EXPECT_EQ(readies, 1);
}

// A null callback is accepted, and the second argument gives both the player and the popup the
// direction to the right without a frame being stepped.
TEST_F(PlayPopupTest, AfterTheIntroThePlayerHeadsRightUntilTouched) {
  popup->ReadyToStart(nullptr, true);
  EXPECT_FLOAT_EQ(local->InputDirection().x, 1.0f);
  EXPECT_FLOAT_EQ(popup->moveDirection.x, 1.0f);
}

// The clock shows the remaining time rounded down. One frame takes 1.2/64, about 0.019 timer
// seconds, so 60 becomes 59.98 and reads 00:59. After ten more seconds about 47.98 are left, which
// reads 00:47.
TEST_F(PlayPopupTest, MatchClockCountsDownAndEndsWithOneTimerSecondLeft) {
  EXPECT_EQ(Clock(), "01:00");
  popup->StartGame(60.0f);
  EXPECT_EQ(Clock(), "01:00") << "first frame of play";
  EXPECT_FALSE(Shown(popup->endCounterText));
  Step();
  EXPECT_EQ(Clock(), "00:59");
  // 1.2 timer seconds per second of game time: 10 s of game time leave 48.
  Seconds(10.0f);
  EXPECT_EQ(Clock(), "00:47");
  EXPECT_NEAR(popup->PlayTime(), 12.0f, 0.05f);
  EXPECT_NEAR(popup->GetNormalizedElapsedTime(), 0.2f, 0.001f);
  // Under eleven left the large counter joins in, from 10.
  while (popup->PlayTime() <= 49.0f) Step();
  EXPECT_TRUE(Shown(popup->endCounterText));
  EXPECT_EQ(TextOf(popup->endCounterText), "10");
  EXPECT_EQ(timeOvers, 0);
  // PlayTime counts timer seconds, so it is divided by the timer's speed to get game seconds that
  // can be added to frame by frame.
  float gameTime = popup->PlayTime() / PlayPopup::TimerSpeed;
  // The limit of 60 s ends the loop if the event is never raised, so a failure shows up as a
  // failed check instead of a hang.
  while (timeOvers == 0 && gameTime < 60.0f) {
    EXPECT_NE(Clock(), "00:00") << "never 00:00 before the end";
    Step();
    gameTime += hudtest::kFrame;
  }
  // The event comes with one timer second left, as 59 / 1.2 gives the 49.2 s below. The clock then
  // jumps from 00:01 to 00:00, while the large counter stays at 1.
  EXPECT_EQ(timeOvers, 1);
  EXPECT_EQ(Clock(), "00:00");
  EXPECT_EQ(TextOf(popup->endCounterText), "1");
  EXPECT_NEAR(gameTime, 59.0f / 1.2f, 0.05f) << "about 49.2 s of game time";
  Seconds(5.0f);
  EXPECT_EQ(timeOvers, 1) << "raised once";
}

TEST_F(PlayPopupTest, DecreaseTimeSkipsTenTimerSeconds) {
  popup->StartGame(60.0f);
  while (popup->PlayTime() < 45.0f) Step();
  // The skip takes play time from 45 to 55. The next frame leaves slightly less than 5 s, which is
  // shown as 4.
  popup->DecreaseTime();
  Step();
  EXPECT_EQ(TextOf(popup->endCounterText), "4");
  EXPECT_TRUE(Shown(popup->endCounterText));
}

// Here the clock runs at game speed: 65 s give 01:05, where the match clock's factor of 1.2 would
// give 01:18. Passing the 60 s given to StartGame raises no end.
TEST_F(PlayPopupTest, BattleClockCountsUpAndNeverEnds) {
  popup->InitBattleModeTimer();
  EXPECT_EQ(Clock(), "00:00");
  popup->StartGame(60.0f);
  Seconds(65.0f);
  EXPECT_EQ(Clock(), "01:05");
  EXPECT_EQ(timeOvers, 0);
  popup->Init(local);
  EXPECT_FALSE(popup->BattleMode()) << "Init goes back to the match clock";
  EXPECT_EQ(Clock(), "01:00");
}

// The popup stays active, so only the stop itself can be what holds the clock still.
TEST_F(PlayPopupTest, StopCountTimeFreezesTheClock) {
  popup->StartGame(60.0f);
  Seconds(2.0f);
  popup->StopCountTime();
  const std::string frozen = Clock();
  Seconds(2.0f);
  EXPECT_EQ(Clock(), frozen);
  EXPECT_FALSE(Shown(popup->endCounterText));
}

// 1.4 s after the second kill, 2.4 s have passed since the first. The first wait of 1.5 s would
// have hidden the message by then, so the second kill must have replaced it.
TEST_F(PlayPopupTest, KillMessageStaysFor1Point5SecondsAfterTheLastKill) {
  Player* first = MakePlayer("Ann", 1, 1);
  Player* second = MakePlayer("Bob", 1, 2);
  popup->ShowKillMessage(first);
  EXPECT_TRUE(Shown(popup->killMessage));
  EXPECT_EQ(TextOf(popup->killPlayerNameText), "Ann");
  Seconds(1.0f);
  popup->ShowKillMessage(second);
  EXPECT_EQ(TextOf(popup->killPlayerNameText), "Bob");
  EXPECT_EQ(TextOf(popup->killNumText), "2");
  Seconds(1.4f);
  EXPECT_TRUE(Shown(popup->killMessage)) << "the second kill restarted the wait";
  Seconds(0.2f);
  EXPECT_FALSE(Shown(popup->killMessage));
}

// A kill reported to an inactive popup is dropped and not saved up: nothing appears when the popup
// comes back.
TEST_F(PlayPopupTest, KillWhileHiddenIsNotCounted) {
  popup->GetGameObject()->SetActive(false);
  popup->ShowKillMessage(MakePlayer("Ann", 1, 1));
  popup->GetGameObject()->SetActive(true);
  EXPECT_EQ(popup->KillNum(), 0);
  EXPECT_EQ(TextOf(popup->killNumText), "0");
  EXPECT_FALSE(Shown(popup->killMessage));
}

// The count starts at 70 and only an opponent lowers it, so reporting the local player must leave
// it as it is.
TEST_F(PlayPopupTest, PlayersLeftCountIgnoresTheLocalPlayer) {
  EXPECT_EQ(TextOf(popup->rankText), "70");
  popup->ReducePlayerNum(local);
  EXPECT_EQ(popup->RemainPlayerNum(), 70);
  popup->ReducePlayerNum(MakePlayer("Ann", 1, 1));
  EXPECT_EQ(TextOf(popup->rankText), "69");
}

// The fill is the sum of the gains divided by 20, at most 1. Gains of 7.4 and 5.2 make 12.6, which
// fills 0.63 but reads 13: only the text is rounded. A sum of 30 keeps its text while the gauge
// stops at full.
struct ExpCase {
  std::vector<float> gains;
  const char* text;
  float fill;
};

class PlayPopupExpTest : public PlayPopupTest, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(PlayPopupExpTest, GaugeFillsTowardTheNextLevel) {
  const ExpCase& c = GetParam();
  for (float gain : c.gains) popup->ShowExpText(gain);
  EXPECT_EQ(TextOf(popup->expText), c.text);
  EXPECT_NEAR(popup->expGauge->FillAmount(), c.fill, 1e-4f);
}

// The first level needs LevelUpExpList[1] = 20 with the default tuning.
INSTANTIATE_TEST_SUITE_P(Gains, PlayPopupExpTest,
                         ::testing::Values(ExpCase{{}, "0", 0.0f}, ExpCase{{5.0f}, "5", 0.25f},
                                           ExpCase{{7.4f, 5.2f}, "13", 0.63f}, ExpCase{{30.0f}, "30", 1.0f}));

// Levels at or beyond the table size must use the last entry instead of reading past the end. Half
// of that entry gives a fill of about 0.5; the tolerance covers the integer division of an odd
// value.
TEST_F(PlayPopupTest, ExpRangeAtOrPastTheTableEndUsesItsLastEntry) {
  ASSERT_FALSE(Player::LevelUpExpList.empty());
  const int last = Player::LevelUpExpList.back();
  popup->UpdateExpRange(3, 10);
  EXPECT_FLOAT_EQ(popup->EndExp(), static_cast<float>(Player::LevelUpExpList[3]));
  for (int level : {Player::LevelTableSize, Player::LevelTableSize + 20}) {
    popup->UpdateExpRange(level, last / 2);
    EXPECT_FLOAT_EQ(popup->EndExp(), static_cast<float>(last)) << level;
    EXPECT_NEAR(popup->expGauge->FillAmount(), 0.5f, 0.01f) << level;
  }
  // A gain is added to the amount set by UpdateExpRange and does not start again from zero.
  popup->ShowExpText(4.0f);
  EXPECT_FLOAT_EQ(popup->CurExp(), static_cast<float>(last / 2) + 4.0f);
}

// The slot for a new key is the saved number held within 0 to 2. With 7 saved, the key goes to
// slot 2 and three slots are lit; with -2, it goes to slot 0 and one is lit.
struct KeyCase {
  int saved;
  bool taken;
  int expectedSlot;
  int litSlots;
};

class PlayPopupKeyTest : public PlayPopupTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PlayPopupKeyTest, KeyGoesToTheFirstEmptySlotWithinTheSlots) {
  const KeyCase& c = GetParam();
  // The number has to be saved before Init is called again, because that call turns it into the
  // slot and the lit images.
  PlayerPrefsManager::SetKeyNum(c.saved);
  popup->Init(local);
  if (c.taken) popup->TakeKey(engine::Vector3());
  EXPECT_EQ(popup->KeySlot(), c.expectedSlot);
  // Arrival: the flight takes its animation time, then the slot lights up.
  Seconds(popup->takeKeyImage->animTime + 0.1f);
  EXPECT_FALSE(Shown(popup->takeKeyImage));
  int lit = 0;
  // A slot counts as lit when its alpha equals that of the lit colour exactly, so the check relies
  // on the two colours differing in alpha.
  for (engine::Image* slot : popup->keyImages) lit += slot->GetColor().a == popup->keyOnColor.a ? 1 : 0;
  EXPECT_EQ(lit, c.litSlots);
  EXPECT_EQ(popup->getKey, c.taken);
  if (c.taken) {
    EXPECT_TRUE(Shown(popup->KeyEffect(c.expectedSlot)));
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, PlayPopupKeyTest,
                         ::testing::Values(KeyCase{0, false, 0, 0}, KeyCase{0, true, 0, 1}, KeyCase{1, true, 1, 2},
                                           KeyCase{2, true, 2, 3},
                                           // An interrupted gift box can leave more keys saved than slots.
                                           KeyCase{3, true, 2, 3}, KeyCase{7, true, 2, 3}, KeyCase{-2, true, 0, 1}));

// A match gives at most one key: the second flight is announced like the first, but the target
// slot does not move on. The image is reused, so its scale must start over, which the size check
// after the second take confirms.
TEST_F(PlayPopupTest, SecondKeyInAMatchFliesToTheSameSlot) {
  std::vector<engine::RectTransform*> flights;
  popup->MoveTakeKeyAction.Add([&](engine::RectTransform* key) { flights.push_back(key); });
  popup->TakeKey(engine::Vector3());
  Seconds(2.0f);
  popup->TakeKey(engine::Vector3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(popup->KeySlot(), 0);
  EXPECT_TRUE(popup->getKey);
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(flights[0], popup->takeKeyImage->rectTransform);
  // The flying key grows to twice its size in the first fifth of the flight.
  Seconds(0.2f * popup->takeKeyImage->animTime);
  EXPECT_NEAR(popup->takeKeyImage->GetTransform()->LocalScale().x, 2.0f, 0.1f);
}

// The request is repeated on each frame and not just when the number falls: one frame at nine
// opponents gives one call, and four more give five. Ten is still too many.
TEST_F(PlayPopupTest, FewOpponentsWatchAsksEveryFrameOnceNineOrFewerAreAlive) {
  int asks = 0;
  popup->ShowAllPlayerInfoAction.Add([&] { ++asks; });
  World::AliveOtherPlayerNum = 10;
  popup->StartGame(60.0f);
  Step(3);
  EXPECT_EQ(asks, 0);
  World::AliveOtherPlayerNum = 9;
  Step(1);
  EXPECT_EQ(asks, 1);
  Step(4);
  EXPECT_EQ(asks, 5);
}

// The buttons exist only in builds with developer tools, and their pointers are null otherwise. No
// frame is stepped between the start and the press, so the play time is exactly the 10 s skipped.
TEST_F(PlayPopupTest, DeveloperButtonsSkipTimeAndLevelUp) {
#if SEAFEAST_DEV_TOOLS
  ASSERT_NE(popup->DecreaseTimeButton, nullptr);
  ASSERT_NE(popup->LevelUpButton, nullptr);
  popup->StartGame(60.0f);
  popup->DecreaseTimeButton->Press();
  EXPECT_FLOAT_EQ(popup->PlayTime(), 10.0f);
#else
  EXPECT_EQ(popup->DecreaseTimeButton, nullptr);
  EXPECT_EQ(popup->LevelUpButton, nullptr);
#endif
}

}  // namespace

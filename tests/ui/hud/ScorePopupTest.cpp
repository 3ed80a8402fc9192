/*
 * Tests the score popup as the play screen holds it, from Show through collecting, bonus or extra
 * time to CloseAction. Show fills in the figures and credits the stage experience, while gold is
 * saved only when a button takes the reward. Closing can then wait for two things in turn: the end
 * of the coin fly-in and the end of the new shark popup. The fixture counts closes and can store
 * the fly-in actions, so tests can look at the popup between these steps. ScorePanel rows and
 * their ordinal texts are covered at the end.
 */
#include <list>
#include <string>
#include <vector>

#include "data/PlayerPrefsManager.h"
#include "engine/math/Vector3.h"
#include "game/flow/NextWorld.h"
#include "ui/hud/HouseAdNative.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/ResultPopupTestSupport.h"
#include "ui/hud/ScorePanel.h"
#include "ui/hud/ScorePopup.h"
#include "ui/toolkit/UINumberAnimation.h"
#include "ui/toolkit/UIScaleAnimation.h"
#include "engine/ui/Shadow.h"

namespace {

class ScorePopupTest : public popuptest::ResultPopupTest {
 protected:
  void SetUp() override {
    ResultPopupTest::SetUp();
    popup = screen->ScorePopup;
    popup->CloseAction.Add([this](bool flag) {
      ++closes;
      lastCloseFlag = flag;
    });
  }

  // Every gold request is kept; the test plays the fly-ins' ends.
  void RecordFlyIns() {
    popup->GoldAnimAction.Add([this](engine::Vector3 from, engine::Action<> done) {
      flyInFrom.push_back(from);
      flyInEnds.push_back(std::move(done));
    });
  }

  // The fixed figures return in the checks: 2 is the kill count, 50 the stage experience earned,
  // 123.4 is shown as "123" and 0.4 fills the gauge. The false before the character id selects a
  // normal stage instead of a battle, and an id of -1 means no new character.
  void ShowStage(int rank, int reward, bool keyTaken = false, int newCharacterId = -1) {
    popup->Show(none, none, rank, 2, 50, reward, keyTaken, 123.4f, 0.4f, false, newCharacterId);
  }

  std::list<Player*> none;
  ScorePopup* popup = nullptr;
  int closes = 0;
  // Starts true, so a check for false passes only if a close really delivered false.
  bool lastCloseFlag = true;
  std::vector<engine::Vector3> flyInFrom;
  std::vector<engine::Action<>> flyInEnds;
};

struct RankCase {
  int rank;
  const char* shown;
  const char* praise;  // empty: hidden
  int crown;           // 0: none
  bool effect;
};

class ScorePopupRankTest : public ScorePopupTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(ScorePopupRankTest, ShowsTheRankWithItsPraiseCrownAndEffect) {
  const RankCase& c = GetParam();
  ShowStage(c.rank, 10);
  EXPECT_EQ(TextOf(popup->rankText), c.shown);
  EXPECT_EQ(TextOf(popup->maxRankText), "100");
  EXPECT_EQ(Shown(popup->rank1stPerfectText), c.praise[0] != '\0');
  if (c.praise[0] != '\0') {
    EXPECT_EQ(TextOf(popup->rank1stPerfectText), c.praise);
  }
  EXPECT_EQ(Shown(popup->rank1stEffect), c.effect);
  ASSERT_EQ(popup->Crowns().size(), 3u);
  // The crown number counts from 1 and the index from 0: crown 2 expects only Crowns()[1] to show,
  // and crown 0 matches no index.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(popup->Crowns()[static_cast<std::size_t>(i)]), c.crown == i + 1) << i;
}

// Ranks outside 1 to 100 are shown as the last place: -1 and 150 both read "100", without a crown
// or effect.
INSTANTIATE_TEST_SUITE_P(Ranks, ScorePopupRankTest,
                         ::testing::Values(RankCase{1, "1", "PERFECT", 1, true}, RankCase{2, "2", "GREAT", 2, false},
                                           RankCase{3, "3", "GOOD", 3, false}, RankCase{4, "4", "", 0, false},
                                           RankCase{100, "100", "", 0, false}, RankCase{-1, "100", "", 0, false},
                                           RankCase{150, "100", "", 0, false}));

TEST_F(ScorePopupTest, ShowCountsTheRewardUpAndFillsTheMatchFigures) {
  ShowStage(4, 40);
  EXPECT_TRUE(Shown(popup));
  EXPECT_TRUE(Shown(popup->normalTitle));
  EXPECT_FALSE(Shown(popup->battleTitle));
  EXPECT_FALSE(Shown(popup->overtimeButton)) << "every showing hides the extra-time button";
  EXPECT_EQ(TextOf(popup->killPlayerText), "2");
  EXPECT_EQ(TextOf(popup->expText), "123");
  EXPECT_FLOAT_EQ(popup->expGauge->FillAmount(), 0.4f);
  // The label starts at 0 and counts up over time, so the full 40 is checked only after two
  // seconds of frames.
  EXPECT_EQ(popup->rewardText->Number(), 0);
  Seconds(2.0f);
  EXPECT_EQ(popup->rewardText->Number(), 40);
  EXPECT_EQ(TextOf(popup->rewardText->numberText), "40");
}

// The first click takes the reward and lifts the gold from 100 to 140. The second collect and the
// bonus click then find it taken and do nothing. The popup stays open until the stored fly-in
// action is invoked.
TEST_F(ScorePopupTest, CollectPaysTheRewardOnceAndEndsWhenTheCoinsHaveFlown) {
  RecordFlyIns();
  PlayerPrefsManager::SetGold(100);
  ShowStage(4, 40);
  Click(popup->collectButton);
  Click(popup->collectButton);
  Click(popup->bonusButton);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 140);
  ASSERT_EQ(flyInEnds.size(), 1u);
  EXPECT_EQ(ads->RewardedShows(), 0) << "no advert after collecting";
  EXPECT_EQ(closes, 0) << "the results wait for the coins";
  flyInEnds[0].Invoke();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(lastCloseFlag);
  EXPECT_FALSE(Shown(popup));
  flyInEnds[0].Invoke();
  EXPECT_EQ(closes, 1) << "a second end of the same fly-in closes nothing more";
}

// Nobody listens to GoldAnimAction here, so there are no coins to wait for and the click itself
// closes the popup.
TEST_F(ScorePopupTest, CollectEndsThePopupWithoutAGoldAnimation) {
  PlayerPrefsManager::SetGold(0);
  ShowStage(4, 40);
  Click(popup->collectButton);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 40);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Shown(popup));
}

TEST_F(ScorePopupTest, BonusPaysThreeTimesWithThreeFlyInsAndEndsAfterTheThird) {
  RecordFlyIns();
  PlayerPrefsManager::SetGold(100);
  ShowStage(4, 40);
  ads->SetRewardedReady(true);
  Click(popup->bonusButton);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 100) << "nothing paid while the advert plays";
  WatchAdToTheEnd();
  // Three times 40 on top of the 100 already saved. The label reads 120 at this point too, without
  // counting up to it.
  EXPECT_EQ(PlayerPrefsManager::Gold(), 220);
  EXPECT_EQ(popup->rewardText->Number(), 120);
  ASSERT_EQ(flyInEnds.size(), 3u);
  // The first two fly-ins are given an empty action. Only the third can end the popup, so it
  // cannot close while later coins have yet to start.
  EXPECT_FALSE(flyInEnds[0]);
  EXPECT_FALSE(flyInEnds[1]);
  Click(popup->collectButton);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 220) << "collect after the bonus pays nothing";
  EXPECT_EQ(closes, 0);
  flyInEnds[2].Invoke();
  EXPECT_EQ(closes, 1);
}

// A reward of 0 has no coins to fly, so collect closes without waiting. The bonus starts its three
// fly-ins even for 3 * 0 = 0 and closes after the third. The close count runs across both
// showings, hence 2 at the end.
TEST_F(ScorePopupTest, ZeroRewardCollectEndsAtOnceAndTheBonusStillFlies) {
  RecordFlyIns();
  ShowStage(4, 0);
  Click(popup->collectButton);
  EXPECT_TRUE(flyInEnds.empty());
  EXPECT_EQ(closes, 1);

  ShowStage(4, 0);
  ads->SetRewardedReady(true);
  Click(popup->bonusButton);
  WatchAdToTheEnd();
  EXPECT_EQ(popup->rewardText->Number(), 0);
  ASSERT_EQ(flyInEnds.size(), 3u);
  flyInEnds[2].Invoke();
  EXPECT_EQ(closes, 2);
}

TEST_F(ScorePopupTest, BonusWithoutAnAdvertChangesNothingAndCollectStillWorks) {
  PlayerPrefsManager::SetGold(10);
  ShowStage(4, 40);
  // No advert was made ready, so the click must leave the reward untaken. If it were marked as
  // collected here, the player would lose the 40 that the next click pays.
  Click(popup->bonusButton);
  EXPECT_FALSE(popup->Collected());
  Click(popup->collectButton);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 50);
}

TEST_F(ScorePopupTest, ABonusThatPaysAfterCollectIsIgnored) {
  RecordFlyIns();
  PlayerPrefsManager::SetGold(0);
  ShowStage(4, 40);
  ads->SetRewardedReady(true);
  Click(popup->bonusButton);
  // The advert was asked for first, but the reward is taken before it ends, so the single payment
  // of 40 stands and the later bonus adds neither gold nor fly-ins.
  Click(popup->collectButton);
  WatchAdToTheEnd();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 40);
  EXPECT_EQ(flyInEnds.size(), 1u);
  EXPECT_EQ(popup->rewardText->Number(), 0) << "the counter is still counting the single reward";
}

TEST_F(ScorePopupTest, TheKeyOfTheMatchLightsAThirdSlotAndIsSavedOnce) {
  RecordFlyIns();
  PlayerPrefsManager::SetKeyNum(2);
  // The two saved keys and the one from this match light three slots. The end action is invoked
  // twice below to show that the count stops at 3 and does not reach 4.
  ShowStage(4, 40, true);
  EXPECT_EQ(popup->LitCount(), 3);
  for (const auto& key : popup->keyImages) EXPECT_EQ(key->GetColor(), popup->keyOnColor);
  Click(popup->collectButton);
  flyInEnds[0].Invoke();
  flyInEnds[0].Invoke();
  EXPECT_EQ(PlayerPrefsManager::KeyNum(), 3);
  EXPECT_EQ(closes, 1);
}

TEST_F(ScorePopupTest, NoNewCharacterShowsTheHouseAdvertPanelAndPlaysTheNextWorldAtOnce) {
  PlayerPrefsManager::SetStageExp(100);
  // Without a new character no other gauge has to play first, so the next-world bar runs at once
  // from 100 / 400 = 0.25 to 150 / 400 = 0.375.
  ShowStage(4, 10);
  EXPECT_FALSE(Shown(popup->newSharkPercent));
  ASSERT_NE(popup->houseAdNative, nullptr) << "the score popup holds a house advert card";
  EXPECT_FALSE(Shown(popup->houseAdNative)) << "no house advert is loaded, so the panel hides itself";
  EXPECT_TRUE(Shown(popup->nextWorld));
  EXPECT_EQ(PlayerPrefsManager::StageExp(), 150);
  Seconds(0.5f);
  // The bar is still under way after half a second, so only a rise above its starting 0.25 is
  // checked; the exact end value is checked a second later.
  EXPECT_GT(popup->nextWorld->gaugeBar->FillAmount(), 0.25f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(popup->nextWorld->gaugeBar->FillAmount(), 150.0f / 400.0f);
  EXPECT_EQ(PlayerPrefsManager::StageExp(), 150) << "credited once";
}

TEST_F(ScorePopupTest, TheStageExperienceIsCreditedInShowEvenWhenTheGaugeNeverPlays) {
  PlayerPrefsManager::SetStageExp(100);
  PlayerPrefsManager::SetNewCharacterGauge(50);
  // No one plays the unlock gauge, so its completion never starts the next-world gauge.
  ShowStage(4, 10, false, 3);
  Seconds(3.0f);
  EXPECT_EQ(PlayerPrefsManager::StageExp(), 150);
  // The bar rests on the value from before the credit, 100 / 400 = 0.25, while the save already
  // holds 150. Leaving the popup early therefore costs the player no experience.
  EXPECT_FLOAT_EQ(popup->nextWorld->gaugeBar->FillAmount(), 100.0f / 400.0f) << "only the animation waits";
}

TEST_F(ScorePopupTest, TheNewCharacterGaugePlaysThenTheNextWorldGauge) {
  engine::Action<> completion;
  // Takes the place of whoever plays the unlock gauge and keeps the completion. Invoking it later
  // starts the next-world bar, which goes from 0 to 50 / 400 = 0.125.
  popup->NewSharkAnimAction.Add([&](engine::Action<> done) { completion = std::move(done); });
  PlayerPrefsManager::SetStageExp(0);
  PlayerPrefsManager::SetNewCharacterGauge(50);
  ShowStage(4, 10, false, 3);
  EXPECT_TRUE(Shown(popup->newSharkPercent));
  ASSERT_TRUE(completion);
  popup->UpdateNewSharkPercent(50);
  EXPECT_EQ(TextOf(popup->newSharkPercent), "50%");
  completion.Invoke();
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(popup->nextWorld->gaugeBar->FillAmount(), 50.0f / 400.0f);
  EXPECT_EQ(PlayerPrefsManager::StageExp(), 50);
}

struct NewCharacterCase {
  const char* name;
  int savedGauge;     // what the scene driver saved before the results
  int shownPercent;   // the percentage reported when the player leaves
  bool opensNewShark;
};

class ScorePopupNewCharacterTest : public ScorePopupTest,
                                   public ::testing::WithParamInterface<NewCharacterCase> {};

// A saved gauge of 0 counts as full and opens the new shark popup, even if the player leaves while
// the display has only reached 70. A saved 50 does not open it. The reward is 0, so the click goes
// straight on to this choice with no coins in between.
TEST_P(ScorePopupNewCharacterTest, TheSavedGaugeDecidesWhetherTheNewSharkPopupOpens) {
  const NewCharacterCase& c = GetParam();
  int opened = -1;
  engine::Action<> whenClosed;
  // The popup passes its own ending along as done. Whoever opens the new shark popup has to invoke
  // it, or CloseAction is never raised.
  popup->OpenNewSharkAction.Add([&](int id, engine::Action<> done) {
    opened = id;
    whenClosed = std::move(done);
  });
  PlayerPrefsManager::SetNewCharacterGauge(c.savedGauge);
  ShowStage(4, 0, false, 3);
  popup->UpdateNewSharkPercent(c.shownPercent);
  Click(popup->collectButton);
  if (c.opensNewShark) {
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(closes, 0) << "the results end when the new shark popup closes";
    ASSERT_TRUE(whenClosed);
    whenClosed.Invoke();
    EXPECT_EQ(closes, 1);
  } else {
    EXPECT_EQ(opened, -1);
    EXPECT_EQ(closes, 1);
  }
}

// The last argument puts each case's name into its test name. GoogleTest needs these to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Gauges, ScorePopupNewCharacterTest,
    ::testing::Values(NewCharacterCase{"FullAndShown", 0, 100, true},
                      NewCharacterCase{"FullButLeftWhileRising", 0, 70, true},
                      NewCharacterCase{"HalfWay", 50, 50, false}),
    [](const ::testing::TestParamInfo<NewCharacterCase>& info) { return std::string(info.param.name); });

TEST_F(ScorePopupTest, ThePercentPopsOnceWhenItFirstReachesAHundred) {
  ShowStage(4, 0, false, 3);
  auto* scale = popup->newSharkPercent->GetGameObject()->GetComponent<UIScaleAnimation>();
  ASSERT_NE(scale, nullptr);
  popup->UpdateNewSharkPercent(99);
  EXPECT_FALSE(scale->animating);
  popup->UpdateNewSharkPercent(100);
  EXPECT_TRUE(scale->animating);
  // Gives the first pop time to finish, so a true flag after the next call could only come from a
  // new pop.
  Seconds(1.0f);
  popup->UpdateNewSharkPercent(100);
  EXPECT_FALSE(scale->animating) << "a repeated 100 does not pop again";
  EXPECT_EQ(TextOf(popup->newSharkPercent), "100%");
}

TEST_F(ScorePopupTest, ExtraTimeAfterItsAdvertHidesThePopupWithoutPayingOrClosing) {
  int overtimes = 0;
  popup->OvertimeAction.Add([&] { ++overtimes; });
  PlayerPrefsManager::SetGold(0);
  ShowStage(4, 40, true);
  ads->SetRewardedReady(true);
  // Called directly because each showing hides the extra-time button. The key and the 40 gold of
  // this showing stay unsaved, as the match goes on and the popup has not ended.
  popup->OnClickOvertime();
  WatchAdToTheEnd();
  EXPECT_EQ(overtimes, 1);
  EXPECT_FALSE(Shown(popup));
  EXPECT_EQ(PlayerPrefsManager::Gold(), 0);
  EXPECT_EQ(PlayerPrefsManager::KeyNum(), 0);
  EXPECT_EQ(closes, 0);
}

struct BattleCase {
  int survivors;
  int eaten;
  int filledRows;
};

class ScorePopupBattleTest : public ScorePopupTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(ScorePopupBattleTest, RowsListTheSurvivorsBestFirstThenTheEatenAndHideTheRest) {
  const BattleCase& c = GetParam();
  std::list<Player*> ranked;
  std::list<Player*> died;
  // The local player leads the list at level 5, ahead of survivors at level 19 and below. The rows
  // are expected in the order of the list, so the ranking has to be done before Show is called.
  ranked.push_back(local);
  for (int i = 1; i < c.survivors; ++i) ranked.push_back(MakePlayer("Alive" + std::to_string(i), 20 - i, i));
  for (int i = 0; i < c.eaten; ++i) died.push_back(MakePlayer("Eaten" + std::to_string(i), 10 - i, 20 + i, false, false));
  // The character id 4 is passed on purpose together with the battle flag: the percentage must
  // stay hidden all the same.
  popup->Show(ranked, died, 1, 3, 100, 40, false, 10.0f, 0.5f, true, 4);
  EXPECT_TRUE(Shown(popup->battleTitle));
  EXPECT_FALSE(Shown(popup->nextWorld));
  EXPECT_FALSE(Shown(popup->newSharkPercent)) << "no new character in battle mode";
  ASSERT_EQ(popup->ScorePanels().size(), 10u);
  for (int row = 0; row < 10; ++row) {
    const ScorePanel* panel = popup->ScorePanels()[static_cast<std::size_t>(row)];
    // Stops the test on a mismatch, because the checks below read the texts of a row that has to
    // be filled.
    ASSERT_EQ(Shown(panel), row < c.filledRows) << row;
    if (row >= c.filledRows) continue;
    EXPECT_EQ(TextOf(panel->RankText), ScorePanel::GetOrdinalText(row + 1));
    const bool survivor = row < c.survivors;
    // Eaten players are numbered from 0 after the last survivor: with 3 survivors, row 5 holds
    // "Eaten2".
    const std::string name = row == 0 ? "Me" : survivor ? "Alive" + std::to_string(row)
                                                         : "Eaten" + std::to_string(row - c.survivors);
    EXPECT_EQ(TextOf(panel->NameText), name) << row;
    EXPECT_EQ(Shown(panel->SkullIcon), !survivor) << row;
  }
}

// There are ten rows. Five survivors and seven eaten make twelve players, so only the first five
// eaten fit; two and three fill five rows and leave the other five hidden.
INSTANTIATE_TEST_SUITE_P(Rows, ScorePopupBattleTest,
                         ::testing::Values(BattleCase{3, 7, 10}, BattleCase{5, 7, 10}, BattleCase{2, 3, 5},
                                           BattleCase{1, 0, 1}));

struct OrdinalCase {
  int rank;
  const char* text;
};

class OrdinalTest : public ::testing::TestWithParam<OrdinalCase> {};

TEST_P(OrdinalTest, RanksReadAsEnglishOrdinals) {
  EXPECT_EQ(ScorePanel::GetOrdinalText(GetParam().rank), GetParam().text);
}

// The last digit picks the ending, except that numbers ending in 11, 12 or 13 take "th": 21 gives
// "21st" and 101 gives "101st", but 111 gives "111th".
INSTANTIATE_TEST_SUITE_P(Ranks, OrdinalTest,
                         ::testing::Values(OrdinalCase{1, "1st"}, OrdinalCase{2, "2nd"}, OrdinalCase{3, "3rd"},
                                           OrdinalCase{4, "4th"}, OrdinalCase{11, "11th"}, OrdinalCase{12, "12th"},
                                           OrdinalCase{13, "13th"}, OrdinalCase{21, "21st"}, OrdinalCase{22, "22nd"},
                                           OrdinalCase{23, "23rd"}, OrdinalCase{70, "70th"},
                                           OrdinalCase{101, "101st"}, OrdinalCase{111, "111th"},
                                           OrdinalCase{112, "112th"}));

TEST_F(ScorePopupTest, TheLocalPlayersRowIsHighlightedUntilTheRowIsRefilled) {
  ShowStage(4, 0);
  ScorePanel* panel = popup->ScorePanels()[0];
  // The loops over the shadows would pass without checking a thing if the panel had none.
  ASSERT_FALSE(panel->Shadows().empty());
  Player* other = MakePlayer("Other", 9);
  other->CountryName = "";
  panel->Init(1, *local, popup->scorePanelLocalColor, popup->nameTextLocalColor);
  for (const auto* shadow : panel->Shadows()) EXPECT_TRUE(shadow->Enabled());
  EXPECT_TRUE(panel->FlagImage->Enabled());
  EXPECT_EQ(panel->NameBackImage->GetColor(), popup->scorePanelLocalColor);
  EXPECT_EQ(TextOf(panel->LevelText), "Lv.5");
  // Fills the same panel a second time. Rows are reused, so Init has to switch off what the local
  // player's filling switched on, or the highlight would stay on someone else's row.
  panel->Init(2, *other, popup->scorePanelOtherColor, popup->nameTextOtherColor);
  for (const auto* shadow : panel->Shadows()) EXPECT_FALSE(shadow->Enabled());
  EXPECT_EQ(TextOf(panel->LevelText), "Lv.9");
  EXPECT_FALSE(panel->FlagImage->Enabled()) << "no blank card for a player without a country";
}

}  // namespace

/*
 * Checks the play screen's reward sums and how it swaps the HUD for its result popups and back.
 * The two parameterised suites call static functions and need no scene. The other tests start from
 * a screen that the fixture has already built and initialised, open a popup through it, then
 * compare what is visible with the saved gold and stage experience.
 */
#include <list>

#include "data/PlayerPrefsManager.h"
#include "ui/hud/ContinuePopup.h"
#include "ui/hud/DeadPopup.h"
#include "ui/hud/NewSharkPopup.h"
#include "ui/hud/NewWorldPopup.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/ResultPopupTestSupport.h"
#include "ui/hud/ScorePopup.h"
#include "ui/hud/WorldUI.h"

namespace {

struct RewardCase {
  float upgradeValue;
  int kills;
  int reward;
};

class GoldRewardTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(GoldRewardTest, IsTheTruncatedUpgradeValueTimesTenPerKillPlusTen) {
  EXPECT_EQ(PlayScreen::GoldReward(GetParam().upgradeValue, GetParam().kills), GetParam().reward);
}

// The upgrade value scales the base ten as well as the kills: 1.5 with one kill gives 1.5 * (10 +
// 10) = 30, not 25. The fraction is cut, not rounded: 1.03 * 20 = 20.6 gives 20.
INSTANTIATE_TEST_SUITE_P(Rewards, GoldRewardTest,
                         ::testing::Values(RewardCase{1.0f, 0, 10}, RewardCase{1.06f, 3, 42}, RewardCase{1.0f, 5, 60},
                                           RewardCase{1.5f, 1, 30}, RewardCase{1.03f, 1, 20}));

struct ExpCase {
  int rank;
  bool developer;
  int exp;
};

class ExpRewardTest : public ::testing::TestWithParam<ExpCase> {};

TEST_P(ExpRewardTest, FirstPlaceEarnsMoreAndTheDeveloperSwitchOverridesAll) {
  EXPECT_EQ(PlayScreen::ExpReward(GetParam().rank, GetParam().developer), GetParam().exp);
}

// Rank -1 earns 50 like the places below first, and the developer switch gives 500 even to rank 1.
INSTANTIATE_TEST_SUITE_P(Ranks, ExpRewardTest,
                         ::testing::Values(ExpCase{1, false, 100}, ExpCase{2, false, 50}, ExpCase{70, false, 50},
                                           ExpCase{-1, false, 50}, ExpCase{1, true, 500}, ExpCase{9, true, 500}));

class PlayScreenTest : public popuptest::ResultPopupTest {};

TEST_F(PlayScreenTest, CreationLeavesThePopupsToInitAndInitLeavesOnlyTheHud) {
  EXPECT_TRUE(Shown(screen->WorldUI));
  EXPECT_TRUE(Shown(screen->PlayPopup));
  for (const engine::Component* popup :
       std::initializer_list<const engine::Component*>{screen->ScorePopup.Get(), screen->ContinuePopup.Get(),
                                                       screen->NewWorldPopup.Get(), screen->NewSharkPopup.Get(),
                                                       screen->DeadPopup.Get()}) {
    // Shown answers false for a null pointer, so without this check a popup that was never built
    // would pass as hidden.
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup)) << popup->GetGameObject()->Name();
  }
  EXPECT_FALSE(Shown(screen->PerfectClearText));
  EXPECT_EQ(screen->LocalPlayer(), local);
}

TEST_F(PlayScreenTest, TheScorePopupGetsTheMatchFiguresAndTheReward) {
  PlayerPrefsManager::SetGoldUpgradeLevel(3);  // 1.06
  screen->ShowScorePopup(1, false, -1);
  EXPECT_FALSE(Shown(screen->WorldUI));
  EXPECT_FALSE(Shown(screen->PlayPopup));
  EXPECT_TRUE(Shown(screen->ScorePopup));
  EXPECT_EQ(screen->OriginalReward(), 10) << "no kills: 10.6 truncated";
  EXPECT_EQ(screen->ScorePopup->Reward(), 10);
  EXPECT_EQ(PlayerPrefsManager::StageExp(), 100) << "first place earns 100";
}

TEST_F(PlayScreenTest, TheDeadPopupIgnoresTheRankAndPaysTheReward) {
  PlayerPrefsManager::SetGold(0);
  Player* killer = MakePlayer("Killer", 30, 4);
  // The ten gold is saved by the showing itself: no button is clicked before the check, unlike the
  // score popup, which pays on collect.
  screen->ShowDeadPopup(1, killer, false);
  EXPECT_FALSE(Shown(screen->PlayPopup));
  EXPECT_TRUE(Shown(screen->DeadPopup));
  EXPECT_EQ(screen->OriginalReward(), 10);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 10);
}

TEST_F(PlayScreenTest, AFullGaugeLeadsFromTheScorePopupToTheNewSharkPopup) {
  // A saved gauge of 0 counts as full, so collecting opens the new shark popup for id 5, and
  // CloseAction waits until that popup is dismissed.
  PlayerPrefsManager::SetNewCharacterGauge(0);
  int closes = 0;
  screen->ScorePopup->CloseAction.Add([&](bool) { ++closes; });
  screen->ShowScorePopup(2, false, 5);
  Click(screen->ScorePopup->collectButton);
  EXPECT_FALSE(Shown(screen->ScorePopup));
  EXPECT_TRUE(Shown(screen->NewSharkPopup));
  EXPECT_EQ(screen->NewSharkPopup->CharacterId(), 5);
  EXPECT_EQ(closes, 0);
  Click(screen->NewSharkPopup->noThanksButton);
  EXPECT_EQ(closes, 1);
}

TEST_F(PlayScreenTest, ExtraTimeBringsTheHudBack) {
  screen->ShowScorePopup(3, false, -1);
  screen->StartAdditionalGame(60.0f);
  EXPECT_TRUE(Shown(screen->WorldUI));
  EXPECT_TRUE(Shown(screen->PlayPopup));
}

TEST_F(PlayScreenTest, TheBackKeyChangesNothing) {
  screen->OnClickBackButton();
  EXPECT_TRUE(Shown(screen));
  EXPECT_TRUE(Shown(screen->PlayPopup));
}

TEST_F(PlayScreenTest, TheHolderWithoutAScreenHasNone) {
  engine::GameObject* bare = engine::GameObject::Create("Holder");
  // Added to an empty object instead of being built from the layouts, so this holder has no screen
  // to find and must answer null.
  auto* holder = bare->AddComponent<IngameUI>();
  EXPECT_EQ(holder->PlayScreen(), nullptr);
  EXPECT_EQ(ingame->PlayScreen(), screen);
}

}  // namespace

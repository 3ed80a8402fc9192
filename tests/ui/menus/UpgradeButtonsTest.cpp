/*
 * Exercises the panel that sells three upgrades for gold or, when none can be afforded, offers up
 * to two of them for watching an advert. Ids 1, 2 and 3 stand for gold, speed and growth
 * throughout. Tests set levels and gold, show the panel and click a button; the panel then charges
 * the gold, starts a rewarded advert or ignores the click. Scripted random numbers fix which
 * upgrades are offered, and the fake advert manager lets a test decide whether the reward is
 * earned before the advert closes.
 */
#include "ui/menus/UpgradeButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerPrefsManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/FakeAdManager.h"
#include "ui/menus/UpgradeButton.h"

namespace {

using engine::GameObject;

// The title's panel of three upgrade buttons as the layout makes it, with
// saved gold and levels a test sets and an advert network it plays by hand.
class UpgradeButtonsTest : public savedstate::SavedStateTest {
 protected:
  // Buttons and their parts are built first and UpgradeButtons is added last, when everything it
  // works with exists. The indicator parts start inactive, so one found active was switched on by
  // the code under test.
  void SetUp() override {
    SavedStateTest::SetUp();
    ads = GameObject::Create("AdManager")->AddComponent<adtest::FakeAdManager>();
    GameObject* panel = GameObject::Create<engine::RectTransform>("UpgradeButtons");
    for (int id = 1; id <= 3; ++id) {
      GameObject* button =
          GameObject::Create<engine::RectTransform>("Upgrade" + std::to_string(id) + "Button", panel->GetTransform());
      for (const char* label : {"ValueText", "CostText"}) {
        GameObject::Create<engine::RectTransform>(label, button->GetTransform())->AddComponent<engine::Text>();
      }
      for (const char* part : {"AdPanel", "AdEffect", "Lock", "MaxPanel"}) {
        GameObject::Create<engine::RectTransform>(part, button->GetTransform())->SetActive(false);
      }
      button->AddComponent<engine::Button>();
      buttons.push_back(button->AddComponent<UpgradeButton>());
    }
    upgrades = panel->AddComponent<UpgradeButtons>();
  }

  static void Levels(int gold, int speed, int growth) {
    PlayerPrefsManager::SetGoldUpgradeLevel(gold);
    PlayerPrefsManager::SetSpeedUpgradeLevel(speed);
    PlayerPrefsManager::SetGrowthUpgradeLevel(growth);
  }
  void InitAndShow() {
    upgrades->ResetAdUpgrades();
    upgrades->Init();
    upgrades->Show();
  }
  UpgradeButton* Button(int id) const { return buttons[static_cast<std::size_t>(id - 1)]; }
  // Looks the part up by name among the four indicator objects. An unknown name records a failure,
  // so a misspelling cannot pass as a hidden part.
  bool Shows(int id, const char* part) const {
    for (GameObject* child : {Button(id)->AdPanel.Get(), Button(id)->AdEffect.Get(), Button(id)->Lock.Get(),
                              Button(id)->maxPanel.Get()}) {
      if (child->Name() == part) return child->ActiveSelf();
    }
    ADD_FAILURE() << part;
    return false;
  }
  // Lists offers in ascending id order, whatever order they were drawn in.
  std::vector<int> Offered() const {
    std::vector<int> ids;
    for (int id = 1; id <= 3; ++id) {
      if (Shows(id, "AdPanel")) ids.push_back(id);
    }
    return ids;
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(1.0f / 60.0f);
  }
  // Earning comes before closing: an advert closed without it pays nothing. Two more frames run
  // before a test reads the result.
  void WatchToTheEnd() {
    ads->EarnReward();
    ads->CloseRewarded();
    Frames(2);
  }

  adtest::FakeAdManager* ads = nullptr;
  std::vector<UpgradeButton*> buttons;
  UpgradeButtons* upgrades = nullptr;
};

struct PriceCase {
  int level;
  int gold, speed, growth;
};

class UpgradePriceTest : public UpgradeButtonsTest, public ::testing::WithParamInterface<PriceCase> {};

// Prices grow linearly from 100, 150 and 200 at level 1, so level 30 costs 3000, 4500 and 6000.
// The label and the price getter are both checked so that they cannot drift apart.
TEST_P(UpgradePriceTest, EachLevelCostsItsPricePerLevelTimesTheLevel) {
  const PriceCase& c = GetParam();
  Levels(c.level, c.level, c.level);
  InitAndShow();
  const int expected[] = {c.gold, c.speed, c.growth};
  for (int id = 1; id <= 3; ++id) {
    EXPECT_EQ(Button(id)->CostText->GetText(), std::to_string(expected[id - 1])) << id;
    EXPECT_EQ(Button(id)->ValueText->GetText(), "Lv" + std::to_string(c.level)) << id;
  }
  EXPECT_EQ(upgrades->GoldPrice(), c.gold);
  EXPECT_EQ(upgrades->SpeedPrice(), c.speed);
  EXPECT_EQ(upgrades->GrowthPrice(), c.growth);
}

// The top level still shows its price under the top-level panel.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradePriceTest,
                         ::testing::Values(PriceCase{1, 100, 150, 200}, PriceCase{2, 200, 300, 400},
                                           PriceCase{30, 3000, 4500, 6000}, PriceCase{31, 3100, 4650, 6200}));

struct OfferCase {
  std::vector<int> draws;
  std::vector<int> offered;
};

class UpgradeOfferTest : public UpgradeButtonsTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(UpgradeOfferTest, ANewPlayerIsOfferedTwoDistinctUpgradesForAnAdvert) {
  // The first draw picks from three ids and the second from the two that are left, so no upgrade
  // is offered twice. Draws 2 and 0 take 3, then 1, which Offered reports as 1, 3; draws 1 and 1
  // take 2, then 3.
  engine::Random::ScriptInts({GetParam().draws[0], GetParam().draws[1]});
  InitAndShow();
  EXPECT_EQ(Offered(), GetParam().offered);
  for (int id = 1; id <= 3; ++id) {
    // With no gold, an offer is the only thing that unlocks a button, so lock and offer exclude
    // each other here.
    const bool offered = Button(id)->AdUpgrade;
    EXPECT_EQ(Shows(id, "Lock"), !offered) << id;
    EXPECT_EQ(Button(id)->Interactable(), offered) << id;
  }
}

// A draw picks a position in what is left of the list 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(Draws, UpgradeOfferTest,
                         ::testing::Values(OfferCase{{0, 0}, {1, 2}}, OfferCase{{2, 0}, {1, 3}},
                                           OfferCase{{1, 1}, {2, 3}}));

TEST_F(UpgradeButtonsTest, GoldEqualToThePriceBuysAndRollsNoOffer) {
  // Exactly the level 1 price of the gold upgrade, and below the 150 and 200 of the others. One
  // affordable button is enough to keep advert offers away.
  PlayerPrefsManager::SetGold(100);
  InitAndShow();
  EXPECT_TRUE(Button(1)->Interactable());
  EXPECT_FALSE(Shows(1, "Lock"));
  EXPECT_TRUE(Shows(2, "Lock"));
  EXPECT_TRUE(Offered().empty());

  Button(1)->OnClickButton();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 0);
  EXPECT_EQ(PlayerPrefsManager::GoldUpgradeLevel(), 2);
  EXPECT_EQ(Button(1)->ValueText->GetText(), "Lv2");
  EXPECT_EQ(Button(1)->CostText->GetText(), "200");
  // Nothing affordable is left, so the purchase rolls the advert offers.
  EXPECT_EQ(Offered().size(), 2u);
}

TEST_F(UpgradeButtonsTest, ALockedButtonWithoutAnOfferBuysNothing) {
  PlayerPrefsManager::SetGold(99);
  // These draws offer speed and growth, which leaves button 1 one gold short and without an offer.
  // The advert is made ready below so that zero shows means the click was refused, not that
  // nothing could play.
  engine::Random::ScriptInts({1, 1});
  InitAndShow();
  ASSERT_EQ(Offered(), (std::vector<int>{2, 3}));
  ads->SetRewardedReady(true);
  Button(1)->OnClickButton();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 99);
  EXPECT_EQ(PlayerPrefsManager::GoldUpgradeLevel(), 1);
  EXPECT_EQ(ads->RewardedShows(), 0);
}

TEST_F(UpgradeButtonsTest, Level31IsTheTop) {
  Levels(30, 31, 31);
  // The exact price at level 30, so the purchase reaches 31 and spends everything.
  PlayerPrefsManager::SetGold(3000);
  InitAndShow();
  Button(1)->OnClickButton();
  EXPECT_EQ(PlayerPrefsManager::GoldUpgradeLevel(), 31);
  EXPECT_EQ(Button(1)->ValueText->GetText(), "Lv31");
  for (int id = 1; id <= 3; ++id) {
    EXPECT_TRUE(Shows(id, "MaxPanel")) << id;
    EXPECT_FALSE(Button(id)->Interactable()) << id;
  }
  // All at the top: nothing to offer, and a click past the top buys nothing.
  EXPECT_TRUE(Offered().empty());
  // Far more than the 3100 shown at level 31, so only the level cap can stop the click.
  PlayerPrefsManager::SetGold(100000);
  Button(1)->OnClickButton();
  EXPECT_EQ(PlayerPrefsManager::GoldUpgradeLevel(), 31);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 100000);
}

TEST_F(UpgradeButtonsTest, WithTwoUpgradesAtTheTopOnlyTheThirdIsOffered) {
  // Upgrades at level 31 leave the draw, so one candidate remains and there is no second offer. No
  // scripted draws are needed, because any draw from a single entry gives 2.
  Levels(31, 5, 31);
  InitAndShow();
  EXPECT_EQ(Offered(), std::vector<int>{2});
  EXPECT_TRUE(Shows(1, "MaxPanel"));
  EXPECT_TRUE(Shows(3, "MaxPanel"));
}

// The upgrade is paid by the reward, not by the click, and costs no gold. Button 1 locks again
// afterwards because its offer is spent and level 2 costs 200.
TEST_F(UpgradeButtonsTest, TheAdvertPaysTheUpgradeOfThePressedButtonAndTheOtherOfferStays) {
  engine::Random::ScriptInts({0, 0});
  InitAndShow();
  ASSERT_EQ(Offered(), (std::vector<int>{1, 2}));
  ads->SetRewardedReady(true);
  Button(1)->OnClickButton();
  EXPECT_EQ(ads->RewardedShows(), 1);
  EXPECT_TRUE(upgrades->AdPending());
  WatchToTheEnd();
  EXPECT_FALSE(upgrades->AdPending());
  EXPECT_EQ(PlayerPrefsManager::GoldUpgradeLevel(), 2);
  EXPECT_EQ(PlayerPrefsManager::SpeedUpgradeLevel(), 1);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 0);
  // No new offer after an advert: the speed offer stays and growth stays locked.
  EXPECT_EQ(Offered(), std::vector<int>{2});
  EXPECT_TRUE(Shows(1, "Lock"));
  EXPECT_TRUE(Shows(3, "Lock"));
}

TEST_F(UpgradeButtonsTest, ClicksWhileTheAdvertShowsAreIgnored) {
  engine::Random::ScriptInts({0, 0});
  InitAndShow();
  ads->SetRewardedReady(true);
  Button(1)->OnClickButton();
  // Gold arrives meanwhile; neither the other offer nor a purchase may take
  // the advert's reward or the gold.
  PlayerPrefsManager::SetGold(1000);
  // Ready again, so a second advert could start, and 1000 gold would cover speed at 150 or growth
  // at 200. The pending advert alone makes the next two clicks do nothing.
  ads->SetRewardedReady(true);
  Button(2)->OnClickButton();
  Button(3)->OnClickButton();
  EXPECT_EQ(ads->RewardedShows(), 1);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 1000);
  WatchToTheEnd();
  EXPECT_EQ(PlayerPrefsManager::GoldUpgradeLevel(), 2);
  EXPECT_EQ(PlayerPrefsManager::SpeedUpgradeLevel(), 1);
  EXPECT_EQ(PlayerPrefsManager::GrowthUpgradeLevel(), 1);
}

TEST_F(UpgradeButtonsTest, AnAdvertClosedEarlyOrMissingChangesNothingAndKeepsTheOffer) {
  engine::Random::ScriptInts({0, 0});
  InitAndShow();
  // None ready: closed at once.
  Button(1)->OnClickButton();
  EXPECT_FALSE(upgrades->AdPending());
  ads->SetRewardedReady(true);
  Button(1)->OnClickButton();
  // Closed without EarnReward, so the level stays and both offers remain for another try.
  ads->CloseRewarded();
  Frames(2);
  EXPECT_FALSE(upgrades->AdPending());
  EXPECT_EQ(PlayerPrefsManager::GoldUpgradeLevel(), 1);
  EXPECT_EQ(Offered(), (std::vector<int>{1, 2}));
}

TEST_F(UpgradeButtonsTest, TheUpgradeEventFiresOncePerUpgradeBeforeTheLevelIsSaved) {
  std::vector<int> levelsSeen;
  upgrades->UpgradeAction += [&] { levelsSeen.push_back(PlayerPrefsManager::SpeedUpgradeLevel()); };
  // Covers exactly two speed upgrades, 150 at level 1 and 300 at level 2. The listener sees the
  // level being left, 1 then 2, so a handler that needs the new level cannot read it from the
  // saved value.
  PlayerPrefsManager::SetGold(150 + 300);
  InitAndShow();
  Button(2)->OnClickButton();
  Button(2)->OnClickButton();
  EXPECT_EQ(levelsSeen, (std::vector<int>{1, 2}));
  EXPECT_EQ(PlayerPrefsManager::SpeedUpgradeLevel(), 3);
}

TEST_F(UpgradeButtonsTest, TheOfferHighlightAppearsOneSecondOfGameTimeAfterShow) {
  engine::Random::ScriptInts({0, 0});
  InitAndShow();
  EXPECT_FALSE(Shows(1, "AdEffect"));
  // 50 frames are about 0.83 s and 65 about 1.08 s, so the checks sit on either side of one
  // second. Button 3 has no offer and gets no highlight.
  Frames(50);
  EXPECT_FALSE(Shows(1, "AdEffect"));
  Frames(15);
  EXPECT_TRUE(Shows(1, "AdEffect"));
  EXPECT_FALSE(Shows(3, "AdEffect"));
}

}  // namespace

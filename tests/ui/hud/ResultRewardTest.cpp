/*
 * Drives a ResultReward through a minimal owner component instead of a real popup. Begin opens a
 * showing, Collect or a watched advert takes the reward, and the action handed to the last fly-in
 * ends it. The fixture stores those actions, so a test decides when the coins land. Outcomes are
 * read from the saved gold and from the owner's two counters.
 */
#include "ui/hud/ResultReward.h"

#include <vector>

#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/FakeAdManager.h"
#include "ui/hud/HudTestSupport.h"
#include "ui/toolkit/UINumberAnimation.h"

namespace {

// The least a popup lends its reward: a fly-in action and counts of its
// buttons stopping and of its ends.
class RewardOwner : public engine::ComponentClone<RewardOwner> {
 public:
  RewardOwner() = default;
  // Copies only the base. The members run their initialisers again, so the copy's reward is bound
  // to the copy's own action, references and counters; a memberwise copy would leave it pointing
  // into the other object.
  RewardOwner(const RewardOwner& other) : ComponentClone(other) {}

  ResultReward::GoldAnim GoldAnimAction;
  engine::Ref<engine::RectTransform> rewardImage;
  engine::Ref<UINumberAnimation> rewardText;
  int stops = 0;
  int ends = 0;
  // Holds the addresses of the members above, so it stays last: built after them and destroyed
  // before them.
  ResultReward reward{{this, &GoldAnimAction, &rewardImage, &rewardText, [this] { ++stops; }, [this] { ++ends; }}};
};

class ResultRewardTest : public hudtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ads = engine::GameObject::Create("Ads")->AddComponent<adtest::FakeAdManager>();
    owner = engine::GameObject::Create("Popup")->AddComponent<RewardOwner>();
    PlayerPrefsManager::SetGold(0);
  }

  void RecordFlyIns() {
    // Keeps done instead of calling it, so the reward stays unfinished until the test invokes the
    // stored action.
    owner->GoldAnimAction.Add([this](engine::Vector3, engine::Action<> done) { flyInEnds.push_back(std::move(done)); });
  }
  // The advert is ready and asked for; watching it to the end pays on a later frame.
  void AskBonus() {
    ads->SetRewardedReady(true);
    owner->reward.AskBonus();
  }
  void WatchAdToTheEnd() {
    ads->EarnReward();
    ads->CloseRewarded();
    Step();
  }

  adtest::FakeAdManager* ads = nullptr;
  RewardOwner* owner = nullptr;
  std::vector<engine::Action<>> flyInEnds;
};

// Gold saved after each step, for a reward of 40 paid as the popup opens
// or when it is collected.
struct PayCase {
  ResultReward::PaidOn paidOn;
  bool bonus;
  int goldAfterBegin;
  int goldAfterTaking;
};

class ResultRewardPayTest : public ResultRewardTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ResultRewardPayTest, TheRewardIsPaidOnceAndTheBonusMakesItThreeTimes) {
  const PayCase& c = GetParam();
  RecordFlyIns();
  owner->reward.Begin(40, false, c.paidOn);
  EXPECT_EQ(PlayerPrefsManager::Gold(), c.goldAfterBegin);
  if (c.bonus) {
    AskBonus();
    WatchAdToTheEnd();
  } else {
    owner->reward.Collect();
  }
  EXPECT_EQ(PlayerPrefsManager::Gold(), c.goldAfterTaking);
  owner->reward.Collect();
  EXPECT_EQ(PlayerPrefsManager::Gold(), c.goldAfterTaking) << "a second collect pays nothing";
  EXPECT_EQ(owner->stops, 1);
  // The bonus flies coins three times, a plain collect once. The last action is the one that ends
  // the reward, hence back() below.
  ASSERT_EQ(flyInEnds.size(), c.bonus ? 3u : 1u);
  EXPECT_EQ(owner->ends, 0) << "the popup waits for the coins";
  flyInEnds.back().Invoke();
  EXPECT_EQ(owner->ends, 1);
}

// With PaidOn::Show the 40 is already saved by Begin, so the advert adds only 80 to reach 120.
// With PaidOn::Collect nothing is saved until the taking, which then adds the full 40 or 120.
INSTANTIATE_TEST_SUITE_P(Pays, ResultRewardPayTest,
                         ::testing::Values(PayCase{ResultReward::PaidOn::Show, false, 40, 40},
                                           PayCase{ResultReward::PaidOn::Show, true, 40, 120},
                                           PayCase{ResultReward::PaidOn::Collect, false, 0, 40},
                                           PayCase{ResultReward::PaidOn::Collect, true, 0, 120}));

TEST_F(ResultRewardTest, AnAdvertOrFlyInOfAnEarlierShowingChangesNothing) {
  RecordFlyIns();
  owner->reward.Begin(40, false, ResultReward::PaidOn::Collect);
  owner->reward.Collect();
  ASSERT_EQ(flyInEnds.size(), 1u);
  // A new Begin reopens the reward, so the action kept from the first showing is stale from here
  // on.
  owner->reward.Begin(10, false, ResultReward::PaidOn::Collect);
  flyInEnds[0].Invoke();
  EXPECT_EQ(owner->ends, 0) << "the last showing's coins do not end this one";
  EXPECT_FALSE(owner->reward.Finished());

  AskBonus();
  // The third showing opens while the advert asked for in the second is still playing, so its
  // payout is dropped. The 40 gold below comes from the first showing's collect.
  owner->reward.Begin(10, false, ResultReward::PaidOn::Collect);
  WatchAdToTheEnd();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 40);
  EXPECT_FALSE(owner->reward.Collected());
  EXPECT_EQ(flyInEnds.size(), 1u);
}

TEST_F(ResultRewardTest, AnotherOfferPaysOnlyWhileTheRewardIsOpen) {
  int paid = 0;
  owner->reward.Begin(40, false, ResultReward::PaidOn::Collect);
  ads->SetRewardedReady(true);
  // AskAdvert runs the given callback in place of the bonus and leaves the reward open, which is
  // why a second advert can be asked for below.
  owner->reward.AskAdvert([&paid] { ++paid; });
  WatchAdToTheEnd();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 0) << "the offer's own reward is the popup's business";

  ads->SetRewardedReady(true);
  owner->reward.AskAdvert([&paid] { ++paid; });
  owner->reward.Collect();
  WatchAdToTheEnd();
  EXPECT_EQ(paid, 1) << "collected while the advert played";
  ads->SetRewardedReady(true);
  owner->reward.AskAdvert([&paid] { ++paid; });
  EXPECT_EQ(ads->RewardedShows(), 2) << "nothing is asked once the reward is taken";
}

TEST_F(ResultRewardTest, APopupDestroyedWhileItsAdvertPlaysIsNotTouched) {
  owner->reward.Begin(40, false, ResultReward::PaidOn::Collect);
  AskBonus();
  engine::Destroy(owner->GetGameObject());
  // Lets a frame pass after Destroy, so the advert ends when the owner is already gone and its
  // payout must not reach it.
  Step();
  WatchAdToTheEnd();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 0);
}

TEST_F(ResultRewardTest, AFlyInThatDestroysThePopupStopsTheRest) {
  int flyIns = 0;
  // A bonus otherwise starts three fly-ins. This listener destroys the owner during the first, so
  // the reward has to notice that before it starts the second.
  owner->GoldAnimAction.Add([this, &flyIns](engine::Vector3, engine::Action<>) {
    ++flyIns;
    engine::Destroy(owner->GetGameObject());
  });
  owner->reward.Begin(40, false, ResultReward::PaidOn::Collect);
  AskBonus();
  WatchAdToTheEnd();
  EXPECT_EQ(flyIns, 1);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 120) << "paid before the coins flew";
}

// With no listener on GoldAnimAction nobody can hand back an end, so the reward ends by itself
// once paid. The key count goes from 1 to 2, and the extra Finish changes neither it nor the end
// count.
TEST_F(ResultRewardTest, WithoutAFlyInTheRewardEndsAtOnceAndSavesTheKeyOnce) {
  PlayerPrefsManager::SetKeyNum(1);
  owner->reward.Begin(40, true, ResultReward::PaidOn::Collect);
  AskBonus();
  WatchAdToTheEnd();
  EXPECT_EQ(owner->ends, 1);
  owner->reward.Finish();
  EXPECT_EQ(owner->ends, 1);
  EXPECT_EQ(PlayerPrefsManager::KeyNum(), 2);
  EXPECT_TRUE(owner->reward.AdWatched());
}

}  // namespace

/*
 * Tests a gold shop that pays for watched adverts, starts coin flights and plays a short way out
 * when closed. A fake ad manager decides whether an advert is ready, earned or closed, and payment
 * is read from the saved gold. Flights are recorded by their start position, which shows the image
 * they came from. Most tests open the shop with Show first, and time moves in frames of 1/60 s.
 */
#include "ui/menus/ShopPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerPrefsManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/FakeAdManager.h"
#include "ui/menus/ShopItem.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The shop as its template makes it: four tiles with the indices 0 … 3 in
// scene order 2, 0, 3, 1, each with its coin image at its own place, a
// reward button with its coin image, and a close button.
class ShopPopupTest : public savedstate::SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    ads = GameObject::Create("AdManager")->AddComponent<adtest::FakeAdManager>();
    GameObject* root = GameObject::Create<engine::RectTransform>("ShopPopup");
    root->SetActive(false);
    const int indices[] = {2, 0, 3, 1};
    // The scene order differs from the indices on purpose of the lookup: taking tiles by child
    // position would pick the wrong one.
    for (int i = 0; i < 4; ++i) {
      GameObject* tile = GameObject::Create<engine::RectTransform>("Tile", root->GetTransform());
      GameObject* coin = GameObject::Create<engine::RectTransform>("GoldImage", tile->GetTransform());
      // The x position is ten times the index, so the start of a flight names its tile: 30 means
      // index 3.
      coin->GetTransform()->SetPosition(Vector3(static_cast<float>(indices[i]) * 10.0f, 0.0f, 0.0f));
      tile->AddComponent<ShopItem>()->index = indices[i];
    }
    GameObject::Create<engine::RectTransform>("CloseButton", root->GetTransform())->AddComponent<engine::Button>();
    GameObject* reward = GameObject::Create<engine::RectTransform>("RewardButton", root->GetTransform());
    reward->AddComponent<engine::Button>();
    GameObject::Create<engine::RectTransform>("RewardImage", reward->GetTransform())
        ->GetTransform()
        ->SetPosition(Vector3(0.0f, -50.0f, 0.0f));
    shop = root->AddComponent<ShopPopup>();
    shop->ShowAction += [this] { calls.push_back("show"); };
    shop->HideAction += [this] { calls.push_back("hide"); };
    shop->SetGoldAnimAction([this](Vector3 from) { flights.push_back(from); });
  }

  // Rounds to the nearest whole frame: 0.4 s gives 24 frames and 0.15 s gives 9.
  static void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) engine::Runtime::Step(1.0f / 60.0f);
  }
  // The reward must be earned before the advert closes, since a close without it pays nothing. The
  // two frames let the result reach the shop.
  void WatchToTheEnd() {
    ads->EarnReward();
    ads->CloseRewarded();
    Seconds(2.0f / 60.0f);
  }

  adtest::FakeAdManager* ads = nullptr;
  ShopPopup* shop = nullptr;
  std::vector<std::string> calls;
  std::vector<Vector3> flights;
};

TEST_F(ShopPopupTest, ARewardPaysExactly100WithOneCoinFlightFromTheRewardImage) {
  PlayerPrefsManager::SetGold(40);
  shop->Show(nullptr);
  ads->SetRewardedReady(true);
  shop->OnClickRewardButton();
  // The click only starts the advert; the gold is still the old amount until it has been watched.
  EXPECT_EQ(PlayerPrefsManager::Gold(), 40);
  WatchToTheEnd();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 140);
  ASSERT_EQ(flights.size(), 1u);
  // Only the reward's image sits at y = -50, while the tiles' coins are at y = 0.
  EXPECT_FLOAT_EQ(flights[0].y, -50.0f);
  // Again and again: every earned reward pays.
  ads->SetRewardedReady(true);
  shop->OnClickRewardButton();
  WatchToTheEnd();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 240);
  EXPECT_EQ(flights.size(), 2u);
}

TEST_F(ShopPopupTest, AnAdvertClosedEarlyOrMissingPaysNothing) {
  shop->Show(nullptr);
  // No advert is ready yet, so this first click covers the missing one; the second click below
  // covers one closed early.
  shop->OnClickRewardButton();
  ads->SetRewardedReady(true);
  shop->OnClickRewardButton();
  ads->CloseRewarded();
  Seconds(0.1f);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 0);
  EXPECT_TRUE(flights.empty());
}

TEST_F(ShopPopupTest, ClosingPlaysOutForHalfASecondAndIgnoresRewardsAndSecondShows) {
  shop->Show(nullptr);
  shop->Show(nullptr);
  shop->OnClickCloseButton();
  shop->OnClickCloseButton();
  // Two shows and two closes leave one call of each, so repeats are ignored.
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide"}));
  ads->SetRewardedReady(true);
  shop->OnClickRewardButton();
  EXPECT_EQ(ads->RewardedShows(), 0);
  // Showing the shop during its way out does not stop the closing: 0.4 s later it is still open,
  // and at 0.55 s, past the half second, it is gone.
  shop->Show(nullptr);
  Seconds(0.4f);
  EXPECT_TRUE(shop->IsOpen());
  Seconds(0.15f);
  EXPECT_FALSE(shop->IsOpen());
  shop->Show(nullptr);
  EXPECT_TRUE(shop->IsOpen());
  // A new Show after the end must also clear the closing state, or the reopened shop would go on
  // refusing rewards.
  EXPECT_FALSE(shop->IsClosing());
}

// Holds an amount of gold and the x positions where its flights start; an empty list means that no
// flight is expected.
struct PackCase {
  int amount;
  std::vector<float> fromX;
};

class ShopPackTest : public ShopPopupTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(ShopPackTest, TheFlightOfAPackStartsAtTheTilesOfThatPack) {
  // Show is not called first, so the tiles must be found even while the shop is still inactive.
  shop->ShowGoldAnim(GetParam().amount);
  std::vector<float> xs;
  for (const Vector3& from : flights) xs.push_back(from.x);
  EXPECT_EQ(xs, GetParam().fromX);
}

// The four pack amounts belong to the indices 0 to 3 in rising order. The 100 paid for an advert
// is not a pack, so it starts no flight here.
INSTANTIATE_TEST_SUITE_P(Amounts, ShopPackTest,
                         ::testing::Values(PackCase{800, {0.0f}}, PackCase{3250, {10.0f}}, PackCase{9000, {20.0f}},
                                           PackCase{24000, {30.0f}}, PackCase{100, {}}));

}  // namespace

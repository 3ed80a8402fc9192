/*
 * Plays adverts on the desktop network by stepping its clock by hand and clicking its controls,
 * and records the callbacks in order. Load and the outcome of a click are followed by an Update
 * before they are checked, so zero-length updates appear between steps. Every test starts with a
 * rewarded advert already on screen, which the second-advert and banner tests build on.
 */
#include "services/DesktopAdNetwork.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/SceneTestSupport.h"

namespace {

using ::testing::ElementsAre;
using Kind = AdNetwork::Kind;

// A rewarded advert on the window network, loaded and shown.
class DesktopAdNetworkTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    network = std::make_unique<DesktopAdNetwork>();
    advert = network->Create(Kind::Rewarded, "unit");
    advert->OnRewardEarned += [this] { events.push_back("reward"); };
    advert->OnClosed += [this] { events.push_back("closed"); };
    advert->Load();
    network->Update(0.0f);
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against an advert
    // that did not load.
    ASSERT_TRUE(advert->IsLoaded());
    advert->Show();
  }
  void TearDown() override {
    advert.reset();
    network.reset();
    EngineTest::TearDown();
  }

  // Steps in tenths of a second. Adding 0.5 before the cast rounds to the nearest count, so 0.5 s
  // gives 5 updates even if the product lands just below 5.
  void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 10.0f + 0.5f); i < n; ++i) network->Update(0.1f);
  }

  std::unique_ptr<DesktopAdNetwork> network;
  std::shared_ptr<AdNetwork::Advert> advert;
  std::vector<std::string> events;
};

TEST_F(DesktopAdNetworkTest, WatchedToTheEndItPaysWhenClosed) {
  EXPECT_TRUE(network->PanelOpen());
  // Showing uses up the load; another show would need a new Load.
  EXPECT_FALSE(advert->IsLoaded());
  network->ClickClose();  // no close control yet
  // Stops 0.2 s short of the end; the 0.5 s that follows passes it by about 0.3 s, clear of
  // rounding in the summed steps.
  Seconds(network->rewardedSeconds - 0.2f);
  EXPECT_TRUE(events.empty());
  Seconds(0.5f);
  EXPECT_TRUE(network->PanelOpen());
  network->ClickClose();
  network->Update(0.0f);
  EXPECT_THAT(events, ElementsAre("reward", "closed"));
  EXPECT_FALSE(network->PanelOpen());
}

TEST_F(DesktopAdNetworkTest, SkippedEarlyItClosesWithoutTheReward) {
  Seconds(1.0f);
  network->ClickSkip();
  network->Update(0.0f);
  EXPECT_THAT(events, ElementsAre("closed"));
}

TEST_F(DesktopAdNetworkTest, ASecondFullScreenAdvertCannotShowOverTheFirst) {
  auto other = network->Create(Kind::Interstitial, "other");
  int failed = 0;
  other->OnShowFailed += [&failed] { ++failed; };
  other->Load();
  network->Update(0.0f);
  other->Show();
  network->Update(0.0f);
  EXPECT_EQ(failed, 1);
}

TEST_F(DesktopAdNetworkTest, TheBannerIsAStripThatShowsAndHides) {
  auto banner = network->Create(Kind::Banner, "banner");
  banner->Load();
  network->Update(0.0f);
  banner->Show();
  // The rewarded panel from SetUp is still open, so a banner is not held back by a full-screen
  // advert.
  EXPECT_TRUE(network->BannerVisible());
  banner->Hide();
  EXPECT_FALSE(network->BannerVisible());
}

}  // namespace

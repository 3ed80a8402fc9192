/*
 * Drives the static AdManager calls through a fake ad manager and checks which callbacks run, in
 * what order and after how many frames. A test marks an advert ready, makes a request, reports a
 * reward or a close through the fake and then steps the runtime, since a waiting request acts on
 * those reports only during a step. The callbacks append to one list, so its order is the order in
 * which they ran. Banner polling, the play-count rule, the development switch, the flow log and
 * the parsing of the timing line are tested on their own.
 */
#include "services/AdManager.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "support/FakeAdManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdManagerTest : public savedstate::SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    manager = engine::GameObject::Create("AdManager")->AddComponent<adtest::FakeAdManager>();
    network = manager;
  }

  static void Step(int frames = 1, float delta = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }

  // Callbacks that write what ran, in order.
  engine::Action<> Record(std::string text) {
    return [this, text] { calls.push_back(text); };
  }

  // The prefix tells the callbacks of several requests apart: "first " gives "first closed" and
  // "first reward".
  void RequestRewarded(const std::string& who = "") {
    AdManager::ShowRewardedAd(Record(who + "reward"), Record(who + "closed"));
  }

  // Both pointers name the same component: manager is used for its settings, network for playing
  // the advert's side. The game object owns it, so neither may be used after a test destroys that
  // object.
  adtest::FakeAdManager* manager = nullptr;
  adtest::FakeAdManager* network = nullptr;
  std::vector<std::string> calls;
};

// ---- Rewarded adverts.

TEST_F(AdManagerTest, RewardedWithoutAReadyAdvertClosesBeforeReturning) {
  RequestRewarded();
  EXPECT_THAT(calls, ElementsAre("closed"));
  // Further frames show that the close is not delivered a second time.
  Step(3);
  EXPECT_THAT(calls, ElementsAre("closed"));
  EXPECT_EQ(network->RewardedShows(), 0);
}

TEST_F(AdManagerTest, RewardedWithoutAnAdManagerClosesAtOnce) {
  engine::Destroy(manager->GetGameObject());
  RequestRewarded();
  EXPECT_THAT(calls, ElementsAre("closed"));
}

// Which callbacks a request leaves out, and what the watched advert then calls.
struct AbsentCallbackCase {
  const char* name;
  bool withReward;
  bool withClosed;
  std::vector<std::string> calls;
};

class AdManagerAbsentCallbackTest : public AdManagerTest,
                                    public ::testing::WithParamInterface<AbsentCallbackCase> {};

TEST_P(AdManagerAbsentCallbackTest, TheAdvertRunsToItsEndAndTheNextRequestShowsAnother) {
  const AbsentCallbackCase& c = GetParam();
  network->SetRewardedReady(true);
  AdManager::ShowRewardedAd(c.withReward ? Record("reward") : nullptr, c.withClosed ? Record("closed") : nullptr);
  EXPECT_EQ(network->RewardedShows(), 1);
  network->EarnReward();
  network->CloseRewarded();
  Step();
  EXPECT_EQ(calls, c.calls);

  // A second full round shows that the missing callback did not leave the first request waiting,
  // which would have refused this one.
  calls.clear();
  network->SetRewardedReady(true);
  RequestRewarded("next ");
  EXPECT_EQ(network->RewardedShows(), 2);
  network->EarnReward();
  network->CloseRewarded();
  Step();
  EXPECT_THAT(calls, ElementsAre("next closed", "next reward"));
}

// The last argument names the cases in the test output; GoogleTest needs such names to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Requests, AdManagerAbsentCallbackTest,
    ::testing::Values(AbsentCallbackCase{"NoReward", false, true, {"closed"}},
                      AbsentCallbackCase{"NoClose", true, false, {"reward"}},
                      AbsentCallbackCase{"Neither", false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AWatchedAdvertClosesThenRewardsInTheSameFrame) {
  network->SetRewardedReady(true);
  RequestRewarded();
  EXPECT_EQ(network->RewardedShows(), 1);
  Step(5);
  EXPECT_THAT(calls, IsEmpty());

  // The reward is reported before the close, yet the caller hears the close first; both callbacks
  // run within the one step.
  network->EarnReward();
  network->CloseRewarded();
  Step();
  EXPECT_THAT(calls, ElementsAre("closed", "reward"));
  Step(3);
  EXPECT_THAT(calls, ElementsAre("closed", "reward"));
}

TEST_F(AdManagerTest, AnAdvertClosedEarlyOnlyCloses) {
  network->SetRewardedReady(true);
  RequestRewarded();
  network->CloseRewarded();
  Step();
  EXPECT_THAT(calls, ElementsAre("closed"));
}

// The request ends in the step that sees the close, so a reward flag raised afterwards has no
// waiting request left to pay.
TEST_F(AdManagerTest, ARewardReportedAfterTheCloseWasSeenIsNotHonoured) {
  network->SetRewardedReady(true);
  RequestRewarded();
  network->CloseRewarded();
  Step();
  network->EarnReward();
  Step(3);
  EXPECT_THAT(calls, ElementsAre("closed"));
}

TEST_F(AdManagerTest, FlagsLeftFromAnEarlierAdvertAreClearedBeforeShowing) {
  // If these flags survived the request, its first step would take them for its own advert's
  // reports and both close and reward it.
  AdManager::SetRewardedAdClosed(true);
  AdManager::SetRewardEarned(true);
  network->SetRewardedReady(true);
  RequestRewarded();
  Step(2);
  EXPECT_THAT(calls, IsEmpty());
  network->CloseRewarded();
  Step();
  EXPECT_THAT(calls, ElementsAre("closed"));
}

// The waiting request keeps its advert; the second caller hears at once.
TEST_F(AdManagerTest, ASecondRewardedRequestWhileOneWaitsIsRefused) {
  network->SetRewardedReady(true);
  RequestRewarded("first ");
  // Made ready again, so that the refusal comes from the waiting request and not from the lack of
  // an advert.
  network->SetRewardedReady(true);
  RequestRewarded("second ");
  EXPECT_THAT(calls, ElementsAre("second closed"));
  EXPECT_EQ(network->RewardedShows(), 1);
  network->EarnReward();
  network->CloseRewarded();
  Step(2);
  EXPECT_THAT(calls, ElementsAre("second closed", "first closed", "first reward"));
  // Over: the next request is served again.
  network->SetRewardedReady(true);
  RequestRewarded("third ");
  EXPECT_EQ(network->RewardedShows(), 2);
}

// An advert that never reports back ends its wait after a minute of real
// time, unrewarded, even with the game paused.
TEST_F(AdManagerTest, ACloseCheckGivesUpAfterItsTimeout) {
  network->SetRewardedReady(true);
  network->SetInterstitialReady(true);
  // Game time stands still for the whole test, so only a wait counted in real time can run out.
  engine::TimeScaleRequest stopped;
  stopped.Set(0.0f);
  RequestRewarded();
  AdManager::ShowInterstitialAd(Record("interstitial closed"));
  network->EarnReward();
  // 236 steps of 0.25 s make 59 seconds, just short of the limit; the 8 after them reach 61. The
  // reward reported above is not paid, because no close ever came.
  Step(236, 0.25f);
  EXPECT_THAT(calls, IsEmpty());
  Step(8, 0.25f);
  EXPECT_THAT(calls, ElementsAre("closed", "interstitial closed"));
}

// ---- Interstitials.

TEST_F(AdManagerTest, InterstitialWithoutAReadyAdvertClosesAtOnce) {
  AdManager::ShowInterstitialAd(Record("closed"));
  EXPECT_THAT(calls, ElementsAre("closed"));
  EXPECT_EQ(network->InterstitialShows(), 0);
}

TEST_F(AdManagerTest, TwoWaitingInterstitialsBothCloseAtTheNextClose) {
  network->SetInterstitialReady(true);
  AdManager::ShowInterstitialAd(Record("first"));
  // Unlike a rewarded request, a second interstitial request is shown while the first still waits.
  // One close then ends both waits, in the order of the requests.
  network->SetInterstitialReady(true);
  AdManager::ShowInterstitialAd(Record("second"));
  Step(3);
  EXPECT_THAT(calls, IsEmpty());
  network->CloseInterstitial();
  Step();
  EXPECT_THAT(calls, ElementsAre("first", "second"));
  EXPECT_EQ(network->InterstitialShows(), 2);
}

// ---- Banner.

TEST_F(AdManagerTest, TheBannerIsAskedForOnceASecondOfGameTimeUntilItIsReady) {
  AdManager::ShowBannerAd();
  EXPECT_EQ(network->BannerReadyChecks(), 1);
  // The call itself makes the first check. These 10 steps cover 2.5 seconds and add the checks due
  // after one and two seconds, three in all.
  Step(10, 0.25f);
  EXPECT_EQ(network->BannerReadyChecks(), 3);

  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(0.0f);
  // Five real seconds at time scale zero add no check, because the wait between checks runs on
  // game time.
  Step(20, 0.25f);
  EXPECT_EQ(network->BannerReadyChecks(), 3);
  scaleRequest.Release();

  network->SetBannerReady(true);
  // 1.5 seconds is enough to reach the next check, whichever part of the current second has
  // already passed.
  Step(6, 0.25f);
  EXPECT_EQ(network->BannerShows(), 1);
  EXPECT_TRUE(network->BannerVisible());
  // Two more seconds would bring further shows if the polling went on after the banner appeared.
  Step(8, 0.25f);
  EXPECT_EQ(network->BannerShows(), 1);
}

TEST_F(AdManagerTest, AReadyBannerIsShownInsideTheCall) {
  network->SetBannerReady(true);
  AdManager::ShowBannerAd();
  EXPECT_EQ(network->BannerShows(), 1);
}

// ---- Advert timing.

struct TimingCase {
  int interval;
  int playNum;
  bool due;
};

class AdTimingTest : public AdManagerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AdTimingTest, IsDueWhenThePlayCountIsAMultipleOfTheInterval) {
  const TimingCase& c = GetParam();
  manager->adPlayStageNum = c.interval;
  PlayerPrefsManager::SetPlayNum(c.playNum);
  EXPECT_EQ(AdManager::AdTiming(), c.due);
}

// Due means no remainder: 4 is due for interval 2 but not for 3, and a play count of 0 is due for
// 2. Interval 0 is never due, as it cannot be divided by. The last case guards the one int
// remainder that overflows, INT_MIN by -1, which is undefined in C++.
INSTANTIATE_TEST_SUITE_P(Counts, AdTimingTest,
                         ::testing::Values(TimingCase{2, 0, true}, TimingCase{2, 1, false}, TimingCase{2, 4, true},
                                           TimingCase{3, 3, true}, TimingCase{3, 4, false},
                                           TimingCase{0, 0, false}, TimingCase{0, 6, false},
                                           TimingCase{-2, 4, true}, TimingCase{-1, INT_MIN, true}));

TEST_F(AdManagerTest, WithoutATimingFileTheIntervalIsTwo) {
  EXPECT_EQ(manager->adPlayStageNum, 2);
  EXPECT_TRUE(AdManager::AdTiming());
}

TEST_F(AdManagerTest, WithoutAnAdManagerNoAdvertIsDue) {
  // With a live manager and the same defaults the answer is true, as the test above shows, so
  // false here comes from the missing instance.
  engine::Destroy(manager->GetGameObject());
  EXPECT_FALSE(AdManager::AdTiming());
}

// ---- Development switch.

template <typename T>
constexpr bool kHasAdvertSwitch = requires(T& manager) { manager.disable = true; };

// Only development builds can switch adverts off; a release build has no
// switch at all and always answers that adverts are on.
TEST_F(AdManagerTest, TheAdvertSwitchExistsOnlyInDevelopmentBuilds) {
  // The requires expression turns false instead of failing to compile when the member does not
  // exist, so this line builds either way. Direct uses of disable have to stay inside the #if.
  EXPECT_EQ(kHasAdvertSwitch<AdManager>, SEAFEAST_DEV_TOOLS != 0);
  EXPECT_FALSE(AdManager::Disable());
#if SEAFEAST_DEV_TOOLS
  manager->disable = true;
  EXPECT_TRUE(AdManager::Disable());
  // The switch changes no request: a ready advert is still shown.
  network->SetRewardedReady(true);
  RequestRewarded();
  EXPECT_EQ(network->RewardedShows(), 1);
  // The switch belongs to the instance, so the static answer falls back to false once that is
  // destroyed.
  engine::Destroy(manager->GetGameObject());
  EXPECT_FALSE(AdManager::Disable());
#endif
}

// ---- Flow log.

TEST_F(AdManagerTest, FlowLinesAreWrittenOnlyWhenAskedFor) {
  engine::LogCapture log;
  network->SetRewardedReady(true);
  RequestRewarded();
  network->CloseRewarded();
  network->EarnReward();
  Step();
  EXPECT_TRUE(log.Lines().empty());

  manager->showFlow = true;
  network->SetRewardedReady(true);
  RequestRewarded();
  network->EarnReward();
  network->CloseRewarded();
  Step();
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) lines.push_back(line.text);
  // The capture spans both requests and the list is exact, so it also shows that the first request
  // added nothing.
  EXPECT_THAT(lines, ElementsAre("ShowRewardedAd A", "ShowRewardedAd B", "CheckRewardedAdCloseRoutine A",
                                 "CheckRewardedAdCloseRoutine B"));
}

TEST_F(AdManagerTest, ASecondAdManagerDeactivatesItself) {
  auto* second = engine::GameObject::Create("Second");
  second->AddComponent<adtest::FakeAdManager>();
  // No frame is stepped: adding the component is enough for the newcomer to switch its object off,
  // and the first manager stays the instance.
  EXPECT_EQ(AdManager::Instance(), manager);
  EXPECT_FALSE(second->ActiveSelf());
}

}  // namespace

namespace {

// The first line of the advert-timing file, and the interval it gives.
struct TimingLineCase {
  const char* text;
  // No value means the line is refused, which differs from 0, a valid interval for which no advert
  // is due.
  std::optional<int> interval;
};

class AdTimingFileTest : public ::testing::TestWithParam<TimingLineCase> {};

TEST_P(AdTimingFileTest, ReadsFieldOneOfTheFirstLine) {
  EXPECT_EQ(AdManager::ParseAdTiming(GetParam().text), GetParam().interval) << GetParam().text;
}

// The number is what follows the first tab, up to the next tab or line end, with spaces around it
// dropped and a sign allowed. Anything left over refuses it, as in 3.5. 99999999999 does not fit
// an int; 1001 does, yet is refused by a range limit. In the last case the first line is blank,
// and the second is not tried.
INSTANTIATE_TEST_SUITE_P(
    Lines, AdTimingFileTest,
    ::testing::Values(TimingLineCase{"interval\t3", 3}, TimingLineCase{"interval\t3\n", 3}, TimingLineCase{"interval\t3\r\n", 3},
                      TimingLineCase{"interval\t 4 \tnote\nsecond\t9", 4}, TimingLineCase{"interval\t0", 0},
                      TimingLineCase{"interval\t-2", -2}, TimingLineCase{"interval\t+5", 5},
                      TimingLineCase{"interval 3", std::nullopt}, TimingLineCase{"interval\tthree", std::nullopt},
                      TimingLineCase{"interval\t", std::nullopt}, TimingLineCase{"", std::nullopt},
                      TimingLineCase{"interval\t3.5", std::nullopt}, TimingLineCase{"interval\t99999999999", std::nullopt},
                      TimingLineCase{"interval\t1001", std::nullopt}, TimingLineCase{"\ninterval\t3", std::nullopt}));

}  // namespace

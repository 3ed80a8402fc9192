#include "services/AdMobManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/SavedStateTestSupport.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "services/HeadlessAdNetwork.h"
#include "support/SceneTestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = AdNetwork::Kind;

constexpr float kFrame = 1.0f / 60.0f;

// The wrapper on the headless network, started and initialised.
class AdMobManagerTest : public savedstate::SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    network = std::make_shared<HeadlessAdNetwork>();
    manager = engine::GameObject::Create("Services")->AddComponent<AdMobManager>();
    manager->SetNetwork(network);
    // Set before the first step, so that the adverts loaded at start-up already follow the
    // behaviour a derived fixture chose.
    Script(*network);
    // The wrapper looks for the end of the initialisation once a second.
    Step(70);
  }

  // How the network behaves from the start.
  virtual void Script(HeadlessAdNetwork& /*network*/) {}

  static void Step(int frames = 1, float delta = kFrame) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }

  engine::Action<> Record(std::string text) {
    return [this, text] { calls.push_back(text); };
  }
  void RequestRewarded() { AdManager::ShowRewardedAd(Record("reward"), Record("closed")); }

  // Shared with the manager, so a test can read the counts and change the behaviour while the
  // manager uses the network.
  std::shared_ptr<HeadlessAdNetwork> network;
  AdMobManager* manager = nullptr;
  std::vector<std::string> calls;
};

TEST_F(AdMobManagerTest, ReadsItsIdsAndRequestsEachAdvertOnceInitialised) {
  EXPECT_EQ(manager->AndroidAdRewardedID, "seafeast-rewarded-0001");
  EXPECT_TRUE(manager->Initialized());
  EXPECT_EQ(network->Created(Kind::Interstitial), 1);
  EXPECT_EQ(network->Created(Kind::Rewarded), 1);
  EXPECT_EQ(network->Created(Kind::Banner), 1);
}

TEST_F(AdMobManagerTest, AWatchedRewardedAdvertClosesThenRewardsAndLoadsTheSameObjectAgain) {
  RequestRewarded();
  EXPECT_EQ(network->Shows(Kind::Rewarded), 1);
  // The default advert closes after one second: 30 frames are half of that, and the 40 after them
  // bring the total to about 1.17 seconds.
  Step(30);
  EXPECT_THAT(calls, IsEmpty());
  Step(40);
  EXPECT_THAT(calls, ElementsAre("closed", "reward"));
  // One object but two loads: after the close the wrapper loads the same advert again instead of
  // creating another.
  EXPECT_EQ(network->Created(Kind::Rewarded), 1);
  EXPECT_EQ(network->Loads(Kind::Rewarded), 2);
}

// Behaviours of the network and what the caller of a rewarded request hears.
struct RewardedCase {
  const char* name;
  const char* script;
  // Frames to step after the request. Adverts that close after 5 frames get 10; the others get a
  // few, which would also reveal a late extra callback.
  int frames;
  std::vector<std::string> calls;
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of its
// raw bytes.
void PrintTo(const RewardedCase& c, std::ostream* out) { *out << c.name; }

class RewardedScriptTest : public AdMobManagerTest, public ::testing::WithParamInterface<RewardedCase> {
 protected:
  void Script(HeadlessAdNetwork& script) override {
    const auto parsed = HeadlessAdNetwork::ParseScript(GetParam().script);
    ASSERT_TRUE(parsed.script) << parsed.error;
    // Only the rewarded entry is copied, so the other two kinds keep the network's own behaviour.
    script.BehaviourOf(Kind::Rewarded) = parsed.script->behaviours[static_cast<std::size_t>(Kind::Rewarded)];
  }
};

TEST_P(RewardedScriptTest, TheCallerAlwaysHearsTheClose) {
  RequestRewarded();
  Step(GetParam().frames);
  EXPECT_EQ(calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, RewardedScriptTest,
    ::testing::Values(RewardedCase{"NoReward", "rewarded ready close 5f no-reward", 10, {"closed"}},
                      RewardedCase{"Reward", "rewarded ready close 5f reward", 10, {"closed", "reward"}},
                      RewardedCase{"ShowFails", "rewarded show-fails", 3, {"closed"}},
                      RewardedCase{"NotReady", "rewarded not-ready", 3, {"closed"}},
                      RewardedCase{"LoadFails", "rewarded load-fails", 3, {"closed"}}));

TEST_F(AdMobManagerTest, NothingReadyClosesInsideTheCall) {
  // This affects later loads only. The advert loaded at start-up is still shown by the first
  // request; the load after its close brings nothing ready, so the second request has nothing to
  // show.
  network->BehaviourOf(Kind::Rewarded).load = HeadlessAdNetwork::Behaviour::Load::NotReady;
  RequestRewarded();  // the ready advert of the start-up
  Step(70);
  // Drops the first advert's callbacks, leaving only those of the second request to compare.
  calls.clear();
  RequestRewarded();
  EXPECT_THAT(calls, ElementsAre("closed"));
}

TEST_F(AdMobManagerTest, OneLoadPerKindIsInFlight) {
  network->BehaviourOf(Kind::Interstitial).load = HeadlessAdNetwork::Behaviour::Load::NotReady;
  AdManager::ShowInterstitialAd(Record("first"));
  Step(70);
  // By now the first advert has closed and its next load has brought nothing ready. Five more
  // requests must not create an object on top of that load.
  const int created = network->Created(Kind::Interstitial);
  for (int i = 0; i < 5; ++i) AdManager::ShowInterstitialAd(Record("again"));
  EXPECT_EQ(network->Created(Kind::Interstitial), created);
}

// The showing advert is not replaced by the second request's readiness
// check, so its close still reaches the first caller.
TEST_F(AdMobManagerTest, AnInterstitialAskedForWhileOneShowsLeavesItAlone) {
  AdManager::ShowInterstitialAd(Record("first"));
  AdManager::ShowInterstitialAd(Record("second"));
  // The second caller hears its close inside the call, as the one interstitial is already on
  // screen; the first hears it when that advert closes about a second later.
  EXPECT_THAT(calls, ElementsAre("second"));
  Step(70);
  EXPECT_THAT(calls, ElementsAre("second", "first"));
  EXPECT_EQ(network->Created(Kind::Interstitial), 1);
}

// The banner fails from its very first load, so the retries are already running when the test body
// starts.
class FailingBannerTest : public AdMobManagerTest {
 protected:
  void Script(HeadlessAdNetwork& script) override {
    script.BehaviourOf(Kind::Banner).load = HeadlessAdNetwork::Behaviour::Load::Fails;
  }
};

// A failing banner is asked for again after 1, 2, 4 … seconds, never more than a minute.
TEST_F(FailingBannerTest, BacksOff) {
  Step(1);
  const int before = network->Loads(Kind::Banner);
  EXPECT_FLOAT_EQ(manager->NextBannerRetry(), 2.0f);
  // 62 frames are just over one second, enough for exactly one more load, whose failure doubles
  // the next delay from 2 to 4.
  Step(62);
  EXPECT_EQ(network->Loads(Kind::Banner), before + 1);
  EXPECT_FLOAT_EQ(manager->NextBannerRetry(), 4.0f);
  // Asking for the banner during the wait must not create a second banner object.
  AdManager::ShowBannerAd();
  Step(1);
  EXPECT_EQ(network->Created(Kind::Banner), 1);
  // 12 times 3600 frames are 720 seconds. Doubling delays reach the longest one after about a
  // minute, and from then on there is roughly one load a minute, well below 30; a retry every
  // second would make hundreds.
  for (int i = 0; i < 12; ++i) Step(60 * 60);
  EXPECT_FLOAT_EQ(manager->NextBannerRetry(), AdMobManager::kLongestBannerRetry);
  EXPECT_LT(network->Loads(Kind::Banner), before + 30);
}

TEST_F(AdMobManagerTest, TheBannerShowsOnceLoadedAndHides) {
  AdManager::ShowBannerAd();
  Step(2);
  EXPECT_TRUE(network->BannerVisible());
  // Hiding works inside the call, while showing was given two frames.
  AdManager::HideBannerAd();
  EXPECT_FALSE(network->BannerVisible());
}

using AdManagerStaticsTest = scenetest::EngineTest;

// No manager is created here. The banner calls must simply return, and both advert requests must
// still run their close callback before returning, since no frame is stepped; the reward callback
// may be null.
TEST_F(AdManagerStaticsTest, WorkWithoutAnInstance) {
  EXPECT_FALSE(AdManager::Disable());
  AdManager::HideBannerAd();
  AdManager::ShowBannerAd();
  EXPECT_FALSE(AdManager::AdTiming());
  int closed = 0;
  AdManager::ShowRewardedAd(nullptr, [&closed] { ++closed; });
  AdManager::ShowInterstitialAd([&closed] { ++closed; });
  EXPECT_EQ(closed, 2);
}

// A malformed advert script and the line it names.
struct BadAdScript {
  const char* text;
  const char* error;
};

class AdScriptErrorTest : public ::testing::TestWithParam<BadAdScript> {};

TEST_P(AdScriptErrorTest, NamesTheLine) {
  const auto parsed = HeadlessAdNetwork::ParseScript(GetParam().text);
  EXPECT_FALSE(parsed.script);
  EXPECT_EQ(parsed.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AdScriptErrorTest,
    ::testing::Values(BadAdScript{"popup ready", "line 1: \"popup\" is not banner, interstitial or rewarded"},
                      BadAdScript{"# fine\nrewarded", "line 2: missing ready, not-ready, load-fails or show-fails"},
                      BadAdScript{"rewarded soon", "line 1: \"soon\" is not ready, not-ready, load-fails or show-fails"},
                      BadAdScript{"rewarded ready close", "line 1: close needs a time such as 30f or 1.5s"},
                      BadAdScript{"rewarded ready close 0f", "line 1: \"0f\" is not a number of frames from 1f"},
                      BadAdScript{"rewarded ready close 3m", "line 1: \"3m\" needs f (frames) or s (seconds) at its end"},
                      BadAdScript{"rewarded ready twice", "line 1: unknown word \"twice\""}));

TEST(AdScriptTest, TheDefaultIsReadyClosingAfterASecondWithTheReward) {
  const auto parsed = HeadlessAdNetwork::ParseScript("");
  ASSERT_TRUE(parsed.script);
  const auto& rewarded = parsed.script->behaviours[static_cast<std::size_t>(Kind::Rewarded)];
  EXPECT_EQ(rewarded.load, HeadlessAdNetwork::Behaviour::Load::Ready);
  // No frame count is set, so the close is timed by closeSeconds.
  EXPECT_FALSE(rewarded.closeFrames);
  EXPECT_FLOAT_EQ(rewarded.closeSeconds, 1.0f);
  EXPECT_TRUE(rewarded.reward);
}

}  // namespace

namespace {

// A network whose adverts report only when the test makes them.
class ManualNetwork : public AdNetwork {
 public:
  class Manual : public Advert {
   public:
    using Advert::Advert;
    // Only counts the request. The test finishes a load itself by setting loaded and invoking
    // OnLoaded.
    void Load() override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    // Showing uses the advert up, so it has to be loaded again before it is ready.
    void Show() override { loaded = false; }
    bool loaded = false;
    int loads = 0;
  };

  // Reports the end of initialisation before returning, which is why the fixture below needs only
  // a single frame.
  void Initialize(const std::string& /*appId*/, std::function<void()> onInitialized) override { onInitialized(); }
  std::shared_ptr<Advert> Create(Kind kind, const std::string& unitId) override {
    made.push_back(std::make_shared<Manual>(kind, unitId));
    return made.back();
  }
  void Update(float /*realDelta*/) override {}

  // Searches from the newest, so after a replacement it returns the new object; null when none of
  // that kind was made.
  std::shared_ptr<Manual> Last(Kind kind) const {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      if ((*it)->GetKind() == kind) return *it;
    }
    return nullptr;
  }

  // Oldest first. Holding every advert keeps a replaced one alive, so that its late events can
  // still be invoked.
  std::vector<std::shared_ptr<Manual>> made;
};

class ReplacedAdvertTest : public savedstate::SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    network = std::make_shared<ManualNetwork>();
    engine::GameObject::Create("Services")->AddComponent<AdMobManager>()->SetNetwork(network);
    engine::Runtime::Step(kFrame);
  }
  std::shared_ptr<ManualNetwork> network;
  std::vector<std::string> calls;
};

TEST_F(ReplacedAdvertTest, ReportsOfAReplacedAdvertAreIgnored) {
  const auto first = network->Last(Kind::Rewarded);
  ASSERT_NE(first, nullptr);
  // The failed load makes the wrapper give this object up; by the end of the next request another
  // has taken its place.
  first->OnLoadFailed.Invoke();
  AdManager::ShowRewardedAd([this] { calls.push_back("reward"); }, [this] { calls.push_back("closed"); });
  EXPECT_EQ(calls, std::vector<std::string>{"closed"});
  const auto second = network->Last(Kind::Rewarded);
  ASSERT_NE(second, first);

  // Late events of the old object must not raise the shared flags, or the wrapper would report a
  // reward and a close that belong to no current advert.
  first->OnRewardEarned.Invoke();
  first->OnClosed.Invoke();
  EXPECT_FALSE(AdManager::RewardEarned());
  EXPECT_FALSE(AdManager::RewardedAdClosed());
  EXPECT_EQ(second->loads, 1);

  second->loaded = true;
  second->OnLoaded.Invoke();
  calls.clear();
  AdManager::ShowRewardedAd([this] { calls.push_back("reward"); }, [this] { calls.push_back("closed"); });
  // The old object closes while the new one is showing. The waiting request must not take that for
  // its own close, so the step after it runs no callback.
  first->OnClosed.Invoke();
  engine::Runtime::Step(kFrame);
  EXPECT_TRUE(calls.empty());
  second->OnRewardEarned.Invoke();
  second->OnClosed.Invoke();
  engine::Runtime::Step(kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"closed", "reward"}));
  // Closed: the same object loads again.
  EXPECT_EQ(second->loads, 2);
}

}  // namespace

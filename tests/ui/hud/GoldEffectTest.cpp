/*
 * Plays the effect that bursts coins out of a point and flies them to a target, and measures when
 * things happen. The effect comes from the object pool, and the fake platform records the
 * vibrations it asks for. RunFor steps the engine in equal frames and adds them up in now, which
 * the callbacks read as their clock. Settings are changed on the template before Pull, so that the
 * pulled effect starts with them.
 */
#include "ui/hud/GoldEffect.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneTestSupport.h"
#include "ui/toolkit/SimpleMoveAnimation.h"
#include "ui/toolkit/SimpleRotateAnimation.h"

namespace {

// Eight frames to the tenth of a second: the launch waits end on whole frames.
constexpr float kFrame = 0.0125f;
// Events fall on whole frames and may be noted a frame early or late, so the margin is one frame
// plus half a frame for rounding, 0.01875 s.
constexpr float kTolerance = 1.5f * kFrame;

class GoldEffectTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    // Vibration depends on the sound setting, as the Muted case shows, so the pulse checks need it
    // on.
    PlayerPrefsManager::SetSoundState(true);
    coin = engine::GameObject::CreateTemplate("Coin");
    coin->AddComponent<SimpleMoveAnimation>();
    coin->AddComponent<SimpleRotateAnimation>();
    effectTemplate = engine::GameObject::CreateTemplate("GoldEffect");
    auto* effect = effectTemplate->AddComponent<GoldEffect>();
    effect->coinTemplate = coin;
    // Each coin starts 0.1 s after the one before, so the tenth runs 0.9 s behind the first.
    effect->IntervalTime = 0.1f;
    view = engine::GameObject::Create("View")->GetTransform();
    target = engine::GameObject::Create<engine::RectTransform>("GoldPos")->GetComponent<engine::RectTransform>();
    target->SetPosition({3.0f, 4.0f, 0.0f});
  }
  void TearDown() override {
    // The platform stays installed until the base tear-down has finished.
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
  }

  GoldEffect* Pull() {
    // Taken from the pool instead of being created directly, so that IsWaiting can later show that
    // the effect went back.
    engine::GameObject* object = ObjectManager::Pull(effectTemplate);
    object->GetTransform()->SetParent(view, false);
    return object->GetComponent<GoldEffect>();
  }

  // Steps until the time and notes when each event first held.
  void RunFor(float seconds, const std::function<void()>& eachFrame = nullptr) {
    // Rounding keeps a quotient that comes out just under a whole number, such as 4.5 / 0.0125 =
    // 360, from losing a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      // Actions run inside Step read now before this frame is added, while eachFrame reads it
      // afterwards. The same moment can therefore be noted one frame apart.
      engine::Runtime::Step(kFrame);
      now += kFrame;
      if (eachFrame) eachFrame();
    }
  }

  int ActiveCoins(const GoldEffect& effect) const {
    int shown = 0;
    // Looks at each coin's own flag, so a coin left on counts even when the effect above it is
    // inactive.
    for (const SimpleMoveAnimation* c : effect.Coins()) shown += c->GetGameObject()->ActiveSelf() ? 1 : 0;
    return shown;
  }

  backend::headless::HeadlessPlatform platform;
  engine::GameObject* coin = nullptr;
  engine::GameObject* effectTemplate = nullptr;
  engine::Transform* view = nullptr;
  engine::RectTransform* target = nullptr;
  float now = 0.0f;
};

TEST_F(GoldEffectTest, CoinsLandOneAfterAnotherAndTheEffectGoesBackToThePool) {
  GoldEffect* effect = Pull();
  // Minus one means not seen yet; an event that never comes then fails its time check.
  float firstAt = -1.0f, finishAt = -1.0f, lastLandedAt = -1.0f, pooledAt = -1.0f;
  int firsts = 0, finishes = 0;
  effect->Show({1.0f, 1.0f, 0.0f}, target, [&] { ++firsts, firstAt = now; }, [&] { ++finishes, finishAt = now; });
  ASSERT_EQ(effect->Coins().size(), 10u);
  SimpleMoveAnimation* last = effect->Coins().back();
  // The last coin is hidden before its launch as well as after its landing, so being hidden counts
  // as landed only once it has been seen.
  bool lastSeen = false;
  std::vector<float> pulses;
  std::size_t seenPulses = 0;
  RunFor(4.5f, [&] {
    if (last->GetGameObject()->ActiveSelf()) lastSeen = true;
    if (lastSeen && !last->GetGameObject()->ActiveSelf() && lastLandedAt < 0.0f) lastLandedAt = now;
    if (pooledAt < 0.0f && ObjectManager::IsWaiting(effect->GetGameObject())) pooledAt = now;
    // Stamps each vibration recorded since the previous frame with the current time, because the
    // device list holds only durations.
    for (; seenPulses < platform.device->Vibrations().size(); ++seenPulses) pulses.push_back(now);
  });

  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_NEAR(firstAt, 2.0f, kTolerance) << "burst 0.5 s, rest 1 s, flight 0.5 s";
  // The tenth coin lands 9 x 0.1 = 0.9 s after the first, at 2.9 s. The finish action and the
  // return to the pool follow one second later.
  EXPECT_NEAR(lastLandedAt, 2.9f, kTolerance);
  EXPECT_NEAR(finishAt, 3.9f, kTolerance);
  EXPECT_NEAR(pooledAt, 3.9f, kTolerance);
  EXPECT_EQ(ActiveCoins(*effect), 0);

  // Pulses of 30 ms every 0.06 s from the first landing until the pulse clock reaches 0.9.
  ASSERT_EQ(pulses.size(), 15u);
  for (int ms : platform.device->Vibrations()) EXPECT_EQ(ms, 30);
  EXPECT_NEAR(pulses.front(), 2.0f, kTolerance);
  for (std::size_t i = 1; i < pulses.size(); ++i) {
    // 0.06 s is 4.8 frames, so a pulse waits for the fifth frame and the gap is 0.0625 s. A gap
    // may run up to a frame long but not short.
    EXPECT_GE(pulses[i] - pulses[i - 1], 0.06f - 1e-4f) << "pulse " << i;
    EXPECT_LE(pulses[i] - pulses[i - 1], 0.06f + kFrame + 1e-4f) << "pulse " << i;
  }
}

struct QuietCase {
  const char* name;
  float interval;
  bool sound;
};

class GoldEffectQuietTest : public GoldEffectTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(GoldEffectQuietTest, CoinsAndActionsGoOnWithoutVibration) {
  const QuietCase& c = GetParam();
  // An interval of 0 removes the waits between coins, so they land together; the other case keeps
  // the waits and turns the sound off.
  effectTemplate->GetComponent<GoldEffect>()->IntervalTime = c.interval;
  PlayerPrefsManager::SetSoundState(c.sound);
  GoldEffect* effect = Pull();
  int firsts = 0, finishes = 0;
  effect->Show({}, target, [&] { ++firsts; }, [&] { ++finishes; });
  RunFor(4.5f);
  EXPECT_TRUE(platform.device->Vibrations().empty());
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(ObjectManager::IsWaiting(effect->GetGameObject()));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GoldEffectQuietTest,
                         ::testing::Values(QuietCase{"NoInterval", 0.0f, true}, QuietCase{"Muted", 0.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoldEffectTest, EmptyActionsStillRunToTheEnd) {
  GoldEffect* effect = Pull();
  effect->Show({}, target, nullptr, nullptr);
  // The return to the pool is due at about 3.9 s, just inside this run, and must not depend on
  // there being actions to call.
  RunFor(4.0f);
  EXPECT_TRUE(ObjectManager::IsWaiting(effect->GetGameObject()));
}

TEST_F(GoldEffectTest, EqualSpreadLengthsBurstEveryCoinToThatDistance) {
  auto* settings = effectTemplate->GetComponent<GoldEffect>();
  // Equal limits leave no room for a random length, so the distance can be checked while the
  // direction stays random.
  settings->SperadMinLength = 2.5f;
  settings->SperadMaxLength = 2.5f;
  // Without waits all coins burst together and at 1 s are all in their rest, between 0.5 s and 1.5
  // s.
  settings->IntervalTime = 0.0f;
  GoldEffect* effect = Pull();
  effect->Show({1.0f, 1.0f, 0.0f}, target, nullptr, nullptr);
  RunFor(1.0f);  // every coin rests at its burst point
  std::vector<engine::Vector3> points;
  for (const SimpleMoveAnimation* c : effect->Coins()) {
    const engine::Vector3 p = c->GetTransform()->LocalPosition();
    EXPECT_NEAR(std::hypot(p.x, p.y), 2.5f, 1e-3f);
    points.push_back(p);
  }
  bool spread = false;
  // Coins thrown the same way would share one point, so a single coin away from the first proves a
  // spread.
  for (const auto& p : points) spread = spread || (p - points.front()).Magnitude() > 0.1f;
  EXPECT_TRUE(spread) << "random directions";
}

TEST_F(GoldEffectTest, CoinsFollowATargetThatMovesDuringTheirFlight) {
  GoldEffect* effect = Pull();
  effect->Show({1.0f, 1.0f, 0.0f}, target, nullptr, nullptr);
  SimpleMoveAnimation* first = effect->Coins().front();
  RunFor(1.5f + 0.25f);  // halfway through coin 0's flight
  target->SetPosition({-4.0f, 6.0f, 0.0f});
  engine::Vector3 lastSeen;
  // Two extra frames make sure the landing is passed; only positions of a visible coin are kept,
  // so the last one is from just before it landed.
  RunFor(0.25f + 2 * kFrame, [&] {
    if (first->GetGameObject()->ActiveSelf()) lastSeen = first->GetTransform()->LocalPosition();
  });
  // Local to the effect, which stands at (1, 1).
  EXPECT_NEAR(lastSeen.x, -5.0f, 0.4f);
  // The new target less the effect's place gives -4 - 1 = -5 and 6 - 1 = 5; the old target would
  // give 2 and 3. The margin allows for the last visible frame falling short of the target.
  EXPECT_NEAR(lastSeen.y, 5.0f, 0.4f);
}

TEST_F(GoldEffectTest, ShowingAgainRestartsAndDropsThePendingActions) {
  GoldEffect* effect = Pull();
  int oldActions = 0, newFirst = 0;
  float newFirstAt = -1.0f;
  effect->Show({}, target, [&] { ++oldActions; }, [&] { ++oldActions; });
  RunFor(1.0f);
  effect->Show({}, target, [&] { ++newFirst, newFirstAt = now; }, nullptr);
  EXPECT_EQ(ActiveCoins(*effect), 1) << "all hidden, then coin 0 bursts again";
  // Runs to 5 s, past 2 s and 3.9 s when the dropped actions were due. The new first landing comes
  // 2 s after the second Show, at 3 s.
  RunFor(4.0f);
  EXPECT_EQ(oldActions, 0);
  EXPECT_EQ(newFirst, 1);
  EXPECT_NEAR(newFirstAt, 3.0f, kTolerance);
}

}  // namespace

#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

class EventCounter : public ComponentClone<EventCounter> {
 public:
  bool OnMessage(std::string_view name) override {
    if (name == "Tick") ++ticks;
    return true;
  }
  int ticks = 0;
};

// A one-second spin of the child "Coin" about y, 0 to 360 degrees, with "Tick"
// at its start and at its end.
std::shared_ptr<AnimationClip> SpinClip(bool loop = false) {
  auto clip = std::make_shared<AnimationClip>("Spin", 1.0f, loop);
  clip->SetCurve("Coin", AnimationProperty::LocalRotation, 1, AnimationCurve::Linear(0, 0, 1, 360));
  clip->SetCurve("Coin", AnimationProperty::LocalPosition, 0, AnimationCurve::Linear(0, 0, 1, 10));
  clip->AddEvent(0.0f, "Tick");
  clip->AddEvent(1.0f, "Tick");
  return clip;
}

class AnimationTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = GameObject::Create("Gold");
    object->SetActive(false);
    coin = GameObject::Create("Coin", object->GetTransform());
    counter = object->AddComponent<EventCounter>();
    animation = object->AddComponent<Animation>();
  }

  void Frames(int count, float delta = 0.1f) {
    for (int i = 0; i < count; ++i) Runtime::Step(delta);
  }
  float CoinX() const { return coin->GetTransform()->LocalPosition().x; }

  GameObject* object = nullptr;
  GameObject* coin = nullptr;
  EventCounter* counter = nullptr;
  Animation* animation = nullptr;
};

TEST_F(AnimationTest, DefaultClipPlaysOnActivationAndStopsAtItsEnd) {
  animation->SetClip(SpinClip());
  EXPECT_FALSE(animation->IsPlaying());
  object->SetActive(true);
  EXPECT_TRUE(animation->IsPlaying());
  Frames(5);
  EXPECT_NEAR(CoinX(), 5.0f, 1e-4f);
  Frames(6);
  EXPECT_FALSE(animation->IsPlaying());
  // The last pose stays: the end of the clip, not its start.
  EXPECT_FLOAT_EQ(CoinX(), 10.0f);
  EXPECT_EQ(counter->ticks, 2);
}

TEST_F(AnimationTest, ActivationRestartsTheDefaultClip) {
  animation->SetClip(SpinClip());
  object->SetActive(true);
  Frames(5);
  object->SetActive(false);
  object->SetActive(true);
  Frames(1);
  EXPECT_NEAR(CoinX(), 1.0f, 1e-4f);
}

TEST_F(AnimationTest, WithoutPlayAutomaticallyNothingPlaysUntilAsked) {
  animation->SetClip(SpinClip());
  animation->SetPlayAutomatically(false);
  object->SetActive(true);
  Frames(3);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_FLOAT_EQ(CoinX(), 0.0f);
  EXPECT_TRUE(animation->Play());
  EXPECT_TRUE(animation->IsPlaying("Spin"));
}

struct WrapCase {
  const char* name;
  bool clipLoops;
  WrapMode mode;
  bool playingAfter;
  int ticks;
};

class AnimationWrapTest : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

// 2.5 s of a 1 s clip.
TEST_P(AnimationWrapTest, LoopsOrStops) {
  const auto& c = GetParam();
  animation->SetClip(SpinClip(c.clipLoops));
  animation->SetWrapMode(c.mode);
  object->SetActive(true);
  Frames(25);
  EXPECT_EQ(animation->IsPlaying(), c.playingAfter) << c.name;
  EXPECT_EQ(counter->ticks, c.ticks) << c.name;
}

// Looping: each pass raises its start event (0, 1, 2 s) and its end event,
// which falls on the next pass's start (1, 2 s).
INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrapTest,
                         ::testing::Values(WrapCase{"once", false, WrapMode::Once, false, 2},
                                           WrapCase{"component loops", false, WrapMode::Loop, true, 5},
                                           WrapCase{"clip loops", true, WrapMode::Once, true, 5}));

TEST_F(AnimationTest, StopKeepsThePose) {
  animation->SetClip(SpinClip());
  object->SetActive(true);
  Frames(3);
  animation->Stop();
  Frames(3);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_NEAR(CoinX(), 3.0f, 1e-4f);
}

TEST_F(AnimationTest, PlayOfTheRunningClipDoesNotRewind) {
  animation->SetClip(SpinClip());
  object->SetActive(true);
  Frames(3);
  animation->Play();
  Frames(1);
  EXPECT_NEAR(CoinX(), 4.0f, 1e-4f);
}

TEST_F(AnimationTest, PlayByNameAndUnknownNames) {
  auto wobble = std::make_shared<AnimationClip>("Wobble", 1.0f);
  wobble->SetCurve("Coin", AnimationProperty::LocalPosition, 0, AnimationCurve::Constant(0, 1, -4));
  animation->SetClip(SpinClip());
  animation->AddClip(wobble);
  animation->SetPlayAutomatically(false);
  object->SetActive(true);
  EXPECT_TRUE(animation->Play("Wobble"));
  Frames(1);
  EXPECT_FLOAT_EQ(CoinX(), -4.0f);
  LogCapture log;
  EXPECT_FALSE(animation->Play("Shake"));
  EXPECT_TRUE(log.Contains("Shake could not be played"));
  EXPECT_TRUE(animation->IsPlaying("Wobble"));
}

TEST_F(AnimationTest, PlayWithoutADefaultClipIsLogged) {
  object->SetActive(true);
  LogCapture log;
  EXPECT_FALSE(animation->Play());
  EXPECT_TRUE(log.Contains("has no default clip"));
}

TEST_F(AnimationTest, RotationTrackTurnsPastHalfACircle) {
  animation->SetClip(SpinClip());
  object->SetActive(true);
  Frames(7);
  const Quaternion expected = Quaternion::Euler(0, 252, 0);
  EXPECT_TRUE(coin->GetTransform()->LocalRotation() == expected);
}

}  // namespace

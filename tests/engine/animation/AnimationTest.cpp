#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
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

// A rotation track keyed on every axis never reads the transform's own
// angles; one keyed on fewer keeps them on the others. Either way the pose is
// the one the angles give, blended by the weight.
struct RotationSampleCase {
  const char* name;
  bool keyX, keyY, keyZ;
  float weight;
};

class RotationSampleTest : public scenetest::EngineTest, public ::testing::WithParamInterface<RotationSampleCase> {};

TEST_P(RotationSampleTest, PoseComesFromTheCurvesAndTheOwnAngles) {
  const RotationSampleCase& c = GetParam();
  GameObject* root = GameObject::Create("Root");
  Transform* fin = GameObject::Create("Fin", root->GetTransform())->GetTransform();
  const Vector3 ownAngles(10.0f, 20.0f, 30.0f);
  fin->SetLocalRotation(Quaternion::Euler(ownAngles));
  const Quaternion before = fin->LocalRotation();
  const Vector3 own = fin->LocalEulerAngles();
  AnimationClip clip("Turn", 1.0f, false);
  const AnimationCurve curves[] = {AnimationCurve::Linear(0, 0, 1, -80), AnimationCurve::Linear(0, 0, 1, 150),
                                   AnimationCurve::Linear(0, 0, 1, 260)};
  const Vector3 keyed(curves[0].Evaluate(0.5f), curves[1].Evaluate(0.5f), curves[2].Evaluate(0.5f));
  const bool keys[] = {c.keyX, c.keyY, c.keyZ};
  for (int axis = 0; axis < 3; ++axis) {
    if (keys[axis]) clip.SetCurve("Fin", AnimationProperty::LocalRotation, axis, curves[axis]);
  }
  clip.SampleAnimation(*root->GetTransform(), 0.5f, c.weight);
  const Vector3 angles(c.keyX ? keyed.x : own.x, c.keyY ? keyed.y : own.y, c.keyZ ? keyed.z : own.z);
  const Quaternion pose = Quaternion::Euler(angles);
  // As a transform keeps every rotation it is given: normalised.
  const Quaternion expected = (c.weight >= 1.0f ? pose : Quaternion::Slerp(before, pose, c.weight)).Normalized();
  const Quaternion got = fin->LocalRotation();
  EXPECT_EQ(got.x, expected.x);
  EXPECT_EQ(got.y, expected.y);
  EXPECT_EQ(got.z, expected.z);
  EXPECT_EQ(got.w, expected.w);
}

INSTANTIATE_TEST_SUITE_P(Axes, RotationSampleTest,
                         ::testing::Values(RotationSampleCase{"EveryAxis", true, true, true, 1.0f},
                                           RotationSampleCase{"EveryAxisHalfWeight", true, true, true, 0.5f},
                                           RotationSampleCase{"OneAxis", false, true, false, 1.0f},
                                           RotationSampleCase{"TwoAxesHalfWeight", true, false, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

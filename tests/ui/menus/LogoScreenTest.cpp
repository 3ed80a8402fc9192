/*
 * Checks a logo that hides itself after its show time, measured in real seconds, and then tells
 * its listener. The fixture counts the DeactivateAction calls and notes the object's state at that
 * moment. Tests move time on through Run, in frames of 0.1 s.
 */
#include "ui/menus/LogoScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

constexpr float kFrame = 0.1f;

class LogoScreenTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = engine::GameObject::Create("LogoScreen");
    logo = object->AddComponent<LogoScreen>();
    logo->DeactivateAction += [this] {
      ++deactivations;
      // Sampled inside the handler, because afterwards nobody could tell whether the hiding came
      // before or after the call.
      activeWhenTold = object->ActiveSelf();
    };
  }

  // Frames covering the given real seconds.
  static void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: a quotient of 1.9999 would otherwise be cut to one
    // frame instead of two.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }

  engine::GameObject* object = nullptr;
  LogoScreen* logo = nullptr;
  int deactivations = 0;
  // Starts as true, so a handler that never ran cannot pass for one called after the hiding.
  bool activeWhenTold = true;
};

class ShowTimeTest : public LogoScreenTest, public ::testing::WithParamInterface<float> {};

TEST_P(ShowTimeTest, HidesItselfAfterItsShowTimeInRealSecondsThenTells) {
  const float timeScale = GetParam();
  engine::TimeScaleRequest scaleRequest;
  // On scaled time a factor of 0 would never end the wait and 4 would end it after a quarter of
  // it; the same checks must hold for both.
  scaleRequest.Set(timeScale);
  Run(logo->showTime - kFrame);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(deactivations, 0);

  Run(2 * kFrame);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(deactivations, 1);
  EXPECT_FALSE(activeWhenTold);

  // Stepping on for three more seconds would reveal a second call.
  Run(3.0f);
  EXPECT_EQ(deactivations, 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ShowTimeTest, ::testing::Values(1.0f, 0.0f, 4.0f));

TEST_F(LogoScreenTest, AShowTimeSetInTheSceneIsUsed) {
  // Still before the first frame, where the wait begins.
  logo->showTime = 3.0f;
  Run(2.5f);
  EXPECT_TRUE(object->ActiveSelf());
  Run(1.0f);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(LogoScreenTest, WithoutAListenerItOnlyHidesItself) {
  logo->DeactivateAction.Clear();
  Run(logo->showTime + kFrame);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(LogoScreenTest, ASecondLogoDeactivatesItselfAndNeverTells) {
  engine::GameObject* secondObject = engine::GameObject::Create("Second");
  auto* second = secondObject->AddComponent<LogoScreen>();
  int told = 0;
  second->DeactivateAction += [&told] { ++told; };
  // The logo made in SetUp keeps its place as the instance, and the second is already inactive
  // before a frame has run.
  EXPECT_EQ(LogoScreen::Instance(), logo);
  EXPECT_FALSE(secondObject->ActiveSelf());
  Run(logo->showTime + kFrame);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(deactivations, 1);
}

}  // namespace

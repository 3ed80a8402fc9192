/*
 * Tests the two passes of SimpleRotateAnimation, chosen by the first argument of StartAnimation: a
 * bool starts a spin at a constant speed, a Vector3 starts a turn to those angles. Both use one
 * routine handle, so starting one replaces the other. They differ at zero AnimTime, where the spin
 * runs on without end and the turn finishes inside the call. Where Euler angles could read back in
 * another form, a turned direction is checked instead.
 */
#include "ui/toolkit/SimpleRotateAnimation.h"

#include <string>
#include <vector>

#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Vector3;

class SimpleRotateAnimationTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    coin = engine::GameObject::Create("Coin");
    rotate = coin->AddComponent<SimpleRotateAnimation>();
    rotate->AnimTime = 0.5f;
  }
  engine::Transform* Transform() const { return coin->GetTransform(); }
  // The rotation applied to a direction: independent of how Euler angles read back.
  Vector3 Turned(const Vector3& direction) const { return Transform()->LocalRotation() * direction; }

  engine::GameObject* coin = nullptr;
  SimpleRotateAnimation* rotate = nullptr;
};

TEST_F(SimpleRotateAnimationTest, ASpinAddsSpeedTimesFrameTimeFromTheStartAngles) {
  rotate->Init({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 80.0f});
  // The start call adds speed times the current frame time at once, so a frame must have run
  // first; 10 + 80 * 0.125 gives the 20 of entry 0.
  Step();
  toolkittest::EndCounter ended;
  rotate->StartAnimation(false, ended.Action());
  std::vector<float> angles;
  const auto trace = Trace(4, [&] { return Transform()->LocalEulerAngles().z; });
  // The first step already adds a frame; the end leaves the angle where it is.
  ExpectTrace(trace, {20, 30, 40, 50, 50}, 1e-3f);
  EXPECT_EQ(ended.count, 1);
}

TEST_F(SimpleRotateAnimationTest, ASpinOfZeroTimeRunsForEverAndStaysAnimating) {
  rotate->Init({0.0f, 0.0f, 0.0f}, {0.0f, 45.0f, 0.0f});
  rotate->AnimTime = 0.0f;
  rotate->StartAnimation(false, nullptr);
  Step(40);
  EXPECT_TRUE(rotate->Animating());
  EXPECT_TRUE(rotate->animationRoutine.IsRunning());
}

TEST_F(SimpleRotateAnimationTest, ASpinHidesDuringItsDelayEvenInReverse) {
  rotate->DelayTime = 0.25f;
  rotate->HideUntilDelay = true;
  Transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  // The move and scale animations ignore HideUntilDelay in reverse; the spin does not.
  rotate->StartAnimation(true, nullptr);
  EXPECT_EQ(Transform()->LocalScale(), Vector3::Zero());
  Step(2);
  EXPECT_EQ(Transform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(SimpleRotateAnimationTest, BothPassesWriteTheSavedScaleBackAfterADelay) {
  rotate->DelayTime = 0.25f;
  Transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  rotate->StartAnimation(Vector3(0.0f, 90.0f, 0.0f), nullptr);
  // This scale is lost: the pass saved 0.5 at its start and writes that back when the 0.25 s delay
  // ends.
  Transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
  Step(2);
  EXPECT_EQ(Transform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(SimpleRotateAnimationTest, TheTurnToPassTurnsLinearlyWithoutWrapping) {
  rotate->Init({0.0f, 350.0f, 0.0f}, Vector3::Zero());
  // Starting from this rotation would give a forward x of 1; starting from 350 degrees gives sin
  // 350 = -0.1736.
  Transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  toolkittest::EndCounter ended;
  rotate->StartAnimation(Vector3(0.0f, 10.0f, 0.0f), ended.Action());
  // It starts at initAngles, not at the present rotation.
  EXPECT_NEAR(Turned(Vector3::Forward()).x, -0.173648f, 1e-4f);
  Step(2);
  // Halfway from 350 to 10 through 180 degrees: facing backwards, not forwards.
  EXPECT_NEAR(Turned(Vector3::Forward()).z, -1.0f, 1e-4f);
  Step(2);
  EXPECT_NEAR(Transform()->LocalEulerAngles().y, 10.0f, 1e-3f);
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(rotate->Animating());
}

TEST_F(SimpleRotateAnimationTest, TheTwoPassesShareOneSlot) {
  rotate->Init(Vector3::Zero(), {0.0f, 0.0f, 90.0f});
  rotate->AnimTime = 0.0f;
  rotate->StartAnimation(false, nullptr);
  // A copy is kept because the next start overwrites animationRoutine. A spin of zero time does
  // not end by itself, so its stop must come from the replacement.
  const engine::SequenceHandle spin = rotate->animationRoutine;
  rotate->AnimTime = 0.5f;
  toolkittest::EndCounter ended;
  rotate->StartAnimation(Vector3(0.0f, 0.0f, 45.0f), ended.Action());
  EXPECT_FALSE(spin.IsRunning()) << "the turn replaced the spin";
  Step(4);
  EXPECT_NEAR(Transform()->LocalEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_EQ(ended.count, 1);
}

TEST_F(SimpleRotateAnimationTest, AnInstantTurnEndsInsideTheCall) {
  rotate->AnimTime = 0.0f;
  toolkittest::EndCounter ended;
  rotate->StartAnimation(Vector3(0.0f, 0.0f, 30.0f), ended.Action());
  EXPECT_EQ(ended.count, 1);
  EXPECT_NEAR(Transform()->LocalEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(SimpleRotateAnimationTest, TheTurnIsIgnoredOnAnInactiveObject) {
  coin->SetActive(false);
  // A turn of zero time would end inside the call, so a count of 0 shows that the start was
  // refused and not merely pending.
  rotate->AnimTime = 0.0f;
  toolkittest::EndCounter ended;
  rotate->StartAnimation(Vector3(0.0f, 0.0f, 30.0f), ended.Action());
  EXPECT_EQ(ended.count, 0);
  EXPECT_FALSE(rotate->Animating());
}

}  // namespace

/*
 * Pins the z angle that UIRotateAnimation writes frame by frame. While a pass runs, each update
 * adds rotateSpeed times a frame's duration, the first of them inside StartAnimation; the end
 * writes an absolute angle, rotateSpeed times animTime, wherever the spin began. The tests
 * therefore run one Step before a start whose first turn matters. Table rows vary start angle,
 * clock and duration, and single tests cover the delay, the other axes and the init check.
 */
#include "engine/core/TimeScaleRequest.h"
#include "ui/toolkit/UIRotateAnimation.h"

#include <cmath>
#include <string>
#include <vector>

#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Vector3;

// The z angle in (-180, 180], so a trace reads without wrap-around.
float AngleZ(const engine::Transform* transform) {
  // A reading of 348.75 becomes -11.25, the first value of the row with negative speed; 180 stays
  // 180. The loop only lowers angles, so it relies on readings not falling to -180 or below.
  float z = transform->LocalEulerAngles().z;
  while (z > 180.0f) z -= 360.0f;
  return z;
}

// One row of the rotation table. An animTime of 0 means the spin has no end.
struct RotateCase {
  const char* name;
  float initAngle;
  float speed;
  float animTime;
  bool fromCurState;
  float presentAngle;  // written before the start
  bool useRealTime;
  float timeScale;
  std::vector<float> angles;  // after the call, then after each frame
  // A value beyond the trace, such as 99, means the end action must not run at all.
  int endFrame;
};

class RotateOptionsTest : public toolkittest::ToolkitTest, public ::testing::WithParamInterface<RotateCase> {};

// Frames of 0.125 s; one frame has run before the start, so the first step
// already turns by a frame's worth.
TEST_P(RotateOptionsTest, PinsTheAngleFrameByFrame) {
  const RotateCase& c = GetParam();
  engine::RectTransform* rect = InactiveElement("Spinner");
  rect->SetLocalEulerAngles({0, 0, c.initAngle});
  auto* rotate = rect->GetGameObject()->AddComponent<UIRotateAnimation>();
  rotate->rotateSpeed = c.speed;
  rotate->animTime = c.animTime;
  rotate->useRealTime = c.useRealTime;
  rect->GetGameObject()->SetActive(true);
  // Written after the activation, so the captured angle remains initAngle and fromCurState decides
  // between the two.
  rect->SetLocalEulerAngles({0, 0, c.presentAngle});
  // Runs before the time scale is changed, so the first turn has a normal frame duration even in
  // the rows with time scale 0.
  Step();
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(c.timeScale);

  toolkittest::EndCounter ended;
  std::vector<int> endCounts;
  // Reverse is true for the whole table, yet the angle follows the sign of rotateSpeed, just as it
  // does with false in the two second test.
  rotate->StartAnimation(true, c.fromCurState, ended.Action());
  const auto trace = Trace(static_cast<int>(c.angles.size()) - 1, [&] {
    endCounts.push_back(ended.count);
    return AngleZ(rect);
  });
  ExpectTrace(trace, c.angles, 1e-3f);
  for (std::size_t i = 0; i < endCounts.size(); ++i) {
    EXPECT_EQ(endCounts[i], static_cast<int>(i) >= c.endFrame ? 1 : 0) << "frame " << i;
  }
}

// 90 degrees a second makes 11.25 a frame. From 30 the call gives 41.25 and three frames lead to
// 75; the fourth reaches 0.5 s and writes 90 * 0.5 = 45, a jump back. Time scale 0 does not slow
// the turning in either mode, but with useRealTime off it stops the clock that would end the pass.
INSTANTIATE_TEST_SUITE_P(
    Options, RotateOptionsTest,
    ::testing::Values(
        RotateCase{"EndsAtSpeedTimesTime", 0, 90, 0.5f, false, 0, true, 1, {11.25f, 22.5f, 33.75f, 45, 45}, 4},
        // The end angle is absolute: the start angle is not in it.
        RotateCase{"EndIgnoresTheStartAngle", 30, 90, 0.5f, false, 0, true, 1, {41.25f, 52.5f, 63.75f, 75, 45}, 4},
        RotateCase{"FromCurrentState", 30, 90, 0.5f, true, 60, true, 1, {71.25f, 82.5f, 93.75f, 105, 45}, 4},
        RotateCase{"NegativeSpeed", 0, -90, 0.5f, false, 0, true, 1, {-11.25f, -22.5f, -33.75f, -45, -45}, 4},
        RotateCase{"ZeroTimeSpinsForEver", 0, 90, 0, false, 0, true, 1,
                   {11.25f, 22.5f, 33.75f, 45, 56.25f, 67.5f, 78.75f, 90, 101.25f}, 99},
        RotateCase{"KeepsItsSpeedAtTimeScaleZero", 0, 90, 0.5f, false, 0, true, 0, {11.25f, 22.5f, 33.75f, 45, 45}, 4},
        RotateCase{"GameTimeNeverEndsAtTimeScaleZero", 0, 90, 0.5f, false, 0, false, 0,
                   {11.25f, 22.5f, 33.75f, 45, 56.25f, 67.5f}, 99}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixture with a captured angle of 30 and a pass of two seconds; rotate is null until Make has
// run.
class RotateAnimationTest : public toolkittest::ToolkitTest {
 protected:
  UIRotateAnimation* Make() {
    engine::RectTransform* rect = InactiveElement("Spinner");
    rect->SetLocalEulerAngles({0, 0, 30});
    rotate = rect->GetGameObject()->AddComponent<UIRotateAnimation>();
    rotate->rotateSpeed = 90.0f;
    rotate->animTime = 2.0f;
    rect->GetGameObject()->SetActive(true);
    return rotate;
  }
  UIRotateAnimation* rotate = nullptr;
};

TEST_F(RotateAnimationTest, TwoSecondsAtNinetyEndAtExactly180) {
  Make();
  Step();
  toolkittest::EndCounter ended;
  rotate->StartAnimation(false, false, ended.Action());
  // The call and 15 frames make 16 turns of 11.25, which is 180 on top of the initial 30. The
  // sixteenth frame drops the 30 by writing the absolute end.
  Step(15);
  EXPECT_NEAR(rotate->GetTransform()->LocalEulerAngles().z, 210.0f, 1e-3f) << "the last intermediate frame";
  Step();
  EXPECT_NEAR(rotate->GetTransform()->LocalEulerAngles().z, 180.0f, 1e-3f);
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(rotate->animating);
}

TEST_F(RotateAnimationTest, ASpinClearsAnyOtherAxis) {
  Make();
  rotate->GetTransform()->SetLocalEulerAngles({20, 40, 30});
  // Even a start from the present state takes over only the z angle; x and y are written as 0.
  rotate->StartAnimation(false, true, nullptr);
  const Vector3 angles = rotate->GetTransform()->LocalEulerAngles();
  EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
  EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
}

TEST_F(RotateAnimationTest, TheDelayHidesInEitherDirectionAndRestoresTheSavedScale) {
  Make();
  rotate->delayTime = 0.25f;
  rotate->hideUntilDelay = true;
  rotate->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  // Hides although reverse is true, which the move and scale animations do not do.
  rotate->StartAnimation(true, false, nullptr);
  EXPECT_EQ(rotate->GetTransform()->LocalScale(), Vector3::Zero());
  Step(2);
  EXPECT_EQ(rotate->GetTransform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f)) << "the scale saved at the start";

  rotate->hideUntilDelay = false;
  // Replaces the running pass and saves the scale again, 0.5 at this point. The 2.0 written during
  // the delay is lost when the delay ends.
  rotate->StartAnimation(false, false, nullptr);
  rotate->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
  Step(2);
  EXPECT_EQ(rotate->GetTransform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f)) << "written back though not hidden";
}

TEST_F(RotateAnimationTest, CheckInitStateComparesTheZAngleExactly) {
  Make();
  // Compared with what the transform reads back, not with the 30 that was written.
  EXPECT_FLOAT_EQ(rotate->initAngleZ, rotate->GetTransform()->LocalEulerAngles().z);
  EXPECT_TRUE(rotate->CheckInitState());
  rotate->GetTransform()->SetLocalEulerAngles({0, 0, 31});
  EXPECT_FALSE(rotate->CheckInitState());
}

}  // namespace

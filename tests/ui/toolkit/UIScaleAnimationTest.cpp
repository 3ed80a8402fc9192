/*
 * Steps UIScaleAnimation through its passes and compares the local scale, end action count and
 * animating flag with fixed values. The component captures initScale by the time its object is
 * activated, and start and end are derived from that and deltaScale, so a scale written afterwards
 * matters only for a start from the present state and for what shows during a delay. A table
 * covers the options, the delay and the two clocks. Single tests cover the curve, the init check,
 * the capture and the copying of settings between two components.
 */
#include "ui/toolkit/UIScaleAnimation.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/TimeScaleRequest.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Vector3;

// One row of the options table. The length of values decides how many frames run, and an endFrame
// beyond it means the pass must still be running when the trace stops.
struct ScaleCase {
  const char* name;
  bool scaleToInitScale;
  bool reverse;
  bool fromCurState;
  float delay;
  bool hide;
  bool useRealTime;
  float timeScale;
  float presentScale;  // written before the start; 0 keeps the captured 1
  std::vector<float> values;  // after the call, then after each frame
  int endFrame;               // the frame after which the end action has run
};

class ScaleOptionsTest : public toolkittest::ToolkitTest, public ::testing::WithParamInterface<ScaleCase> {};

// Captured scale 1, delta 0.5, 0.5 s passes, frames of 0.125 s.
TEST_P(ScaleOptionsTest, PinsStartAndEndValuesFrameByFrame) {
  const ScaleCase& c = GetParam();
  engine::RectTransform* rect = InactiveElement("Pop");
  auto* scale = rect->GetGameObject()->AddComponent<UIScaleAnimation>();
  scale->scaleToInitScale = c.scaleToInitScale;
  scale->deltaScale = {0.5f, 0.5f, 0.5f};
  scale->animTime = 0.5f;
  scale->delayTime = c.delay;
  scale->hideUntilDelay = c.hide;
  scale->useRealTime = c.useRealTime;
  rect->GetGameObject()->SetActive(true);
  // Comes after the activation, so initScale stays 1 and only the present scale differs.
  if (c.presentScale != 0.0f) rect->SetLocalScale({c.presentScale, c.presentScale, c.presentScale});
  engine::TimeScaleRequest scaleRequest;
  // Set before the start, so the delay and the pass both run at the row's time scale from their
  // first frame.
  scaleRequest.Set(c.timeScale);

  toolkittest::EndCounter ended;
  std::vector<int> endCounts;
  scale->StartAnimation(c.reverse, c.fromCurState, ended.Action());
  // The first sample is taken before any step, hence one frame fewer than there are values.
  const auto trace = Trace(static_cast<int>(c.values.size()) - 1, [&] {
    endCounts.push_back(ended.count);
    return rect->LocalScale().x;
  });
  ExpectTrace(trace, c.values);
  for (std::size_t i = 0; i < endCounts.size(); ++i) {
    EXPECT_EQ(endCounts[i], static_cast<int>(i) >= c.endFrame ? 1 : 0) << "frame " << i;
  }
  EXPECT_EQ(rect->LocalScale().y, rect->LocalScale().x) << "every axis alike";
  // For the row with endFrame 99 this expects true, since game time stands still and the pass
  // never finishes; for the others the flag must be false.
  EXPECT_EQ(scale->animating, c.endFrame >= static_cast<int>(c.values.size())) << "cleared at the end";
}

// With scaleToInitScale on, the ends are 1 - 0.5 and 1; with it off, they are 1 and 1 + 0.5.
// Reverse swaps them. A frame changes the scale by 0.125, or by 0.0625 in game time at half speed.
// The start value is not written until the delay is over, so without hiding the old scale shows
// for two samples and then drops to 0.5. With useRealTime the delay runs in real time too, unlike
// that of the number animation, so time scale 0 holds nothing up.
INSTANTIATE_TEST_SUITE_P(
    Options, ScaleOptionsTest,
    ::testing::Values(
        ScaleCase{"GrowsToInit", true, false, false, 0, false, true, 1, 0, {0.5f, 0.625f, 0.75f, 0.875f, 1.0f}, 4},
        ScaleCase{"ShrinksFromInit", true, true, false, 0, false, true, 1, 0, {1.0f, 0.875f, 0.75f, 0.625f, 0.5f}, 4},
        ScaleCase{"GrowsFromInit", false, false, false, 0, false, true, 1, 0, {1.0f, 1.125f, 1.25f, 1.375f, 1.5f}, 4},
        ScaleCase{"ReturnsToInit", false, true, false, 0, false, true, 1, 0, {1.5f, 1.375f, 1.25f, 1.125f, 1.0f}, 4},
        // From the present scale by the full delta, then a jump onto the end.
        ScaleCase{"FromCurrentState", true, false, true, 0, false, true, 1, 0.75f,
                  {0.75f, 0.875f, 1.0f, 1.125f, 1.0f}, 4},
        ScaleCase{"HiddenDuringDelay", true, false, false, 0.25f, true, true, 1, 0,
                  {0.0f, 0.0f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}, 6},
        ScaleCase{"DelayWithoutHiding", true, false, false, 0.25f, false, true, 1, 0,
                  {1.0f, 1.0f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}, 6},
        ScaleCase{"BackwardDelayNeverHides", true, true, false, 0.25f, true, true, 1, 0,
                  {1.0f, 1.0f, 1.0f, 0.875f, 0.75f, 0.625f, 0.5f}, 6},
        // After a delay the present scale is initScale again.
        ScaleCase{"FromCurrentStateAfterDelay", false, false, true, 0.25f, false, true, 1, 0.75f,
                  {0.75f, 0.75f, 1.0f, 1.125f, 1.25f, 1.375f, 1.5f}, 6},
        ScaleCase{"GameTimeAtHalfSpeed", true, false, false, 0, false, false, 0.5f, 0,
                  {0.5f, 0.5625f, 0.625f, 0.6875f, 0.75f, 0.8125f, 0.875f, 0.9375f, 1.0f}, 8},
        ScaleCase{"RealTimeIgnoresTheTimeScale", true, false, false, 0.25f, false, true, 0.0f, 0,
                  {1.0f, 1.0f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}, 6},
        ScaleCase{"GameTimeStandsAtTimeScaleZero", true, false, false, 0, false, false, 0.0f, 0,
                  {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 99}),
    [](const auto& info) { return std::string(info.param.name); });

class ScaleAnimationTest : public toolkittest::ToolkitTest {
 protected:
  // Hands back the component instead of storing it, so one test can hold two under different
  // names. Settings are complete before the activation.
  UIScaleAnimation* Make(const std::string& name, bool scaleToInitScale) {
    engine::RectTransform* rect = InactiveElement(name);
    auto* scale = rect->GetGameObject()->AddComponent<UIScaleAnimation>();
    scale->scaleToInitScale = scaleToInitScale;
    scale->deltaScale = {0.5f, 0.5f, 0.5f};
    scale->animTime = 0.5f;
    rect->GetGameObject()->SetActive(true);
    return scale;
  }
};

TEST_F(ScaleAnimationTest, ABackwardCurvedPassRetracesTheForwardOne) {
  UIScaleAnimation* scale = Make("Curved", true);
  // Ease-in: progress u squared.
  scale->animCurve = std::make_shared<engine::AnimationCurve>(
      engine::AnimationCurve{engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 2, 2)});
  engine::Transform* transform = scale->GetTransform();
  scale->StartAnimation(false, false, nullptr);
  const auto forward = Trace(4, [&] { return transform->LocalScale().x; });
  ExpectTrace(forward, {0.5f, 0.5f + 0.5f / 16, 0.5f + 0.5f / 4, 0.5f + 0.5f * 9 / 16, 1.0f});

  scale->StartAnimation(true, false, nullptr);
  const auto backward = Trace(4, [&] { return transform->LocalScale().x; });
  // Sample k of the way back mirrors sample 4 - k of the way out. The last one is left to the
  // stricter check below, because the pass has to land on its end value.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(backward[k], forward[4 - k], 1e-5f) << "frame " << k;
  EXPECT_FLOAT_EQ(backward[4], 0.5f);
}

TEST_F(ScaleAnimationTest, CheckInitStateFollowsTheCapturedScale) {
  UIScaleAnimation* grow = Make("Grow", true);
  EXPECT_TRUE(grow->CheckInitState()) << "right after creation";
  grow->StartAnimation(false, false, nullptr);
  // Already false without a step, because the start writes 1 - 0.5 at once.
  EXPECT_FALSE(grow->CheckInitState());
  Step(4);
  EXPECT_TRUE(grow->CheckInitState()) << "a forward pass to the init scale ends on it";
  grow->StartAnimation(true, false, nullptr);
  Step(4);
  EXPECT_FALSE(grow->CheckInitState()) << "a backward pass ends at initScale - deltaScale";
  // Slightly off the captured 1, yet it must still count as the init state.
  grow->GetTransform()->SetLocalScale({1.000001f, 1.0f, 1.0f});
  EXPECT_TRUE(grow->CheckInitState()) << "approximate equality";
}

TEST_F(ScaleAnimationTest, TheCaptureIsTheScaleAtCreation) {
  engine::RectTransform* rect = InactiveElement("Scaled");
  rect->SetLocalScale({2.0f, 2.0f, 2.0f});
  auto* scale = rect->GetGameObject()->AddComponent<UIScaleAnimation>();
  rect->GetGameObject()->SetActive(true);
  // Changes the transform only; initScale keeps the 2 that was there before the activation.
  rect->SetLocalScale({3.0f, 3.0f, 3.0f});
  EXPECT_EQ(scale->initScale, Vector3(2.0f, 2.0f, 2.0f));
  EXPECT_EQ(scale->rectTransform, rect);
}

TEST_F(ScaleAnimationTest, SetInfoCopiesTheSixSettingsAndSharesTheCurve) {
  UIScaleAnimation* source = Make("Source", true);
  // Given to the source alone, so that the copy has something to carry over to the target.
  source->useRealTime = false;
  source->delayTime = 0.25f;
  source->animCurve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
  UIScaleAnimation* target = Make("Target", false);
  // These two flags are not part of the info and must survive the copy.
  target->animateOnEnable = true;
  target->hideUntilDelay = true;
  // Different from initScale, so a SetInfo that reset or started anything would change the scale
  // and be noticed.
  target->GetTransform()->SetLocalScale({3, 3, 3});
  const Vector3 targetInit = target->initScale;

  target->SetInfo(source->GetInfo());
  const UIScaleAnimationInfo copied = target->GetInfo();
  EXPECT_FALSE(copied.useRealTime);
  EXPECT_FLOAT_EQ(copied.delayTime, 0.25f);
  EXPECT_FLOAT_EQ(copied.animTime, 0.5f);
  EXPECT_TRUE(copied.scaleToInitScale);
  EXPECT_EQ(copied.deltaScale, Vector3(0.5f, 0.5f, 0.5f));
  // The pointer is shared, not the curve duplicated, so a change to the curve through one
  // component is seen by the other.
  EXPECT_EQ(target->animCurve.get(), source->animCurve.get()) << "one curve object";
  EXPECT_TRUE(target->animateOnEnable);
  EXPECT_TRUE(target->hideUntilDelay);
  EXPECT_EQ(target->initScale, targetInit);
  EXPECT_FALSE(target->animating) << "nothing started";
  EXPECT_EQ(target->GetTransform()->LocalScale(), Vector3(3, 3, 3));
}

}  // namespace

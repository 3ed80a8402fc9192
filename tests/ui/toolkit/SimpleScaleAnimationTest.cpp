/*
 * Traces the scale that SimpleScaleAnimation writes frame by frame, with its direction, delay and
 * hiding options, and checks that a reverse pass with a curve mirrors the forward one. Cases list
 * the scale after the start call and after each frame of 0.125 s. In these cases the object has a
 * scale of its own, 3, so a frame the animation leaves alone can be told from one it writes.
 */
#include "ui/toolkit/SimpleScaleAnimation.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

struct SimpleScaleCase {
  const char* name;
  bool scaleToInitScale;
  bool reverse;
  float delay;
  bool hide;
  std::vector<float> scales;  // after the call, then after each frame
};

class SimpleScaleOptionsTest : public toolkittest::ToolkitTest,
                               public ::testing::WithParamInterface<SimpleScaleCase> {};

// InitScale 1, DeltaScale 1, 0.5 s passes; a present scale of 3 is written
// before the start, as the pass does not write the scale before its first step.
TEST_P(SimpleScaleOptionsTest, PinsTheScaleFrameByFrame) {
  const SimpleScaleCase& c = GetParam();
  engine::GameObject* lock = engine::GameObject::Create("Lock");
  auto* scale = lock->AddComponent<SimpleScaleAnimation>();
  scale->ScaleToInitScale = c.scaleToInitScale;
  scale->DeltaScale = {1.0f, 1.0f, 1.0f};
  scale->AnimTime = 0.5f;
  scale->DelayTime = c.delay;
  scale->HideUntilDelay = c.hide;
  // Written after the component is added, since adding it to an active object captures InitScale;
  // set earlier, 3 would be the base of the pass.
  lock->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});

  scale->StartAnimation(c.reverse, nullptr);
  ExpectTrace(Trace(static_cast<int>(c.scales.size()) - 1, [&] { return lock->GetTransform()->LocalScale().x; }),
              c.scales);
}

// A delta of 1 over four frames is 0.25 a frame; ScaleToInitScale shifts the range from 1 to 2
// down to 0 to 1. The two-frame delay ends in entry 2, which shows the start scale, and entry 3
// shows the first change.
INSTANTIATE_TEST_SUITE_P(
    Options, SimpleScaleOptionsTest,
    ::testing::Values(SimpleScaleCase{"Forward", false, false, 0, false, {1, 1.25f, 1.5f, 1.75f, 2}},
                      SimpleScaleCase{"Reverse", false, true, 0, false, {2, 1.75f, 1.5f, 1.25f, 1}},
                      SimpleScaleCase{"IntoInit", true, false, 0, false, {0, 0.25f, 0.5f, 0.75f, 1}},
                      SimpleScaleCase{"OutOfInit", true, true, 0, false, {1, 0.75f, 0.5f, 0.25f, 0}},
                      // The present scale stays during the delay, then the start scale.
                      SimpleScaleCase{"DelayKeepsThePresentScale", false, false, 0.25f, false, {3, 3, 1, 1.25f}},
                      SimpleScaleCase{"HiddenDuringDelay", false, false, 0.25f, true, {0, 0, 1, 1.25f}},
                      SimpleScaleCase{"ReverseNeverHides", false, true, 0.25f, true, {3, 3, 2, 1.75f}}),
    [](const auto& info) { return std::string(info.param.name); });

class SimpleScaleAnimationTest : public toolkittest::ToolkitTest {};

TEST_F(SimpleScaleAnimationTest, AReversePassWithAnEaseInRetracesTheForwardPass) {
  engine::GameObject* lock = engine::GameObject::Create("Lock");
  auto* scale = lock->AddComponent<SimpleScaleAnimation>();
  scale->DeltaScale = {1.0f, 1.0f, 1.0f};
  scale->AnimTime = 0.5f;
  // End slopes of 0 and 2 make the curve t * t, so a quarter of the time gives 1 + 0.0625.
  scale->AnimCurve = std::make_shared<engine::AnimationCurve>(
      engine::AnimationCurve{engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 2, 2)});
  auto read = [&] { return lock->GetTransform()->LocalScale().x; };

  scale->StartAnimation(false, nullptr);
  const auto forward = Trace(4, read);
  ExpectTrace(forward, {1, 1.0625f, 1.25f, 1.5625f, 2});
  toolkittest::EndCounter ended;
  scale->StartAnimation(true, ended.Action());
  const auto backward = Trace(4, read);
  // Progress runs backwards through the curve: frame 1 gives 1 + 0.75 * 0.75 = 1.5625, where
  // easing in from the far end would give 2 - 0.0625 = 1.9375.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(backward[k], forward[4 - k], 1e-5f) << "frame " << k;
  EXPECT_FLOAT_EQ(backward[4], 1.0f);
  EXPECT_EQ(ended.count, 1) << "the planet lock waits for this";
}

}  // namespace

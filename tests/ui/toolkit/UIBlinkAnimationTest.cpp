/*
 * Pins how a blink switches a CanvasGroup between alpha 0 and 1, by comparing the alpha after the
 * start and after each frame with a list of expected values. The table varies the start alpha, the
 * delay, the clock and the time scale. Two further tests cover an object that is deactivated
 * during a blink and one that is inactive when the start comes.
 */
#include "ui/toolkit/UIBlinkAnimation.h"

#include <string>
#include <vector>

#include "engine/core/TimeScaleRequest.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

struct BlinkCase {
  const char* name;
  bool startFromTransparent;
  bool fromCurState;
  float delay;
  bool useRealTime;
  float timeScale;
  // Written before the start. Where fromCurState is false it is the opposite of the first expected
  // alpha, so a start that wrote nothing would fail.
  float presentAlpha;
  std::vector<float> alphas;  // after the call, then after each frame
};

class BlinkOptionsTest : public toolkittest::ToolkitTest, public ::testing::WithParamInterface<BlinkCase> {};

// Switches every 0.25 s; frames of 0.125 s.
TEST_P(BlinkOptionsTest, SwitchesAtEveryInterval) {
  const BlinkCase& c = GetParam();
  engine::RectTransform* rect = Element("Blink");
  auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
  auto* blink = rect->GetGameObject()->AddComponent<UIBlinkAnimation>();
  blink->intervalTime = 0.25f;
  blink->startFromTransparent = c.startFromTransparent;
  blink->delayTime = c.delay;
  blink->useRealTime = c.useRealTime;
  group->SetAlpha(c.presentAlpha);
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(c.timeScale);

  toolkittest::EndCounter ended;
  // reverse has no effect and the end action is never invoked.
  blink->StartAnimation(true, c.fromCurState, ended.Action());
  // The first sample is taken before any frame, so a list of n values needs n - 1 frames.
  ExpectTrace(Trace(static_cast<int>(c.alphas.size()) - 1, [&] { return group->Alpha(); }), c.alphas);
  EXPECT_EQ(ended.count, 0);
}

// Two frames make one interval. In AfterADelay the delay uses up frames 1 and 2 and the first
// interval frames 3 and 4, so the alpha turns 1 on frame 4 and 0 again on frame 6.
INSTANTIATE_TEST_SUITE_P(
    Options, BlinkOptionsTest,
    ::testing::Values(
        BlinkCase{"StartsTransparent", true, false, 0, true, 1, 1, {0, 0, 1, 1, 0, 0, 1}},
        BlinkCase{"StartsOpaque", false, false, 0, true, 1, 0, {1, 1, 0, 0, 1, 1, 0}},
        BlinkCase{"AfterADelay", true, false, 0.25f, true, 1, 1, {0, 0, 0, 0, 1, 1, 0}},
        // A partly transparent element switches to 0 first.
        BlinkCase{"FromAPartialAlpha", false, true, 0, true, 1, 0.4f, {0.4f, 0.4f, 0, 0, 1}},
        BlinkCase{"FromZero", false, true, 0, true, 1, 0, {0, 0, 1, 1, 0}},
        BlinkCase{"RealTimeKeepsBlinkingAtTimeScaleZero", true, false, 0, true, 0, 1, {0, 0, 1, 1, 0, 0, 1}},
        BlinkCase{"GameTimeStandsAtTimeScaleZero", true, false, 0, false, 0, 1, {0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class BlinkAnimationTest : public toolkittest::ToolkitTest {};

TEST_F(BlinkAnimationTest, DeactivationStopsItWhereItStands) {
  engine::RectTransform* rect = Element("Blink");
  auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
  auto* blink = rect->GetGameObject()->AddComponent<UIBlinkAnimation>();
  blink->intervalTime = 0.25f;
  blink->StartAnimation(false, false, nullptr);
  Step(2);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  rect->GetGameObject()->SetActive(false);
  // A blink still running would switch on frames 4, 6 and 8 and so stand at 0 here; the 1 shows
  // that it stopped.
  Step(6);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_FALSE(blink->CheckInitState());
}

// The component is added to an object that has not been active yet, so the alpha of 0.5 must
// survive both its creation and the refused start.
TEST_F(BlinkAnimationTest, AnInactiveObjectIgnoresTheStart) {
  engine::RectTransform* rect = InactiveElement("Blink");
  auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
  auto* blink = rect->GetGameObject()->AddComponent<UIBlinkAnimation>();
  group->SetAlpha(0.5f);
  blink->StartAnimation(false, false, nullptr);
  EXPECT_FALSE(blink->animating);
  EXPECT_FALSE(blink->animationRoutine);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f) << "nothing captured or written yet";
}

}  // namespace

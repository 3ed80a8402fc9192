/*
 * Pins the alpha of a fade frame by frame, together with the frame on which its end action runs.
 * The table covers direction, delay, repeats, the start from the present alpha and the time scale.
 * The remaining tests show that creation makes the group opaque, that a running fade overwrites
 * alphas written from elsewhere, and that a fade without a CanvasGroup still ends.
 */
#include "ui/toolkit/UIFadeAnimation.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

struct FadeCase {
  const char* name;
  bool reverse;
  bool fromCurState;
  float delay;
  // 1 gives a single pass and 2 gives three, up, down and up. 0 goes on without end, and the
  // negative value in the table behaves like 1.
  int repeatNum;
  float timeScale;
  float presentAlpha;  // written before the start
  std::vector<float> alphas;  // after the call, then after each frame
  int endFrame;               // the frame after which the end action has run; past the end: never
};

class FadeOptionsTest : public toolkittest::ToolkitTest, public ::testing::WithParamInterface<FadeCase> {};

// Transparent to 0.5 in passes of 0.25 s, frames of 0.125 s, delays in real time.
TEST_P(FadeOptionsTest, PinsTheAlphaFrameByFrame) {
  const FadeCase& c = GetParam();
  engine::RectTransform* rect = Element("Blind");
  auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
  auto* fade = rect->GetGameObject()->AddComponent<UIFadeAnimation>();
  fade->fadeOutValue = 0.5f;
  fade->startFromTransparent = true;
  fade->repeatNum = c.repeatNum;
  fade->animTime = 0.25f;
  fade->delayTime = c.delay;
  // Comes after the component is added, because creating a fade on an active object sets the group
  // to 1 and would wipe this value out.
  group->SetAlpha(c.presentAlpha);
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(c.timeScale);

  toolkittest::EndCounter ended;
  std::vector<int> endCounts;
  fade->StartAnimation(c.reverse, c.fromCurState, ended.Action());
  const auto trace = Trace(static_cast<int>(c.alphas.size()) - 1, [&] {
    // Taken together with the alpha, so index i of both lists means the state after frame i, with
    // 0 standing for the moment after the call.
    endCounts.push_back(ended.count);
    return group->Alpha();
  });
  ExpectTrace(trace, c.alphas);
  for (std::size_t i = 0; i < endCounts.size(); ++i) {
    EXPECT_EQ(endCounts[i], static_cast<int>(i) >= c.endFrame ? 1 : 0) << "frame " << i;
  }
  EXPECT_TRUE(fade->animating) << "a fade never clears it";
}

// A pass ends on the first frame beyond 0.25 s, frame 3 at 0.375 s, and hands 0.125 s on. The next
// pass therefore reaches its far end on frame 4 and is over on frame 5, so TwoRepeats ends on
// frame 7. An endFrame of 99 lies past each list and means never.
INSTANTIATE_TEST_SUITE_P(
    Options, FadeOptionsTest,
    ::testing::Values(
        // The first frame whose time exceeds the pass ends it at the end alpha.
        FadeCase{"OnePassIn", false, false, 0, 1, 1, 1, {0.0f, 0.25f, 0.5f, 0.5f}, 3},
        FadeCase{"OnePassOut", true, false, 0, 1, 1, 1, {0.5f, 0.25f, 0.0f, 0.0f}, 3},
        // Up, down, up: the overshoot of each pass carries into the next.
        FadeCase{"TwoRepeats", false, false, 0, 2, 1, 1, {0.0f, 0.25f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f}, 7},
        FadeCase{"NegativeRepeatEndsLikeOne", false, false, 0, -3, 1, 1, {0.0f, 0.25f, 0.5f, 0.5f}, 3},
        FadeCase{"EndlessBackAndForth", false, false, 0, 0, 1, 1,
                 {0.0f, 0.25f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f}, 99},
        FadeCase{"FromCurrentStateWithoutDelayIsIgnored", false, true, 0, 1, 1, 0.3f, {0.0f, 0.25f, 0.5f, 0.5f}, 3},
        FadeCase{"FromCurrentStateHoldsDuringTheDelay", false, true, 0.25f, 1, 1, 0.3f,
                 {0.3f, 0.3f, 0.0f, 0.25f, 0.5f, 0.5f}, 5},
        FadeCase{"DelayHoldsTheStartAlpha", false, false, 0.25f, 1, 1, 1, {0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.5f}, 5},
        // The delay runs on real time, the passes on game time.
        FadeCase{"AtTimeScaleZeroOnlyTheDelayRunsOut", false, true, 0.25f, 1, 0, 0.3f,
                 {0.3f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f}, 99},
        FadeCase{"GameTimeAtHalfSpeed", false, false, 0, 1, 0.5f, 1,
                 {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.5f}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

class FadeAnimationTest : public toolkittest::ToolkitTest {};

TEST_F(FadeAnimationTest, CreationMakesTheGroupOpaqueAndCheckInitStateIsAlwaysFalse) {
  engine::RectTransform* rect = InactiveElement("Blind");
  auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.2f);
  auto* fade = rect->GetGameObject()->AddComponent<UIFadeAnimation>();
  // The fade takes hold of the group on this first activation, which replaces the 0.2 with 1.
  rect->GetGameObject()->SetActive(true);
  EXPECT_EQ(fade->canvasGroup, group);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_FALSE(fade->CheckInitState());
}

TEST_F(FadeAnimationTest, AnAlphaWrittenWhileAFadeRunsIsOverwrittenOnTheNextFrame) {
  engine::RectTransform* rect = Element("Blind");
  rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
  auto* fade = rect->GetGameObject()->AddComponent<UIFadeAnimation>();
  fade->startFromTransparent = true;
  fade->fadeOutValue = 0.5f;
  fade->animTime = 0.25f;
  fade->StartAnimation(false, false, nullptr);
  fade->SetAlpha(0.9f);
  EXPECT_FLOAT_EQ(fade->Alpha(), 0.9f);
  Step();
  // Computed from elapsed time alone, 0.5 x 0.125 / 0.25 = 0.25; the 0.9 has no part in it.
  EXPECT_FLOAT_EQ(fade->Alpha(), 0.25f);
}

TEST_F(FadeAnimationTest, WithoutACanvasGroupItLogsAndStillEnds) {
  // Must be in place before the component is added, since the message is logged on creation.
  engine::LogCapture log;
  engine::RectTransform* rect = Element("Bare");
  auto* fade = rect->GetGameObject()->AddComponent<UIFadeAnimation>();
  EXPECT_TRUE(log.Contains("UIFadeAnimation on 'Bare' has no CanvasGroup"));
  fade->repeatNum = 1;
  fade->animTime = 0.25f;
  toolkittest::EndCounter ended;
  fade->StartAnimation(false, false, ended.Action());
  // The pass is over on the third frame, at 0.375 s, although there is no group to write to.
  // Callers waiting for the end action are thus not left hanging.
  Step(4);
  EXPECT_EQ(ended.count, 1);
}

}  // namespace

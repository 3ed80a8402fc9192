/*
 * Steps UIMoveAnimation through frames of 0.125 s and compares anchored position, scale, end
 * action count and the animating flag with fixed values. A table drives StartAnimation through its
 * options; a second fixture holds the cases that need their own setup, such as the capture, Init
 * and the pass with an additional curve. Elements are usually made inactive, given a position and
 * settings, and only then activated, because the init values are captured by that point. A
 * position written later moves the element but leaves InitPos alone.
 */
#include "ui/toolkit/UIMoveAnimation.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// One row of the options table. The length of xs decides how many frames run, and scales needs the
// same length because both are sampled together.
struct MoveCase {
  const char* name;
  bool moveToInitPos;
  bool reverse;
  bool fromCurState;
  float delay;
  bool hide;
  float presentX;  // anchored x written before the start; 0 keeps InitPos
  std::vector<float> xs;      // anchored x after the call, then after each frame
  std::vector<float> scales;  // local scale x at the same points
  // Index into xs from which the end action must have run exactly once; earlier samples must count
  // 0. Sample 0 precedes the first frame, so 4 means the fourth frame.
  int endFrame;
};

class MoveOptionsTest : public toolkittest::ToolkitTest, public ::testing::WithParamInterface<MoveCase> {};

// InitPos (100, 50), deltaPos (40, -20), 0.5 s passes, frames of 0.125 s.
TEST_P(MoveOptionsTest, PinsThePathFrameByFrame) {
  const MoveCase& c = GetParam();
  engine::RectTransform* rect = InactiveElement("Panel");
  // Written before the activation, so this is the position captured as InitPos.
  rect->SetAnchoredPosition({100.0f, 50.0f});
  auto* move = rect->GetGameObject()->AddComponent<UIMoveAnimation>();
  move->moveToInitPos = c.moveToInitPos;
  move->deltaPos = {40.0f, -20.0f};
  move->animTime = 0.5f;
  move->delayTime = c.delay;
  move->hideUntilDelay = c.hide;
  rect->GetGameObject()->SetActive(true);
  // Comes after the capture: InitPos stays at 100 while the element stands at 80, which lets the
  // row tell a start from the present state from a start at InitPos.
  if (c.presentX != 0.0f) rect->SetAnchoredPosition({c.presentX, 50.0f});

  toolkittest::EndCounter ended;
  std::vector<float> scales;
  std::vector<int> endCounts;
  move->StartAnimation(c.reverse, c.fromCurState, ended.Action());
  // One frame fewer than there are samples, since the first sample is taken before any step.
  const auto xs = Trace(static_cast<int>(c.xs.size()) - 1, [&] {
    scales.push_back(rect->LocalScale().x);
    endCounts.push_back(ended.count);
    return rect->AnchoredPosition().x;
  });
  ExpectTrace(xs, c.xs);
  ExpectTrace(scales, c.scales);
  for (std::size_t i = 0; i < endCounts.size(); ++i) {
    EXPECT_EQ(endCounts[i], static_cast<int>(i) >= c.endFrame ? 1 : 0) << "frame " << i;
  }
  // Holds for the whole table because each row's trace runs up to its endFrame.
  EXPECT_FALSE(move->animating);
}

const std::vector<float> kOnes5{1, 1, 1, 1, 1};
const std::vector<float> kOnes7{1, 1, 1, 1, 1, 1, 1};

// With moveToInitPos off the ends are InitPos and InitPos + deltaPos, 100 and 140; with it on they
// are InitPos - deltaPos and InitPos, 60 and 100. Reverse swaps start and end. One frame covers
// 0.125 / 0.5 of the 40 units, so x changes by 10. A delay of 0.25 s adds two frames and moves
// endFrame from 4 to 6.
INSTANTIATE_TEST_SUITE_P(
    Options, MoveOptionsTest,
    ::testing::Values(
        MoveCase{"AwayFromInit", false, false, false, 0, false, 0, {100, 110, 120, 130, 140}, kOnes5, 4},
        MoveCase{"BackToInit", false, true, false, 0, false, 0, {140, 130, 120, 110, 100}, kOnes5, 4},
        // Jumps to InitPos - deltaPos at the start and arrives at InitPos.
        MoveCase{"IntoInit", true, false, false, 0, false, 0, {60, 70, 80, 90, 100}, kOnes5, 4},
        MoveCase{"OutOfInit", true, true, false, 0, false, 0, {100, 90, 80, 70, 60}, kOnes5, 4},
        // The gold panel's hide: from its resting place the path is the same.
        MoveCase{"OutOfInitFromCurrentState", true, true, true, 0, false, 0, {100, 90, 80, 70, 60}, kOnes5, 4},
        // The full delta from where it stands, then the jump onto the end.
        MoveCase{"FromCurrentState", true, false, true, 0, false, 80, {80, 90, 100, 110, 100}, kOnes5, 4},
        // Placed at the start before the delay, invisible during it.
        MoveCase{"HiddenDuringDelay", true, false, false, 0.25f, true, 0, {60, 60, 60, 70, 80, 90, 100},
                 {0, 0, 1, 1, 1, 1, 1}, 6},
        MoveCase{"BackwardDelayNeverHides", true, true, false, 0.25f, true, 0, {100, 100, 100, 90, 80, 70, 60},
                 kOnes7, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixture for single cases. Make has to run before Rect or any use of move, which is null until
// then.
class MoveAnimationTest : public toolkittest::ToolkitTest {
 protected:
  UIMoveAnimation* Make(Vector2 position) {
    engine::RectTransform* rect = InactiveElement("Key");
    rect->SetAnchoredPosition(position);
    move = rect->GetGameObject()->AddComponent<UIMoveAnimation>();
    move->deltaPos = {40.0f, -20.0f};
    move->animTime = 0.5f;
    // Activated last, so the position passed in is the one captured.
    rect->GetGameObject()->SetActive(true);
    return move;
  }
  engine::RectTransform* Rect() const { return move->rectTransform; }

  UIMoveAnimation* move = nullptr;
};

TEST_F(MoveAnimationTest, TheCaptureKeepsAStartWrittenBeforeTheFirstActivation) {
  // The play popup's key fly: InitPos and deltaPos first, then the image is shown.
  engine::RectTransform* rect = InactiveElement("KeyImage");
  rect->SetAnchoredPosition({5.0f, 5.0f});
  rect->SetLocalScale({2.0f, 2.0f, 2.0f});
  auto* key = rect->GetGameObject()->AddComponent<UIMoveAnimation>();
  // Written while the object is still inactive and stands at (5, 5); the activation below must
  // respect it. Position and scale are treated separately: the scale, which has no such write, is
  // still captured.
  key->SetInitPos({300.0f, -200.0f});
  key->deltaPos = {-100.0f, 400.0f};
  key->animTime = 0.5f;
  rect->GetGameObject()->SetActive(true);
  EXPECT_EQ(key->InitPos(), Vector2(300.0f, -200.0f)) << "not overwritten by the capture";
  EXPECT_EQ(key->InitScale(), Vector3(2.0f, 2.0f, 2.0f)) << "captured, as nobody wrote it";

  toolkittest::EndCounter arrived;
  key->StartAnimation(false, false, arrived.Action());
  // The start itself moves the element from (5, 5) to InitPos. The end is InitPos + deltaPos: 300
  // - 100 and -200 + 400.
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(300.0f, -200.0f));
  Step(4);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(200.0f, 200.0f));
  EXPECT_EQ(arrived.count, 1);
}

TEST_F(MoveAnimationTest, APlainObjectIsLoggedAndMovesItsLocalPosition) {
  // Has to exist before AddComponent, which is the call that logs the message.
  engine::LogCapture log;
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  plain->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
  auto* plainMove = plain->AddComponent<UIMoveAnimation>();
  EXPECT_TRUE(log.Contains("UIMoveAnimation on 'Plain' has no RectTransform; it moves the local position"));
  plainMove->deltaPos = {10.0f, 0.0f};
  // No step follows: with animTime left at its default, x already reads the end value 1 + 10 when
  // the call returns.
  plainMove->StartAnimation(false, false, nullptr);
  EXPECT_EQ(plain->GetTransform()->LocalPosition(), Vector3(11.0f, 2.0f, 3.0f)) << "z is kept";
}

TEST_F(MoveAnimationTest, WithoutAWriteTheCaptureTakesThePosition) {
  Make({12.0f, 34.0f});
  EXPECT_EQ(move->InitPos(), Vector2(12.0f, 34.0f));
  EXPECT_EQ(move->InitScale(), Vector3::One());
}

TEST_F(MoveAnimationTest, CheckInitStateUsesTheVectorTolerance) {
  Make({100.0f, 50.0f});
  EXPECT_TRUE(move->CheckInitState());
  Rect()->SetAnchoredPosition({100.000001f, 50.0f});
  EXPECT_TRUE(move->CheckInitState());
  // An offset of 0.001 is outside the tolerance and counts as moved.
  Rect()->SetAnchoredPosition({100.001f, 50.0f});
  EXPECT_FALSE(move->CheckInitState());
}

// The sign is set, not flipped: false leaves -30 as it is, and a second true leaves 30 as it is. y
// is not touched.
TEST_F(MoveAnimationTest, SetMoveDirectionSetsTheSignOfX) {
  Make({0, 0});
  move->deltaPos = {-30.0f, 5.0f};
  move->SetMoveDirection(false);
  EXPECT_EQ(move->deltaPos, Vector2(-30.0f, 5.0f));
  move->SetMoveDirection(true);
  EXPECT_EQ(move->deltaPos, Vector2(30.0f, 5.0f));
  move->SetMoveDirection(true);
  EXPECT_EQ(move->deltaPos, Vector2(30.0f, 5.0f));
}

// A running pass computes the position from its elapsed time, not from where the element stands.
// After two frames x is 120, Init writes 100, and the third frame writes 100 + 3 * 10 = 130.
TEST_F(MoveAnimationTest, InitPutsTheElementBackWithoutStoppingThePass) {
  Make({100.0f, 50.0f});
  move->StartAnimation(false, false, nullptr);
  Step(2);
  Rect()->SetLocalScale({3, 3, 3});
  move->Init();
  EXPECT_EQ(Rect()->AnchoredPosition(), Vector2(100.0f, 50.0f));
  EXPECT_EQ(Rect()->LocalScale(), Vector3::One());
  Step();
  EXPECT_FLOAT_EQ(Rect()->AnchoredPosition().x, 130.0f) << "the pass goes on";
}

TEST_F(MoveAnimationTest, TheCurveIsEvaluatedForwardsInBothDirections) {
  Make({100.0f, 50.0f});
  // These tangents make the curve u squared, which is asymmetric and so shows the direction of
  // evaluation. At u = 0.25 the result is 140 - 40 / 16 = 137.5; the forward path run backwards
  // would give 122.5. UIScaleAnimation does retrace its curve.
  move->animCurve = std::make_shared<engine::AnimationCurve>(
      engine::AnimationCurve{engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 2, 2)});
  move->StartAnimation(true, false, nullptr);
  // from 140 by -40 * u^2: not the forward path backwards.
  ExpectTrace(Trace(4, [&] { return Rect()->AnchoredPosition().x; }), {140, 137.5f, 130, 117.5f, 100});
}

TEST_F(MoveAnimationTest, TheAdditionalCurveBendsOneAxisAndLandsOnTheEnd) {
  Make({100.0f, 50.0f});
  // Rises from 0 to 1 at half time and falls back to 0, reading 0.5 at both quarter points. The
  // bent axis therefore returns to its start value, and only the final write of the end position
  // takes it to 140.
  auto swing = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve{
      engine::Keyframe(0, 0, 0, 0), engine::Keyframe(0.5f, 1, 0, 0), engine::Keyframe(1, 0, 0, 0)});
  toolkittest::EndCounter ended;
  std::vector<float> ys;
  // True bends x and leaves y on plain progress, 5 units a frame; false, further down, swaps the
  // roles.
  move->StartAnimationWithAdditionalCurve(true, swing, ended.Action());
  EXPECT_TRUE(move->animating);
  const auto xs = Trace(4, [&] {
    ys.push_back(Rect()->AnchoredPosition().y);
    return Rect()->AnchoredPosition().x;
  });
  // x swings out and back along the axis curve, then jumps onto the end.
  ExpectTrace(xs, {100, 120, 140, 120, 140});
  ExpectTrace(ys, {50, 45, 40, 35, 30});
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(move->animating);

  // Starts from InitPos again although the element stands at (140, 30). Half way, x has plain
  // progress, 100 + 20, and y has the full swing, 50 - 20.
  move->StartAnimationWithAdditionalCurve(false, swing, nullptr);
  Step(2);
  EXPECT_EQ(Rect()->AnchoredPosition(), Vector2(120.0f, 50.0f - 20.0f)) << "y follows the axis curve";
}

// Unlike StartAnimation, which places the element at its start before the delay, this pass leaves
// position and scale alone until the delay is over, and hideUntilDelay has no effect. Two frames
// later it writes InitPos and the captured scale of 1, not the 0.5 found at the start.
TEST_F(MoveAnimationTest, TheAdditionalCurveWaitsItsDelayVisibleAndRestoresTheScale) {
  Make({100.0f, 50.0f});
  move->delayTime = 0.25f;
  move->hideUntilDelay = true;
  Rect()->SetAnchoredPosition({7.0f, 7.0f});
  Rect()->SetLocalScale({0.5f, 0.5f, 0.5f});
  move->StartAnimationWithAdditionalCurve(true, std::make_shared<engine::AnimationCurve>(), nullptr);
  EXPECT_EQ(Rect()->AnchoredPosition(), Vector2(7.0f, 7.0f)) << "nothing is written before the delay ends";
  EXPECT_FLOAT_EQ(Rect()->LocalScale().x, 0.5f) << "nothing hidden";
  Step(2);
  EXPECT_EQ(Rect()->LocalScale(), Vector3::One());
  EXPECT_EQ(Rect()->AnchoredPosition(), Vector2(100.0f, 50.0f));
}

TEST_F(MoveAnimationTest, AnInstantAdditionalCurvePassEndsInsideTheCall) {
  Make({100.0f, 50.0f});
  // A zero duration needs no frame: end position, end action and the cleared flag are all in place
  // when the call returns.
  move->animTime = 0.0f;
  toolkittest::EndCounter ended;
  move->StartAnimationWithAdditionalCurve(true, std::make_shared<engine::AnimationCurve>(), ended.Action());
  EXPECT_EQ(ended.count, 1);
  EXPECT_EQ(Rect()->AnchoredPosition(), Vector2(140.0f, 30.0f));
  EXPECT_FALSE(move->animating);
}

// The two passes end in different places, (140, 30) and (100, 50), so the final position shows
// which one survived. Six frames are more than either needs, which gives a leftover first pass
// time to run its end action and be noticed.
TEST_F(MoveAnimationTest, ARestartReplacesTheAdditionalCurvePassWithoutItsEndAction) {
  Make({100.0f, 50.0f});
  toolkittest::EndCounter first;
  move->StartAnimationWithAdditionalCurve(true, std::make_shared<engine::AnimationCurve>(), first.Action());
  Step();
  move->StartAnimation(true, false, nullptr);
  Step(6);
  EXPECT_EQ(first.count, 0);
  EXPECT_EQ(Rect()->AnchoredPosition(), Vector2(100.0f, 50.0f));
}

TEST_F(MoveAnimationTest, TheAdditionalCurveIsIgnoredOnAnInactiveObject) {
  Make({100.0f, 50.0f});
  move->GetGameObject()->SetActive(false);
  toolkittest::EndCounter ended;
  // With zero duration an accepted start would run its end action inside the call, so a count of 0
  // proves the refusal without any step.
  move->animTime = 0.0f;
  move->StartAnimationWithAdditionalCurve(true, std::make_shared<engine::AnimationCurve>(), ended.Action());
  EXPECT_EQ(ended.count, 0);
  EXPECT_FALSE(move->animating);
}

}  // namespace

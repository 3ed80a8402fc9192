/*
 * Traces SimpleMoveAnimation frame by frame through its options, then tests the end point and
 * delta that can be changed while a pass runs. The table cases record x and scale after the start
 * call and after each frame, so a delay, a hidden phase or a slower clock shows up as exact
 * numbers. A pass runs along start + CurDeltaPos * progress and writes ToPos at its end, which is
 * why the two setters act at different times. Plain transforms move by local position and UI
 * elements by anchored position.
 */
#include "engine/core/TimeScaleRequest.h"
#include "ui/toolkit/SimpleMoveAnimation.h"

#include <string>
#include <vector>

#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct SimpleMoveCase {
  const char* name;
  bool moveToInitPos;
  bool reverse;
  float delay;
  bool hide;
  bool useRealTime;
  float timeScale;
  // Must have the same length as scales; a run takes this size minus one frames.
  std::vector<float> xs;      // after the call, then after each frame
  std::vector<float> scales;  // at the same points
};

class SimpleMoveOptionsTest : public toolkittest::ToolkitTest,
                              public ::testing::WithParamInterface<SimpleMoveCase> {};

// InitPos (100, 0), DeltaPos (40, 0), 0.5 s passes, frames of 0.125 s.
TEST_P(SimpleMoveOptionsTest, PinsThePathFrameByFrame) {
  const SimpleMoveCase& c = GetParam();
  engine::GameObject* coin = engine::GameObject::Create("Coin");
  auto* move = coin->AddComponent<SimpleMoveAnimation>();
  move->Init({100.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f});
  move->MoveToInitPos = c.moveToInitPos;
  move->AnimTime = 0.5f;
  move->DelayTime = c.delay;
  move->HideUntilDelay = c.hide;
  move->UseRealTime = c.useRealTime;
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(c.timeScale);

  std::vector<float> scales;
  move->StartAnimation(c.reverse, nullptr);
  // Trace reads once before the first step, so the scale is recorded inside the same callback to
  // keep both lists in line.
  const auto xs = Trace(static_cast<int>(c.xs.size()) - 1, [&] {
    scales.push_back(coin->GetTransform()->LocalScale().x);
    return coin->GetTransform()->LocalPosition().x;
  });
  ExpectTrace(xs, c.xs);
  ExpectTrace(scales, c.scales);
}

// Without a delay, 40 units over four frames are 10 a frame. A delay of 0.25 s holds the start for
// entries 0 to 2, and entry 3 is the first to move. Hiding sets the scale to 0 for entries 0 and 1
// and restores it in entry 2, when the delay ends. At half speed a frame counts 0.0625 s, so the
// pass takes eight frames of 5 units.
INSTANTIATE_TEST_SUITE_P(
    Options, SimpleMoveOptionsTest,
    ::testing::Values(
        SimpleMoveCase{"Forward", false, false, 0, false, false, 1, {100, 110, 120, 130, 140}, {1, 1, 1, 1, 1}},
        SimpleMoveCase{"Reverse", false, true, 0, false, false, 1, {140, 130, 120, 110, 100}, {1, 1, 1, 1, 1}},
        // Jumps to InitPos - DeltaPos before any delay and arrives at InitPos.
        SimpleMoveCase{"IntoInit", true, false, 0.25f, false, false, 1, {60, 60, 60, 70, 80, 90, 100},
                       {1, 1, 1, 1, 1, 1, 1}},
        SimpleMoveCase{"OutOfInit", true, true, 0, false, false, 1, {100, 90, 80, 70, 60}, {1, 1, 1, 1, 1}},
        SimpleMoveCase{"HiddenDuringDelay", false, false, 0.25f, true, false, 1, {100, 100, 100, 110, 120},
                       {0, 0, 1, 1, 1}},
        SimpleMoveCase{"ReverseNeverHides", false, true, 0.25f, true, false, 1, {140, 140, 140, 130, 120},
                       {1, 1, 1, 1, 1}},
        SimpleMoveCase{"GameTimeAtHalfSpeed", false, false, 0, false, false, 0.5f,
                       {100, 105, 110, 115, 120, 125, 130, 135, 140}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        SimpleMoveCase{"RealTimeAtTimeScaleZero", false, false, 0.25f, false, true, 0,
                       {100, 100, 100, 110, 120, 130, 140}, {1, 1, 1, 1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class SimpleMoveAnimationTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    coin = engine::GameObject::Create("Coin");
    // Starting from a z of 5 makes the reset to 0 visible.
    coin->GetTransform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
    move = coin->AddComponent<SimpleMoveAnimation>();
    move->Init({0.0f, 0.0f, 0.0f}, {40.0f, 20.0f, 9.0f});
    move->AnimTime = 0.5f;
  }
  Vector3 Position() const { return coin->GetTransform()->LocalPosition(); }

  engine::GameObject* coin = nullptr;
  SimpleMoveAnimation* move = nullptr;
};

TEST_F(SimpleMoveAnimationTest, APlainTransformMovesInThePlaneOfZZero) {
  move->StartAnimation(false, nullptr);
  EXPECT_FLOAT_EQ(Position().z, 0.0f);
  Step(4);
  EXPECT_EQ(Position(), Vector3(40.0f, 20.0f, 0.0f)) << "the z of the delta is dropped";
}

TEST_F(SimpleMoveAnimationTest, ChangingCurDeltaPosBendsThePathFromTheNextFrame) {
  move->StartAnimation(false, nullptr);
  EXPECT_EQ(move->ToPos(), Vector2(40.0f, 20.0f));
  EXPECT_EQ(move->CurDeltaPos(), Vector2(40.0f, 20.0f));
  Step();
  // The setter itself moves nothing. The next frame has progress 0.5 and gives (0, 0) + (0, -80) *
  // 0.5 = (0, -40).
  move->SetCurDeltaPos({0.0f, -80.0f});
  EXPECT_EQ(Position(), Vector3(10.0f, 5.0f, 0.0f));
  Step();
  EXPECT_EQ(Position(), Vector3(0.0f, -40.0f, 0.0f));
  Step(2);
  EXPECT_EQ(Position(), Vector3(40.0f, 20.0f, 0.0f)) << "the end is still ToPos";
}

TEST_F(SimpleMoveAnimationTest, ChangingToPosMovesOnlyTheEnd) {
  toolkittest::EndCounter ended;
  move->StartAnimation(false, ended.Action());
  Step();
  // The new end has no effect before the last frame: at progress 0.75 the path still gives (40,
  // 20) * 0.75 = (30, 15).
  move->SetToPos({-5.0f, -5.0f});
  Step(2);
  EXPECT_EQ(Position(), Vector3(30.0f, 15.0f, 0.0f));
  Step();
  EXPECT_EQ(Position(), Vector3(-5.0f, -5.0f, 0.0f));
  EXPECT_EQ(ended.count, 1);
}

TEST_F(SimpleMoveAnimationTest, AReversePassSetsTheSwappedEndAndNegatedDelta) {
  move->StartAnimation(true, nullptr);
  EXPECT_EQ(move->ToPos(), Vector2(0.0f, 0.0f));
  // The start is InitPos + DeltaPos, so the negated delta leads back to InitPos.
  EXPECT_EQ(move->CurDeltaPos(), Vector2(-40.0f, -20.0f));
  EXPECT_EQ(Position(), Vector3(40.0f, 20.0f, 0.0f));
}

TEST_F(SimpleMoveAnimationTest, AUiElementMovesItsAnchoredPosition) {
  engine::RectTransform* rect = Element("UiCoin");
  auto* uiMove = rect->GetGameObject()->AddComponent<SimpleMoveAnimation>();
  uiMove->Init({10.0f, 10.0f, 0.0f}, {20.0f, 0.0f, 0.0f});
  // A pass of zero time ends inside the start call, so the end at 10 + 20 = 30 can be read without
  // a step.
  uiMove->AnimTime = 0.0f;
  uiMove->StartAnimation(false, nullptr);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(30.0f, 10.0f));
}

}  // namespace

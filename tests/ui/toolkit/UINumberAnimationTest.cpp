/*
 * Checks how UINumberAnimation counts whole numbers and writes them to the Text on the same
 * object. Init sets the number and the text around it at once and stops a running count;
 * StartAnimation then counts from the number shown to a target. A table covers rounding, the
 * limits of the int range and the two clocks, while single tests cover restarts, inactive objects
 * and the label. Progress comes only from Step, so a number read before the first step is the
 * start number.
 */
#include "ui/toolkit/UINumberAnimation.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

// One row of the count table; the length of numbers decides how many frames run.
struct CountCase {
  const char* name;
  std::int32_t from;
  std::int32_t to;
  bool useRealTime;
  float timeScale;
  float delay;
  std::vector<std::int32_t> numbers;  // after the call, then after each frame
};

class NumberAnimationTest : public toolkittest::ToolkitTest {
 protected:
  UINumberAnimation* Make() {
    // The object's name is part of the log text that the test with an inactive object looks for.
    engine::RectTransform* rect = Element("Gold");
    // The label is added before the counter, on the same object, where the counter finds it.
    label = rect->GetGameObject()->AddComponent<engine::Text>();
    counter = rect->GetGameObject()->AddComponent<UINumberAnimation>();
    return counter;
  }

  engine::Text* label = nullptr;
  UINumberAnimation* counter = nullptr;
};

class CountTest : public NumberAnimationTest, public ::testing::WithParamInterface<CountCase> {};

// 0.5 s counts (0.2 s is the default), frames of 0.125 s.
TEST_P(CountTest, CountsInWholeStepsAndEndsOnTheTarget) {
  const CountCase& c = GetParam();
  Make();
  counter->animTime = 0.5f;
  counter->useRealTime = c.useRealTime;
  counter->delayTime = c.delay;
  counter->Init(c.from, "", "");
  engine::TimeScaleRequest scaleRequest;
  // In force before the count starts, so its first frame already runs at the row's time scale.
  scaleRequest.Set(c.timeScale);

  counter->StartAnimation(c.to);
  std::vector<std::int32_t> numbers{counter->Number()};
  for (std::size_t i = 1; i < c.numbers.size(); ++i) {
    Step();
    numbers.push_back(counter->Number());
  }
  EXPECT_EQ(numbers, c.numbers);
  // The label has to agree with Number() at the last sample, not just the stored value.
  EXPECT_EQ(label->GetText(), std::to_string(numbers.back()));
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A frame is a quarter of the count, and the fraction is cut off towards zero: 0 to -5 passes
// -1.25, -2.5 and -3.75 and shows -1, -2 and -3. Over the whole range half way is -0.5, shown as
// 0. At half speed a frame of game time is 0.0625 s, so that row needs eight frames. A delay of
// 0.25 s holds the start number for two frames.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountTest,
    ::testing::Values(
        CountCase{"Up", 0, 5, true, 1, 0, {0, 1, 2, 3, 5}},
        // Truncation towards zero at every step.
        CountCase{"Down", 10, 0, true, 1, 0, {10, 7, 5, 2, 0}},
        CountCase{"BelowZero", 0, -5, true, 1, 0, {0, -1, -2, -3, -5}},
        // The whole int range: its width does not fit an int, nor a float's 24 bits.
        CountCase{"WholeRange", kMin, kMax, true, 1, 0, {kMin, -1073741824, 0, 1073741823, kMax}},
        CountCase{"PastFloatPrecision", 16777217, 16777221, true, 1, 0,
                  {16777217, 16777218, 16777219, 16777220, 16777221}},
        CountCase{"RealTimeAtTimeScaleZero", 0, 5, true, 0, 0, {0, 1, 2, 3, 5}},
        CountCase{"GameTimeAtHalfSpeed", 0, 8, false, 0.5f, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        // The delay is game time, also with useRealTime.
        CountCase{"DelayInGameTime", 0, 5, true, 1, 0.25f, {0, 0, 0, 1, 2, 3, 5}},
        CountCase{"NeverLeavesItsDelayAtTimeScaleZero", 0, 5, true, 0, 0.25f, {0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberAnimationTest, InitShowsPrefixNumberAndSuffixAtOnce) {
  Make();
  counter->Init(-42, "x", " gold");
  EXPECT_EQ(label->GetText(), "x-42 gold");
  EXPECT_EQ(counter->Number(), -42);
  counter->Init(1234567, "", "");
  EXPECT_EQ(label->GetText(), "1234567") << "no grouping, nothing around it";
}

TEST_F(NumberAnimationTest, ACountKeepsPrefixAndSuffix) {
  Make();
  counter->Init(0, "+", "!");
  // Runs with the default 0.2 s. That value is slightly more than 0.2 as a float, so 0.125 s gives
  // a hair less than 5 of 8, and the cut-off yields 4.
  counter->StartAnimation(8);
  Step();
  EXPECT_EQ(label->GetText(), "+4!");
}

TEST_F(NumberAnimationTest, InitDuringACountStopsIt) {
  Make();
  counter->animTime = 0.5f;
  counter->Init(0, "", "");
  counter->StartAnimation(100);
  Step();
  counter->Init(7, "", "");
  // The old count had three frames left, so six would have carried it to 100 had Init not stopped
  // it.
  Step(6);
  EXPECT_EQ(counter->Number(), 7);
  EXPECT_EQ(label->GetText(), "7");
}

TEST_F(NumberAnimationTest, ANewCountStartsFromTheNumberShown) {
  Make();
  counter->animTime = 0.5f;
  counter->Init(0, "", "");
  counter->StartAnimation(100);
  Step(2);
  // Asserted because the numbers below derive from it: the new count runs from 50 to 0 over a full
  // 0.5 s, which gives 25 after two frames.
  ASSERT_EQ(counter->Number(), 50);
  counter->StartAnimation(0);
  EXPECT_EQ(counter->Number(), 50) << "the first frame shows the old number again";
  Step(2);
  EXPECT_EQ(counter->Number(), 25);
  Step(2);
  EXPECT_EQ(counter->Number(), 0);
}

TEST_F(NumberAnimationTest, TheDefaultCountTakesAFifthOfASecond) {
  Make();
  counter->Init(0, "", "");
  counter->StartAnimation(10);
  // 0.0625 / 0.2 of 10 is 3.125, shown as 3. The three further frames reach 0.25 s, past the end,
  // and the number stays on the target.
  Step(1, 0.0625f);
  EXPECT_EQ(counter->Number(), 3);
  Step(3, 0.0625f);
  EXPECT_EQ(counter->Number(), 10);
}

TEST_F(NumberAnimationTest, OnAnInactiveObjectTheLabelKeepsItsText) {
  Make();
  counter->Init(3, "", "");
  counter->GetGameObject()->SetActive(false);
  engine::LogCapture log;
  counter->StartAnimation(9);
  EXPECT_TRUE(log.Contains("Sequence couldn't be started because the game object 'Gold' is inactive!"));
  counter->GetGameObject()->SetActive(true);
  // Longer than the default count, so a start that was merely postponed until the activation would
  // show up as 9.
  Step(4);
  EXPECT_EQ(label->GetText(), "3");
}

TEST_F(NumberAnimationTest, InitBeforeTheFirstActivationWritesTheOwnLabel) {
  engine::RectTransform* rect = InactiveElement("Reward");
  auto* text = rect->GetGameObject()->AddComponent<engine::Text>();
  auto* reward = rect->GetGameObject()->AddComponent<UINumberAnimation>();
  // The object has never been active here, so Init has to reach the label without relying on an
  // activation.
  reward->Init(25, "", "");
  EXPECT_EQ(text->GetText(), "25");
}

TEST_F(NumberAnimationTest, SetBestFitSwitchesTheLabel) {
  Make();
  counter->SetBestFit(true);
  EXPECT_TRUE(label->ResizeTextForBestFit());
  counter->SetBestFit(false);
  EXPECT_FALSE(label->ResizeTextForBestFit());
}

}  // namespace

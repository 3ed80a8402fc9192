/*
 * Tests FpsDisplay first by its formulas, with tables of inputs for the text and the font size,
 * and then as a live component stepped by Runtime::Step on a display of fixed size. The live tests
 * read the component's average, text and style, along with the number of labels ImmediateGui
 * reports for the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/DisplayService.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ImmediateGui.h"
#include "support/SceneTestSupport.h"
#include "tools/FpsDisplay.h"

namespace {

struct TextCase {
  float average;
  const char* text;
};

class FpsDisplayTextTest : public ::testing::TestWithParam<TextCase> {};

// One decimal of milliseconds and a rounded rate; before the first
// measurement the rate reads 0 rather than a division by zero.
TEST_P(FpsDisplayTextTest, WritesMillisecondsAndRate) {
  std::string text;
  FpsDisplay::FormatText(GetParam().average, text);
  EXPECT_EQ(text, GetParam().text);
}

// The time and the rate are each rounded from the average: 0.0015 seconds is 1.5 ms, and 1 /
// 0.0015 = 666.7 reads as 667.
INSTANTIATE_TEST_SUITE_P(Averages, FpsDisplayTextTest,
                         ::testing::Values(TextCase{1.0f / 60.0f, "16.7ms(60fps)"}, TextCase{0.0f, "0.0ms(0fps)"},
                                           TextCase{0.1f, "100.0ms(10fps)"}, TextCase{0.0333f, "33.3ms(30fps)"},
                                           TextCase{0.0015f, "1.5ms(667fps)"}));

struct SizeCase {
  int fontSize;
  int height;
  int expected;
};

class FpsDisplaySizeTest : public scenetest::EngineTest, public ::testing::WithParamInterface<SizeCase> {};

// The text is (height x 2) / fontSize pixels, with 0 read as 50.
TEST_P(FpsDisplaySizeTest, SizesTheTextByTheScreenHeight) {
  auto* display = engine::GameObject::Create("Fps")->AddComponent<FpsDisplay>();
  display->fontSize = GetParam().fontSize;
  EXPECT_EQ(display->FontSizeFor(GetParam().height), GetParam().expected);
}

// The fraction is dropped, not rounded: 960 x 2 / 25 = 76.8 gives 76. The zero case gives 2000 /
// 50 = 40.
INSTANTIATE_TEST_SUITE_P(Sizes, FpsDisplaySizeTest,
                         ::testing::Values(SizeCase{50, 960, 38}, SizeCase{25, 960, 76}, SizeCase{0, 1000, 40},
                                           SizeCase{100, 960, 19}));

// The height of 960 leads to the font size of 38 expected in the drawing test: 1920 / 50 = 38.4,
// cut to 38.
class PortraitDisplay : public engine::DisplayService {
 public:
  int Width() const override { return 540; }
  int Height() const override { return 960; }
};

class FpsDisplayTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Platform::SetDisplay(std::make_shared<PortraitDisplay>());
    object = engine::GameObject::Create("Fps");
    // Kept inactive while the fields are set, so that the component first becomes active with its
    // final colour and anchor.
    object->SetActive(false);
    display = object->AddComponent<FpsDisplay>();
    display->red = 0.5f;
    display->anchor = engine::TextAnchor::LowerRight;
    object->SetActive(true);
  }

  engine::GameObject* object = nullptr;
  FpsDisplay* display = nullptr;
};

TEST_F(FpsDisplayTest, ADefaultSizeReadsAsFifty) { EXPECT_EQ(display->fontSize, 50); }

// The smoothed time starts at 0 and climbs toward the real frame time, so
// the first readings show a too high rate.
TEST_F(FpsDisplayTest, TheAverageRisesFromZero) {
  EXPECT_EQ(display->AverageDeltaTime(), 0.0f);
  float last = 0.0f;
  for (int i = 0; i < 60; ++i) {
    engine::Runtime::Step(1.0f / 60.0f);
    // Strictly greater, so the average must still be climbing on the sixtieth frame; the small
    // margin on the next line allows for float rounding.
    EXPECT_GT(display->AverageDeltaTime(), last);
    EXPECT_LE(display->AverageDeltaTime(), 1.0f / 60.0f + 1e-6f);
    last = display->AverageDeltaTime();
  }
  // After one second of equal frames the average has to be within a millisecond of the real frame
  // time.
  EXPECT_NEAR(last, 1.0f / 60.0f, 0.001f);
}

TEST_F(FpsDisplayTest, DrawsOneLabelAFrameWithItsStyle) {
  engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(engine::ImmediateGui::LabelCount(), 1);
  // One step of 16.67 ms moves the average a tenth of the way from 0, to 1.667 ms, which reads as
  // 1.7 ms and 600 frames per second. A change to the smoothing weight changes this text.
  EXPECT_EQ(display->LastText(), "1.7ms(600fps)");
  EXPECT_EQ(display->Style().fontSize, 38);
  EXPECT_EQ(display->Style().alignment, engine::TextAnchor::LowerRight);
  EXPECT_FLOAT_EQ(display->Style().textColor.r, 0.5f);
  EXPECT_FLOAT_EQ(display->Style().textColor.a, 1.0f);
  // With the object off, the next frame must report no labels, which also shows that the count
  // does not carry over from the frame before.
  object->SetActive(false);
  engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(engine::ImmediateGui::LabelCount(), 0);
}

}  // namespace

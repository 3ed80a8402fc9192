/*
 * Checks how far ScrollWheel moves a ScrollRect per notch and that the result stays within the
 * content. The fixture builds a clamped, vertical-only list, activates it once its parts are
 * linked, and starts at normalized position 1, the top. The parameterised cases set a start, send
 * notches and read the position back; since a notch is 120 of 600 units, it shifts the normalized
 * value by 0.2.
 */
#include "ui/toolkit/ScrollWheel.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

// A 100-high view over 700-high content: 600 units to scroll, 120 a notch.
class ScrollWheelTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    engine::RectTransform* view = InactiveElement("List");
    content = Element("Contents", view);
    // Anchors and pivot on the top edge make an anchored y of 0 mean that the content's top meets
    // the view's top.
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 700.0f});
    scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRectMovementType::Clamped);
    wheel = view->GetGameObject()->AddComponent<ScrollWheel>();
    view->GetGameObject()->SetActive(true);
    scroll->SetVerticalNormalizedPosition(1.0f);
  }

  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  ScrollWheel* wheel = nullptr;
};

struct WheelCase {
  float startAt;
  float notches;
  float expected;
};

class ScrollWheelStepTest : public ScrollWheelTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ScrollWheelStepTest, MovesAFixedStepPerNotchAndStaysInsideTheContent) {
  const WheelCase& c = GetParam();
  scroll->SetVerticalNormalizedPosition(c.startAt);
  wheel->Scroll(c.notches);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.expected, 1e-4f);
}

// The clamp shows where the sum leaves 0 to 1: 1 + 3 * 0.2 = 1.6 becomes 1, and 0.1 - 2 * 0.2 =
// -0.3 becomes 0.
INSTANTIATE_TEST_SUITE_P(Notches, ScrollWheelStepTest,
                         ::testing::Values(WheelCase{1.0f, -1.0f, 0.8f},   // towards the user: further down
                                           WheelCase{0.8f, 1.0f, 1.0f},    // away: back up
                                           WheelCase{1.0f, 3.0f, 1.0f},    // past the top
                                           WheelCase{0.1f, -2.0f, 0.0f},   // past the bottom
                                           WheelCase{0.5f, 0.0f, 0.5f}));

TEST_F(ScrollWheelTest, ContentThatFitsTheViewDoesNotScroll) {
  // 80 units of content in a 100-unit view leave nothing to scroll. The anchored y is read because
  // it would show even a small shift.
  content->SetSizeDelta({0.0f, 80.0f});
  wheel->Scroll(-2.0f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
}

}  // namespace

/*
 * Checks helpers that place a rect by its distances from the edges of its anchor rectangle, or set
 * its height alone. Left and bottom write the lower-left offset as given, while right and top
 * write the upper-right offset negated, so a positive value is an inset on all four sides. A null
 * rect is logged and passed over.
 */
#include "ui/toolkit/RectTransformExtensions.h"

#include <string>

#include "engine/core/Log.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Vector2;

// Holding the setter as a function pointer lets one test body cover all four edges; a setter must
// keep this signature to be listed.
struct EdgeCase {
  const char* name;
  engine::RectTransform* (*set)(engine::RectTransform*, float);
  float value;
  Vector2 offsetMin;
  Vector2 offsetMax;
};

class EdgeSetterTest : public toolkittest::ToolkitTest, public ::testing::WithParamInterface<EdgeCase> {};

// Every setter starts from lower-left (1, 2) and upper-right (4, 7).
TEST_P(EdgeSetterTest, ChangesOneCoordinateAndReturnsTheRect) {
  const EdgeCase& c = GetParam();
  engine::RectTransform* rect = Element("Screen");
  rect->SetOffsetMin({1.0f, 2.0f});
  rect->SetOffsetMax({4.0f, 7.0f});
  // The setter returns the rect it was given, so calls can be nested.
  EXPECT_EQ(c.set(rect, c.value), rect);
  EXPECT_EQ(rect->OffsetMin(), c.offsetMin);
  EXPECT_EQ(rect->OffsetMax(), c.offsetMax);
}

// No setter clamps or moves the opposite edge. Top 15 puts the upper offset at -15, below the
// lower one at 2, which leaves a height term of -17. An inset of -5 gives +5, beyond the anchor
// rectangle.
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeSetterTest,
    ::testing::Values(EdgeCase{"Left", RectTransformExtensions::SetLeft, 15, {15, 2}, {4, 7}},
                      // An inset of the right or top edge is a negative offset.
                      EdgeCase{"Right", RectTransformExtensions::SetRight, 15, {1, 2}, {-15, 7}},
                      EdgeCase{"Bottom", RectTransformExtensions::SetBottom, 15, {1, 15}, {4, 7}},
                      EdgeCase{"Top", RectTransformExtensions::SetTop, 15, {1, 2}, {4, -15}},
                      EdgeCase{"NegativeInset", RectTransformExtensions::SetTop, -5, {1, 2}, {4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

class RectTransformExtensionsTest : public toolkittest::ToolkitTest {};

TEST_F(RectTransformExtensionsTest, FourZeroEdgesCoverTheAnchorRectangle) {
  engine::RectTransform* parent = Element("Canvas");
  parent->SetSizeDelta({720.0f, 1280.0f});
  engine::RectTransform* screen = Element("Screen", parent);
  // With the anchors on the parent's corners, offsets are measured from the parent's own edges, so
  // four zeros yield exactly its 720 x 1280.
  screen->SetAnchorMin({0.0f, 0.0f});
  screen->SetAnchorMax({1.0f, 1.0f});
  // Start values that leave non-zero offsets, so that each of the four calls has something to
  // clear.
  screen->SetSizeDelta({-30.0f, 50.0f});
  screen->SetAnchoredPosition({12.0f, -8.0f});
  RectTransformExtensions::SetLeft(screen, 0);
  RectTransformExtensions::SetTop(screen, 0);
  RectTransformExtensions::SetRight(screen, 0);
  RectTransformExtensions::SetBottom(screen, 0);
  EXPECT_EQ(screen->OffsetMin(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(screen->OffsetMax(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(screen->GetRect().Size(), Vector2(720.0f, 1280.0f));
}

TEST_F(RectTransformExtensionsTest, SetHeightKeepsTheWidth) {
  engine::RectTransform* range = Element("AttackRange");
  range->SetSizeDelta({120.0f, 40.0f});
  RectTransformExtensions::SetHeight(range, 250.0f);
  EXPECT_EQ(range->SizeDelta(), Vector2(120.0f, 250.0f));
}

TEST_F(RectTransformExtensionsTest, NoRectIsLoggedAndIgnored) {
  // Has to exist before the calls whose messages it is asked for.
  engine::LogCapture log;
  EXPECT_EQ(RectTransformExtensions::SetLeft(nullptr, 1.0f), nullptr);
  RectTransformExtensions::SetHeight(nullptr, 1.0f);
  EXPECT_TRUE(log.Contains("RectTransformExtensions.SetLeft: no rect transform"));
  EXPECT_TRUE(log.Contains("RectTransformExtensions.SetHeight: no rect transform"));
}

}  // namespace

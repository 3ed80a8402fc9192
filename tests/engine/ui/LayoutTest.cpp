/*
 * Builds small trees of UI elements, attaches layout components to them and checks where a layout
 * pass puts the children. A changed setting takes effect in the next pass, so a test sets up its
 * tree first, runs a pass through Canvas::ForceUpdateCanvases, a frame step or an immediate
 * rebuild, and reads the rectangles only then. Positions are mostly compared as the child's
 * top-left corner measured from the parent's top-left corner, so the expected numbers can be added
 * up from padding, cell sizes and spacing.
 */
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Corners measured in the parent's space, from its top-left corner, y down.
Vector2 TopLeftInParent(const RectTransform& child) {
  // The child must have a RectTransform as its parent, because the result of ParentRect is
  // dereferenced unchecked.
  const Rect parent = child.ParentRect()->GetRect();
  const Rect own = child.GetRect();
  const Vector3 local = child.LocalPosition();
  // GetRect is relative to the element's own pivot, so adding the local position moves its edges
  // into the parent's pivot space. Subtracting from YMax turns y downwards. With centred pivots, a
  // 100 x 50 child at (-145, 218) in a 400 x 500 parent gives x = -145 - 50 + 200 = 5 and y = 250
  // - (218 + 25) = 7.
  return {local.x + own.XMin() - parent.XMin(), parent.YMax() - (local.y + own.YMax())};
}

class LayoutTest : public uitest::UiTest {
 protected:
  // Returns the last child made, or null when count is 0. The 30 x 30 starting size differs from
  // the sizes the tests expect, so a child that no layout touched would fail a size check.
  RectTransform* Children(RectTransform* parent, int count, const std::string& prefix = "Child") {
    RectTransform* last = nullptr;
    for (int i = 0; i < count; ++i) {
      last = Element(prefix + std::to_string(i), parent, {0, 0}, {30, 30});
      last->GetGameObject()->AddComponent<Image>();
    }
    return last;
  }
};

TEST_F(LayoutTest, GridWithThreeColumnsFillsRowsInSiblingOrderSkippingInactiveChildren) {
  RectTransform* panel = Element("Grid", nullptr, {0, 0}, {400, 500});
  auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 20});
  // The order is left, right, top, bottom: the 5 and the 7 come back below as the origin of the
  // first cell.
  grid->SetPadding({5, 0, 7, 0});
  Children(panel, 8);
  panel->GetChild(2)->GetGameObject()->SetActive(false);
  Canvas::ForceUpdateCanvases();

  // The seven active children, in order, three to a row from the top-left.
  const int active[] = {0, 1, 3, 4, 5, 6, 7};
  for (int slot = 0; slot < 7; ++slot) {
    auto* cell = dynamic_cast<RectTransform*>(panel->GetChild(active[slot]));
    const int column = slot % 3;
    const int row = slot / 3;
    // A step is cell plus spacing: 100 + 10 across and 50 + 20 down. Child 5 sits in slot 4, which
    // is column 1 of row 1, so it is expected at (115, 77).
    ExpectNear(TopLeftInParent(*cell), {5.0f + 110.0f * column, 7.0f + 70.0f * row},
               "child " + std::to_string(active[slot]));
    ExpectNear(cell->GetRect().Size(), {100, 50}, "cell size");
  }
  EXPECT_EQ(grid->RectChildren().size(), 7u);
  // Three steps count one spacing too many, so the last one is taken off again: 325 wide. Seven
  // children need three rows, which makes the height 7 + 210 - 20 = 197.
  EXPECT_FLOAT_EQ(grid->PreferredWidth(), 5 + 3 * 110 - 10);
  EXPECT_FLOAT_EQ(grid->PreferredHeight(), 7 + 3 * 70 - 20);

  // Activating the hidden child moves the others along in the next pass.
  panel->GetChild(2)->GetGameObject()->SetActive(true);
  Canvas::ForceUpdateCanvases();
  // Child 3 was in slot 2, at the end of the first row. With child 2 back it takes slot 3, column
  // 0 of row 1, so y is 7 + 70 = 77.
  ExpectNear(TopLeftInParent(*dynamic_cast<RectTransform*>(panel->GetChild(3))), {5, 77}, "moved to row 2");
}

struct CornerCase {
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  Vector2 firstCell;   // top-left of child 0
  Vector2 secondCell;  // top-left of child 1
};

class GridCornerTest : public LayoutTest, public ::testing::WithParamInterface<CornerCase> {};

// The 2 x 2 block of cells covers 200 x 200 of a 300 x 300 panel, so a start corner of the block
// can be told from one of the panel. The corner changes only the order within the block:
// UpperRight starts at x = 100, not at x = 200.
TEST_P(GridCornerTest, StartsAtItsCornerAlongItsAxis) {
  RectTransform* panel = Element("Grid", nullptr, {0, 0}, {300, 300});
  auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetCellSize({100, 100});
  grid->SetStartCorner(GetParam().corner);
  grid->SetStartAxis(GetParam().axis);
  Children(panel, 4);
  Canvas::ForceUpdateCanvases();
  ExpectNear(TopLeftInParent(*dynamic_cast<RectTransform*>(panel->GetChild(0))), GetParam().firstCell, "first");
  ExpectNear(TopLeftInParent(*dynamic_cast<RectTransform*>(panel->GetChild(1))), GetParam().secondCell, "second");
}

// With LowerLeft, child 0 takes the bottom row of the block, at y = 100, and child 1 stands to its
// right. With the vertical axis, child 1 goes below child 0 instead of beside it.
INSTANTIATE_TEST_SUITE_P(
    Corners, GridCornerTest,
    ::testing::Values(
        CornerCase{GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, {0, 0}, {100, 0}},
        CornerCase{GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal, {100, 0}, {0, 0}},
        CornerCase{GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal, {0, 100}, {100, 100}},
        CornerCase{GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, {0, 0}, {0, 100}}));

TEST_F(LayoutTest, GridBlockIsAlignedByChildAlignment) {
  RectTransform* panel = Element("Grid", nullptr, {0, 0}, {400, 300});
  auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  grid->SetCellSize({100, 100});
  grid->SetChildAlignment(TextAnchor::MiddleCenter);
  Children(panel, 3);
  Canvas::ForceUpdateCanvases();
  // The three cells form a 300 x 100 block in a 400 x 300 panel. The 100 x 200 left over is split
  // evenly, which puts the block at (50, 100).
  ExpectNear(TopLeftInParent(*dynamic_cast<RectTransform*>(panel->GetChild(0))), {50, 100}, "centred block");
}

TEST_F(LayoutTest, HorizontalGroupSharesTheRowByFlexibleSizes) {
  RectTransform* row = Element("Row", nullptr, {0, 0}, {330, 40});
  auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetPadding({5, 5, 0, 0});
  // With expansion off, "Fixed", which is given no flexible width, stays at its preferred 100 and
  // the spare width goes to "Grow".
  group->SetChildForceExpandWidth(false);
  RectTransform* fixed = Element("Fixed", row, {0, 0}, {10, 10});
  auto* fixedElement = fixed->GetGameObject()->AddComponent<LayoutElement>();
  fixedElement->SetPreferredWidth(100);
  RectTransform* grow = Element("Grow", row, {0, 0}, {10, 10});
  auto* growElement = grow->GetGameObject()->AddComponent<LayoutElement>();
  growElement->SetPreferredWidth(50);
  growElement->SetFlexibleWidth(1);
  RectTransform* ignored = Element("Ignored", row, {77, 0}, {10, 10});
  // An ignored child takes no place in the row and adds neither width nor spacing to the group's
  // preferred width.
  ignored->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  Canvas::ForceUpdateCanvases();

  ExpectNear(TopLeftInParent(*fixed), {5, 0}, "fixed");
  EXPECT_FLOAT_EQ(fixed->GetRect().width, 100);
  // "Grow" starts after the left padding, "Fixed" and one spacing: 5 + 100 + 10 = 115. Padding and
  // spacing leave 310 of the 330, and the preferred widths use 150 of that, so 160 remain to be
  // shared out by flexible width.
  ExpectNear(TopLeftInParent(*grow), {115, 0}, "grow");
  EXPECT_FLOAT_EQ(grow->GetRect().width, 210) << "50 preferred + the 160 left over";
  EXPECT_FLOAT_EQ(fixed->GetRect().height, 40) << "controls the height across the row";
  ExpectNear(ignored->AnchoredPosition(), {77, 0}, "ignored child stays put");
  EXPECT_FLOAT_EQ(group->PreferredWidth(), 5 + 100 + 10 + 50 + 5);
}

TEST_F(LayoutTest, VerticalGroupWithoutSizeControlPlacesAndAligns) {
  RectTransform* column = Element("Column", nullptr, {0, 0}, {200, 400});
  auto* group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandHeight(false);
  group->SetChildAlignment(TextAnchor::UpperCenter);
  group->SetSpacing(4);
  RectTransform* a = Element("A", column, {0, 0}, {50, 30});
  RectTransform* b = Element("B", column, {0, 0}, {80, 20});
  Canvas::ForceUpdateCanvases();
  // Without size control the children keep their own sizes, and only their positions are set. Each
  // is centred by itself, (200 - 50) / 2 = 75 and (200 - 80) / 2 = 60, and "B" starts below "A"
  // and one spacing, at 30 + 4 = 34.
  ExpectNear(TopLeftInParent(*a), {75, 0}, "a");
  ExpectNear(TopLeftInParent(*b), {60, 34}, "b");
  ExpectNear(b->GetRect().Size(), {80, 20}, "sizes kept");
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSizeOfItsText) {
  RectTransform* label = Element("Label", nullptr, {0, 0}, {10, 10});
  auto* text = label->GetGameObject()->AddComponent<Text>();
  // An ASSERT rather than an EXPECT, because the font is dereferenced further down.
  ASSERT_NE(text->GetFont(), nullptr) << "the UI tests need fonts-dejavu-core installed";
  // With overflow the text isn't wrapped to the label's initial width of 10, so one line height is
  // the expected height.
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  text->SetText("Hello");
  auto* fitter = label->GetGameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Canvas::ForceUpdateCanvases();
  const float width = label->GetRect().width;
  EXPECT_FLOAT_EQ(width, text->PreferredWidth());
  EXPECT_FLOAT_EQ(label->GetRect().height, text->GetFont()->LineHeight(text->FontSize()));

  // Changing the text has to be enough to request a new layout: the test marks nothing itself.
  text->SetText("Hello, world");
  Canvas::ForceUpdateCanvases();
  EXPECT_GT(label->GetRect().width, width) << "a longer text refits in the next pass";
}

TEST_F(LayoutTest, LayoutRunsInTheFramesLayoutPhaseAndOnDemand) {
  RectTransform* row = Element("Row", nullptr, {0, 0}, {300, 50});
  auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  RectTransform* child = Children(row, 1);
  Runtime::Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(child->GetRect().width, 300) << "laid out by the frame";

  // The new padding only puts the row in the queue, so the child is still 300 wide until the
  // rebuild gives it 300 - 20 = 280.
  group->SetPadding({20, 0, 0, 0});
  EXPECT_TRUE(LayoutRebuilder::IsPending(*row));
  EXPECT_FLOAT_EQ(child->GetRect().width, 300) << "not yet";
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  EXPECT_FLOAT_EQ(child->GetRect().width, 280);
}

TEST_F(LayoutTest, NestedGroupsAreRebuiltFromTheOutermost) {
  RectTransform* outer = Element("Outer", nullptr, {0, 0}, {300, 300});
  outer->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  RectTransform* inner = Element("Inner", outer, {0, 0}, {10, 10});
  inner->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  RectTransform* leaf = Children(inner, 2, "Leaf");
  Canvas::ForceUpdateCanvases();
  // The width is handed down from the outside: 300 for "Inner", then 150 for each of its two
  // leaves. If "Inner" were laid out first, the leaves would share its initial width of 10.
  EXPECT_FLOAT_EQ(inner->GetRect().width, 300);
  EXPECT_FLOAT_EQ(leaf->GetRect().width, 150);
  // Marking a leaf has to climb through both groups, since the outer one is where the rebuild
  // starts.
  LayoutRebuilder::MarkLayoutForRebuild(*leaf);
  EXPECT_TRUE(LayoutRebuilder::IsPending(*outer));
}

}  // namespace
}  // namespace engine

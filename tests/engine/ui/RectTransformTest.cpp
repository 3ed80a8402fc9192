/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into a
 * rectangle, and back. On each axis the size is the parent's size times the anchor span plus the
 * size delta. The pivot lies at the point that divides the anchor span in the pivot's proportion,
 * moved by the anchored position. A fixture supplies a parent and one child, with y pointing up,
 * and the tests read results straight after the setters, with no update pass between.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// Used for world-space points, with a tolerance ten times wider than that of the 2D version.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A 200 x 100 parent centred on its pivot: its rectangle runs from (-100, -50) to (100, 50).
class RectTransformTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    parent = GameObject::Create<RectTransform>("Parent")->GetComponent<RectTransform>();
    // The parent has no rectangle above it to stretch with, so its size delta is its size.
    parent->SetSizeDelta({200.0f, 100.0f});
    child = GameObject::Create<RectTransform>("Child", parent)->GetComponent<RectTransform>();
  }

  RectTransform* parent = nullptr;
  RectTransform* child = nullptr;
};

struct LayoutCase {
  const char* name;
  // These five are the inputs; the members after them are the expected results.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Relative to the child's own pivot, so the anchored position has no effect on it.
  Rect rect;
  // The local position runs from the parent's pivot to the child's pivot. The offsets run from the
  // lower anchor to the bottom-left corner and from the upper anchor to the top-right corner.
  Vector2 localPosition, offsetMin, offsetMax;
};

class RectLayoutTest : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleByAnchorsAndPivot) {
  const LayoutCase& c = GetParam();
  child->SetAnchorMin(c.anchorMin);
  child->SetAnchorMax(c.anchorMax);
  child->SetPivot(c.pivot);
  child->SetSizeDelta(c.sizeDelta);
  child->SetAnchoredPosition(c.anchoredPosition);
  const Rect r = child->GetRect();
  EXPECT_NEAR(r.x, c.rect.x, 1e-4f) << c.name;
  EXPECT_NEAR(r.y, c.rect.y, 1e-4f) << c.name;
  EXPECT_NEAR(r.width, c.rect.width, 1e-4f) << c.name;
  EXPECT_NEAR(r.height, c.rect.height, 1e-4f) << c.name;
  ExpectNear(child->LocalPosition().ToVector2(), c.localPosition, c.name);
  ExpectNear(child->OffsetMin(), c.offsetMin, c.name);
  ExpectNear(child->OffsetMax(), c.offsetMax, c.name);
  ExpectNear(child->AnchoredPosition(), c.anchoredPosition, c.name);
}

// Take "stretched across, off-centre pivot" along x. The anchors span the full 200, so the width
// is 200 + 0, and a pivot of 0.25 puts the rectangle's left edge at -50. The pivot's reference
// point is -100 + 0.25 x 200 = -50, and the anchored position moves it to -40. The edges then lie
// at -90 and 110 in the parent, 10 to the right of their anchors at -100 and 100, so both offsets
// are 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20},
                   {-25, -10, 50, 20}, {0, 0}, {-25, -10}, {25, 10}},
        LayoutCase{"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -12}, {50, 20},
                   {-25, -10, 50, 20}, {30, -12}, {5, -22}, {55, -2}},
        LayoutCase{"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 40},
                   {0, 0, 30, 40}, {-90, -45}, {10, 5}, {40, 45}},
        LayoutCase{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 20},
                   {-40, -20, 40, 20}, {95, 45}, {-45, -25}, {-5, -5}},
        LayoutCase{"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10},
                   {-90, -45, 180, 90}, {0, 0}, {10, 5}, {-10, -5}},
        LayoutCase{"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0},
                   {0, 0, 200, 100}, {-100, -50}, {0, 0}, {0, 0}},
        LayoutCase{"stretched across, off-centre pivot", {0, 0.5f}, {1, 0.5f}, {0.25f, 0.5f},
                   {10, 0}, {0, 30}, {-50, -15, 200, 30}, {-40, 0}, {10, -15}, {10, 15}},
        LayoutCase{"top edge, pivot top-left", {0.5f, 1}, {0.5f, 1}, {0, 1}, {0, 0}, {10, 10},
                   {0, -10, 10, 10}, {0, 50}, {0, -10}, {10, 0}}));

TEST_F(RectTransformTest, SettingOneOffsetKeepsTheOtherCorner) {
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  child->SetPivot({0.3f, 0.6f});
  // With the anchored position at 0, the pivot splits the -20 unevenly: the offsets become (6, 12)
  // and (-14, -8).
  child->SetSizeDelta({-20, -20});
  // To move one corner alone, both size delta and anchored position have to change. Here the size
  // delta becomes (-29, -33) and the anchored position (6.3, 5.2), which leaves the upper offset
  // at (-14, -8).
  child->SetOffsetMin({15, 25});
  ExpectNear(child->OffsetMin(), {15, 25}, "offsetMin");
  ExpectNear(child->OffsetMax(), {-14, -8}, "offsetMax unchanged");
  child->SetOffsetMax({-4, -7});
  ExpectNear(child->OffsetMin(), {15, 25}, "offsetMin unchanged");
  ExpectNear(child->OffsetMax(), {-4, -7}, "offsetMax");
  // Corner 0 is the bottom-left and corner 2 the top-right. The anchors sit on the parent's
  // corners, so the offsets are simply added to these.
  const auto corners = child->GetWorldCorners();
  ExpectNear(corners[0], {-100 + 15, -50 + 25, 0}, "bottom-left");
  ExpectNear(corners[2], {100 - 4, 50 - 7, 0}, "top-right");
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsSetsTheLaidOutSize) {
  child->SetAnchorMin({0.25f, 0});
  child->SetAnchorMax({0.75f, 1});
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 60);
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
  EXPECT_FLOAT_EQ(child->GetRect().width, 60);
  EXPECT_FLOAT_EQ(child->GetRect().height, 30);
  // The anchors already span 100 on both axes, half of 200 and all of 100, so the size delta is
  // the wanted size less 100.
  ExpectNear(child->SizeDelta(), {60 - 100, 30 - 100}, "sizeDelta");
}

struct EdgeCase {
  RectTransform::Edge edge;
  Vector3 bottomLeft;
  Vector3 topRight;
};

class ParentEdgeTest : public RectTransformTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ParentEdgeTest, InsetsFromTheNamedEdge) {
  const EdgeCase& c = GetParam();
  child->SetSizeDelta({20, 10});
  child->SetPivot({0.2f, 0.7f});
  // The inset is measured to the rectangle's edge, not to its pivot, hence the off-centre pivot.
  // For Right, the right edge lands at 100 - 5 = 95 and the left edge at 95 - 30 = 65, while y
  // keeps its span of -7 to 3.
  child->SetInsetAndSizeFromParentEdge(c.edge, 5, 30);
  const auto corners = child->GetWorldCorners();
  ExpectNear(corners[0], c.bottomLeft, "bottom-left");
  ExpectNear(corners[2], c.topRight, "top-right");
}

// The child, 20 x 10 with its pivot (0.2, 0.7) at (0, 0), spans x -4..16 and y -7..3;
// the named edge's axis gets size 30 at inset 5.
INSTANTIATE_TEST_SUITE_P(
    Edges, ParentEdgeTest,
    ::testing::Values(EdgeCase{RectTransform::Edge::Left, {-95, -7, 0}, {-65, 3, 0}},
                      EdgeCase{RectTransform::Edge::Right, {65, -7, 0}, {95, 3, 0}},
                      EdgeCase{RectTransform::Edge::Top, {-4, 15, 0}, {16, 45, 0}},
                      EdgeCase{RectTransform::Edge::Bottom, {-4, -45, 0}, {16, -15, 0}}));

TEST_F(RectTransformTest, ResizingTheParentMovesAndStretchesChildren) {
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 0});
  child->SetPivot({0.5f, 0});
  child->SetSizeDelta({-10, 20});
  child->SetAnchoredPosition({0, 5});
  auto* corner = GameObject::Create<RectTransform>("Corner", parent)->GetComponent<RectTransform>();
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetSizeDelta({10, 10});
  corner->SetAnchoredPosition({-5, -5});

  // Only the parent is touched, so the children have to follow through their anchors. The first
  // becomes 400 - 10 = 390 wide, with its bottom-left corner at (-195, -150 + 5). The second stays
  // 5 inside the top-right corner, which is now at (200, 150).
  parent->SetSizeDelta({400, 300});
  EXPECT_FLOAT_EQ(child->GetRect().width, 390);
  ExpectNear(child->GetWorldCorners()[0], {-195, -145, 0}, "stretched child");
  ExpectNear(corner->Position(), {195, 145, 0}, "corner child");
  ExpectNear(corner->AnchoredPosition(), {-5, -5}, "anchored position kept");
}

TEST_F(RectTransformTest, MovingThroughTheTransformChangesTheAnchoredPosition) {
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({0, 0});
  // The anchor is the parent's bottom-left corner, (-100, -50), so world (-60, 10) reads as (40,
  // 60) from there.
  child->SetPosition({-60, 10, 0});
  ExpectNear(child->AnchoredPosition(), {40, 60}, "after SetPosition");
  child->SetLocalPosition({0, 0, 3});
  ExpectNear(child->AnchoredPosition(), {100, 50}, "after SetLocalPosition");
  // Anchors act on x and y only; z is passed through from the local position.
  EXPECT_FLOAT_EQ(child->AnchoredPosition3D().z, 3);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPosition) {
  auto* other = GameObject::Create<RectTransform>("Other")->GetComponent<RectTransform>();
  other->SetSizeDelta({50, 50});
  other->SetAnchoredPosition({300, 0});
  child->SetAnchoredPosition({10, 20});
  // Passing true keeps the place in the world, so the anchored position is worked out anew from
  // the other parent's centre at x = 300: 10 - 300 = -290.
  child->SetParent(other, true);
  ExpectNear(child->Position(), {10, 20, 0}, "world position kept");
  ExpectNear(child->AnchoredPosition(), {-290, 20}, "anchored position in the new parent");

  // Passing false keeps the anchored position instead, so the child jumps in the world to (-290,
  // 20).
  child->SetParent(parent, false);
  ExpectNear(child->AnchoredPosition(), {-290, 20}, "local values kept");
  ExpectNear(child->Position(), {-290, 20, 0}, "placed in the new parent");
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndRotation) {
  child->SetSizeDelta({20, 10});
  child->SetLocalScale({2, 2, 1});
  child->SetLocalEulerAngles({0, 0, 90});
  const auto corners = child->GetWorldCorners();
  // Bottom-left (-10, -5) scaled to (-20, -10), turned a quarter anticlockwise: (10, -20).
  ExpectNear(corners[0], {10, -20, 0}, "bottom-left");
  // The corner index follows the element and not the screen: after the turn, its own top-right
  // corner is at the upper left.
  ExpectNear(corners[2], {-10, 20, 0}, "top-right");
}

}  // namespace
}  // namespace engine

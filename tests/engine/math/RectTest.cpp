/*
 * Checks Rect, which is built from a corner position and a size, through point containment,
 * overlap and its derived accessors. Two parameterised tests run tables of points and rectangles
 * against one fixed Rect each, and a last test builds a Rect from its corners. The edge rules
 * matter most: a point on a min edge is inside, one on a max edge is outside, and rectangles that
 * merely touch do not overlap.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ContainsCase {
  Vector2 point;
  bool inside;
};
class MathRectContainsTest : public ::testing::TestWithParam<ContainsCase> {};
TEST_P(MathRectContainsTest, MinEdgesInMaxEdgesOut) {
  // The last two numbers are sizes, so x runs from 10 to 40 and y from 20 to 60.
  const Rect rect{10, 20, 30, 40};
  const auto& c = GetParam();
  EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
}
INSTANTIATE_TEST_SUITE_P(Points, MathRectContainsTest,
                         ::testing::Values(ContainsCase{{25, 40}, true}, ContainsCase{{10, 20}, true},
                                           ContainsCase{{40, 40}, false}, ContainsCase{{25, 60}, false},
                                           ContainsCase{{9.9f, 40}, false}, ContainsCase{{39.9f, 59.9f}, true}));

struct OverlapCase {
  Rect other;
  bool overlaps;
};
class MathRectOverlapsTest : public ::testing::TestWithParam<OverlapCase> {};
TEST_P(MathRectOverlapsTest, SharedAreaOnly) {
  const Rect rect{0, 0, 10, 10};
  const auto& c = GetParam();
  EXPECT_EQ(rect.Overlaps(c.other), c.overlaps);
  // Overlap must not depend on which rectangle asks, so each case is also run the other way round.
  EXPECT_EQ(c.other.Overlaps(rect), c.overlaps);
}
INSTANTIATE_TEST_SUITE_P(Rects, MathRectOverlapsTest,
                         ::testing::Values(OverlapCase{{5, 5, 10, 10}, true}, OverlapCase{{2, 2, 1, 1}, true},
                                           OverlapCase{{10, 0, 5, 5}, false},  // touching edge
                                           OverlapCase{{-5, -5, 4, 4}, false},
                                           OverlapCase{{-5, 4, 20, 2}, true}));

TEST(MathRectTest, AccessorsAndMinMaxRect) {
  // The arguments are xMin, yMin, xMax, yMax: the width is 4 - (-2) = 6 and the height 5 - 1 = 4.
  const Rect rect = Rect::MinMaxRect(-2, 1, 4, 5);
  EXPECT_EQ(rect, (Rect{-2, 1, 6, 4}));
  EXPECT_FLOAT_EQ(rect.XMax(), 4);
  EXPECT_FLOAT_EQ(rect.YMax(), 5);
  EXPECT_TRUE(rect.Center() == Vector2(1, 3));
  EXPECT_TRUE(rect.Size() == Vector2(6, 4));
  EXPECT_TRUE(rect.Position() == Vector2(-2, 1));
}

}  // namespace
}  // namespace engine

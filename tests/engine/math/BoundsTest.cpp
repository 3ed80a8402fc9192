/*
 * Checks an axis-aligned box that is built from a centre and a full size but stores half of that
 * size. Boxes go in as centre and size and are read back mainly through Min and Max, because
 * growing a box also moves its centre. Containment runs as a table of points, and overlap as a few
 * hand-worked pairs.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace engine {
namespace {

using test::Near;

TEST(MathBoundsTest, TakesSizeAndStoresHalf) {
  const Bounds b{{1, 2, 3}, {4, 6, 8}};
  EXPECT_TRUE(Near(b.extents, {2, 3, 4}));
  EXPECT_TRUE(Near(b.Size(), {4, 6, 8}));
  EXPECT_TRUE(Near(b.Min(), {-1, -1, -1}));
  EXPECT_TRUE(Near(b.Max(), {3, 5, 7}));
}

TEST(MathBoundsTest, EncapsulateGrowsJustEnough) {
  // The zero-size box already holds the origin, so the maximum y stays 0 after a point at y = -4
  // is added.
  Bounds b{Vector3::Zero(), Vector3::Zero()};
  b.Encapsulate({2, 0, 0});
  b.Encapsulate({0, -4, 1});
  EXPECT_TRUE(Near(b.Min(), {0, -4, 0}));
  EXPECT_TRUE(Near(b.Max(), {2, 0, 1}));
  b.Encapsulate({1, -1, 0.5f});  // already inside
  EXPECT_TRUE(Near(b.Min(), {0, -4, 0}));
  EXPECT_TRUE(Near(b.Max(), {2, 0, 1}));
  // This box spans (9, -1, -1) to (11, 1, 1), so just the x and y maxima and the z minimum move.
  b.Encapsulate(Bounds{{10, 0, 0}, {2, 2, 2}});
  EXPECT_TRUE(Near(b.Max(), {11, 1, 1}));
  EXPECT_TRUE(Near(b.Min(), {0, -4, -1}));
}

TEST(MathBoundsTest, SetMinMax) {
  Bounds b;
  b.SetMinMax({-1, 0, 2}, {3, 4, 4});
  EXPECT_TRUE(Near(b.center, {1, 2, 3}));
  EXPECT_TRUE(Near(b.extents, {2, 2, 1}));
}

struct BoxCase {
  Vector3 point;
  bool contains;
};
class MathBoundsContainsTest : public ::testing::TestWithParam<BoxCase> {};
TEST_P(MathBoundsContainsTest, FacesCountAsInside) {
  // Size 2 puts the faces at -1 and 1, which makes (1, 1, 1) a corner.
  const Bounds b{Vector3::Zero(), {2, 2, 2}};
  EXPECT_EQ(b.Contains(GetParam().point), GetParam().contains);
}
INSTANTIATE_TEST_SUITE_P(Points, MathBoundsContainsTest,
                         ::testing::Values(BoxCase{{0, 0, 0}, true}, BoxCase{{1, 1, 1}, true},
                                           BoxCase{{1.01f, 0, 0}, false}, BoxCase{{0, 0, -1.5f}, false},
                                           BoxCase{{-1, 0.5f, 0}, true}));

TEST(MathBoundsTest, Intersects) {
  const Bounds b{Vector3::Zero(), {2, 2, 2}};
  EXPECT_TRUE(b.Intersects(Bounds{{1.5f, 0, 0}, {1, 1, 1}}));
  EXPECT_TRUE(b.Intersects(Bounds{{2, 0, 0}, {2, 2, 2}}));  // touching faces
  EXPECT_FALSE(b.Intersects(Bounds{{0, 3, 0}, {1, 1, 1}}));
  // Boxes must meet on all three axes: x and y touch at 1, but on z one ends at 1 and the other
  // starts at 1.1.
  EXPECT_FALSE(b.Intersects(Bounds{{2, 2, 2.1f}, {2, 2, 2}}));
}

}  // namespace
}  // namespace engine

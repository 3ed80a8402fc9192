/*
 * Checks rays and planes, first each alone and then together. A ray keeps its direction at unit
 * length, so the distance a plane reports along it is a real length. In the ray table the plane is
 * y = 0 with its normal pointing up.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Ray.h"

namespace engine {
namespace {

using test::Near;

TEST(MathRayTest, NormalisesItsDirection) {
  Ray ray{{1, 2, 3}, {0, 0, 5}};
  EXPECT_TRUE(Near(ray.Direction(), Vector3::Forward()));
  // With the direction left at length 5, this point would be at z = 3 + 2 * 5 = 13.
  EXPECT_TRUE(Near(ray.GetPoint(2), {1, 2, 5}));
  ray.SetDirection({-3, 0, 0});
  EXPECT_TRUE(Near(ray.GetPoint(2), {-1, 2, 3}));
}

TEST(MathPlaneTest, SignedDistance) {
  // The second argument is a point on the plane, so this is y = 1 and a point at height 4 is 3
  // above it.
  const Plane ground{{0, 3, 0}, Vector3{0, 1, 0}};  // normal gets normalised
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, -2}), 3.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, -1, 0}), -2.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({9, 1, 9}), 0.0f);
}

struct RaycastCase {
  Ray ray;
  bool hits;
  float enter;
};
class MathPlaneRaycastTest : public ::testing::TestWithParam<RaycastCase> {};
TEST_P(MathPlaneRaycastTest, ReportsTheEnterDistance) {
  const Plane ground{Vector3::Up(), Vector3::Zero()};
  const auto& c = GetParam();
  // No row expects -123, so a miss that leaves enter unwritten fails.
  float enter = -123.0f;
  EXPECT_EQ(ground.Raycast(c.ray, enter), c.hits);
  EXPECT_NEAR(enter, c.enter, 1e-4f);
}
// The slanted ray falls 10 along a direction of (0, -1, 1) / sqrt(2), which takes 10 * sqrt(2) =
// 14.142136. A plane behind the ray still reports its negative distance, and the last row hits the
// plane from below.
INSTANTIATE_TEST_SUITE_P(
    Rays, MathPlaneRaycastTest,
    ::testing::Values(RaycastCase{Ray{{0, 10, 0}, Vector3::Down()}, true, 10},
                      RaycastCase{Ray{{0, 10, 0}, {0, -1, 1}}, true, 14.142136f},
                      RaycastCase{Ray{{0, 10, 0}, Vector3::Up()}, false, -10},  // pointing away
                      RaycastCase{Ray{{0, 10, 0}, Vector3::Forward()}, false, 0},  // parallel
                      RaycastCase{Ray{{0, -5, 0}, Vector3::Up()}, true, 5}));

}  // namespace
}  // namespace engine

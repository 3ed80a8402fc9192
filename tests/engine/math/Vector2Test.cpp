/*
 * Checks Vector2 angles, normalising, approximate equality, interpolation and damping. Most
 * results are compared through Near with a tolerance, because Vector2's own == is approximate and
 * is itself under test here. SmoothDamp is the one operation that carries state between calls,
 * through a velocity the caller owns.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace engine {
namespace {

using test::Near;

struct SignedAngleCase {
  Vector2 from, to;
  float expected;
};
// The sign comes from the turn direction and Angle gives the same size without it, so Right to (1,
// -1) is -45 from one and 45 from the other. A zero vector has no direction and yields 0.
class Vector2SignedAngleTest : public ::testing::TestWithParam<SignedAngleCase> {};
TEST_P(Vector2SignedAngleTest, CounterClockwiseIsPositive) {
  const auto& c = GetParam();
  EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.expected, 1e-3f);
  EXPECT_NEAR(Vector2::Angle(c.from, c.to), Mathf::Abs(c.expected), 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(
    Turns, Vector2SignedAngleTest,
    ::testing::Values(SignedAngleCase{Vector2::Right(), Vector2::Up(), 90},
                      SignedAngleCase{Vector2::Up(), Vector2::Right(), -90},
                      SignedAngleCase{Vector2::Right(), {1, -1}, -45},
                      SignedAngleCase{Vector2::Right(), Vector2::Left(), 180},
                      SignedAngleCase{{2, 0}, {5, 0}, 0},
                      SignedAngleCase{Vector2::Zero(), Vector2::Up(), 0}));

TEST(Vector2Test, TinyVectorsNormaliseToZero) {
  // This length is about 1.4e-6 and the next one 1e-4, so the cut-off below which a vector becomes
  // zero lies between them.
  EXPECT_TRUE(Near(Vector2(1e-6f, 1e-6f).Normalized(), Vector2::Zero(), 1e-7f));
  EXPECT_TRUE(Near(Vector2(1e-4f, 0).Normalized(), Vector2::Right(), 1e-6f));
  EXPECT_TRUE(Near(Vector2(0, -3).Normalized(), Vector2::Down(), 1e-6f));
}

TEST(Vector2Test, EqualityIsApproximate) {
  EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000001f, 1));
  EXPECT_TRUE(Vector2(1, 1) != Vector2(1.0001f, 1));
}

TEST(Vector2Test, InterpolationAndSteps) {
  // Lerp clamps t = 3 to 1 and stops at the end point, while LerpUnclamped follows t = -0.5 back
  // past the start.
  EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {4, 2}, 3), {4, 2}));
  EXPECT_TRUE(Near(Vector2::LerpUnclamped({0, 0}, {4, 2}, -0.5f), {-2, -1}));
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, 3), {0, 3}));
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 9}, {0, 10}, 3), {0, 10}));
  EXPECT_TRUE(Near(Vector2::ClampMagnitude({6, 8}, 5), {3, 4}));
  EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::Up()), {1, 1}));
}

TEST(Vector2Test, SmoothDampSettlesOnTarget) {
  Vector2 velocity;
  Vector2 value{10, 10};
  for (int frame = 0; frame < 240; ++frame) {
    // The velocity is updated by each call and must be passed back in on the next. The 240 frames
    // make 4 seconds, twenty times the smooth time.
    value = Vector2::SmoothDamp(value, Vector2::Zero(), velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_GE(value.x, 0.0f) << "overshot at frame " << frame;
  }
  EXPECT_TRUE(Near(value, Vector2::Zero(), 1e-3f));
}

}  // namespace
}  // namespace engine

/*
 * Pins down the scalar helpers: interpolation, clamping, rounding, wrapping, angles, damped motion
 * and noise. Tables cover rules that need many inputs, while the plain tests check single rules or
 * step through frames. SmoothDamp carries state between calls: the caller owns the velocity and
 * hands the same variable back in each frame.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct LerpCase {
  float a, b, t, expected;
};
class MathfLerpTest : public ::testing::TestWithParam<LerpCase> {};
TEST_P(MathfLerpTest, ClampsItsFactor) {
  const auto& c = GetParam();
  EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.expected);
}
// The factors -1 and 3 return the ends of the range. The last row runs downward: 10 + (0 - 10) *
// 0.25 = 7.5.
INSTANTIATE_TEST_SUITE_P(Factors, MathfLerpTest,
                         ::testing::Values(LerpCase{0, 10, -1, 0}, LerpCase{0, 10, 0.25f, 2.5f},
                                           LerpCase{0, 10, 1, 10}, LerpCase{0, 10, 3, 10},
                                           LerpCase{10, 0, 0.25f, 7.5f}));

TEST(MathfTest, LerpUnclampedAndInverseLerp) {
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, -0.5f), -5);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  // A reversed range is valid: (15 - 20) / (10 - 20) = 0.5.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 0), 0);
  // A zero-width range must not divide by zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0);
}

TEST(MathfTest, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero but has its sign bit set, so reading the sign bit would
  // give -1 here.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.5f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfTest, ClampBothTypes) {
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp(2, 0, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.25f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

// The field rounded serves both Round and RoundToInt, while floor and ceil belong to the integer
// versions.
struct RoundCase {
  float input;
  float rounded;
  int floor, ceil;
};
class MathfRoundTest : public ::testing::TestWithParam<RoundCase> {};
TEST_P(MathfRoundTest, RoundsHalfToEven) {
  const auto& c = GetParam();
  EXPECT_EQ(Mathf::Round(c.input), c.rounded) << c.input;
  EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.rounded)) << c.input;
  EXPECT_EQ(Mathf::FloorToInt(c.input), c.floor) << c.input;
  EXPECT_EQ(Mathf::CeilToInt(c.input), c.ceil) << c.input;
}
// Ties go to the even neighbour, so 1.5 and 2.5 both give 2. The rows at 0.49 and 2.51 show that
// the tie rule leaves values beside a half alone. Rounding -0.5 may yield -0, which EXPECT_EQ
// accepts as 0.
INSTANTIATE_TEST_SUITE_P(
    Halves, MathfRoundTest,
    ::testing::Values(RoundCase{0.5f, 0, 0, 1}, RoundCase{1.5f, 2, 1, 2}, RoundCase{2.5f, 2, 2, 3},
                      RoundCase{3.5f, 4, 3, 4}, RoundCase{-0.5f, 0, -1, 0},
                      RoundCase{-1.5f, -2, -2, -1}, RoundCase{-2.5f, -2, -3, -2},
                      RoundCase{0.49f, 0, 0, 1}, RoundCase{2.51f, 3, 2, 3},
                      RoundCase{-2.51f, -3, -3, -2}, RoundCase{7, 7, 7, 7}));

TEST(MathfTest, IntegerRoundingSaturatesInsteadOfOverflowing) {
  // Casting a float outside the range of int is undefined in C++, so these inputs must be settled
  // before the cast: the nearest limit for large values and infinity, 0 for NaN.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  // The tolerance grows with the operands: a gap of 0.5 passes at a million, while 0.0001 fails at
  // 1.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // Near zero the tolerance shrinks too, so even 1e-30 is not taken for 0.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

struct WrapCase {
  float t, length, repeat, pingPong;
};
class MathfWrapTest : public ::testing::TestWithParam<WrapCase> {};
TEST_P(MathfWrapTest, RepeatAndPingPong) {
  const auto& c = GetParam();
  EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
  EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
}
// Repeat has period length and PingPong twice that. For t = 4 and length 3, Repeat gives 4 - 3 = 1
// and PingPong, on its way back, 3 - 1 = 2. At t = 3 Repeat has restarted at 0 while PingPong is
// at its peak of 3.
INSTANTIATE_TEST_SUITE_P(Values, MathfWrapTest,
                         ::testing::Values(WrapCase{0, 3, 0, 0}, WrapCase{2, 3, 2, 2},
                                           WrapCase{4, 3, 1, 2}, WrapCase{7, 3, 1, 1},
                                           WrapCase{-1, 3, 2, 1}, WrapCase{3, 3, 0, 3}));

struct AngleCase {
  float current, target, delta;
};
class MathfDeltaAngleTest : public ::testing::TestWithParam<AngleCase> {};
TEST_P(MathfDeltaAngleTest, TakesTheShortWayRound) {
  const auto& c = GetParam();
  EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
  // A factor of 1 gives current plus the short turn, not the target as written: from 350 to 10 the
  // result is 370.
  EXPECT_NEAR(Mathf::LerpAngle(c.current, c.target, 1.0f), c.current + c.delta, 1e-4f);
}
// A half turn comes out positive, even from 90 to -90. From 10 to 350 the way up is 340, so the
// answer is 20 down.
INSTANTIATE_TEST_SUITE_P(Angles, MathfDeltaAngleTest,
                         ::testing::Values(AngleCase{0, 90, 90}, AngleCase{10, 350, -20},
                                           AngleCase{350, 10, 20}, AngleCase{0, 180, 180},
                                           AngleCase{0, 540, 180}, AngleCase{-720, 45, 45},
                                           AngleCase{90, -90, 180}));

TEST(MathfTest, MoveTowardsStopsOnTarget) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // With 1 left and a step of 3, the result is the target and not 12.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
  // Wrapping: from 350 towards 10 goes up through 360.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  // Only 20 degrees remain, so the step lands on the target as given, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfTest, SmoothStepEasesAndClamps) {
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0), 0);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
  // A straight blend would give exactly 1 here.
  EXPECT_LT(Mathf::SmoothStep(0, 10, 0.1f), 1.0f);  // slow start
}

TEST(MathfTest, SmoothDampApproachesWithoutOvershoot) {
  // The velocity has to live outside the loop, since each call continues from the speed the last
  // one left.
  float velocity = 0.0f;
  float value = 0.0f;
  float previous = value;
  for (int frame = 0; frame < 300; ++frame) {
    // Infinity lifts the speed limit. The loop covers 300 / 60 = 5 seconds, long against the
    // damping time of 0.3, so the value has time to settle.
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_GE(value, previous) << "frame " << frame;
    ASSERT_LE(value, 10.0f) << "frame " << frame;
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
  float velocity = 0.0f;
  float value = 0.0f;
  const float dt = 0.1f;
  for (int frame = 0; frame < 20; ++frame) {
    const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 2.0f, dt);
    // Each step is bounded by the speed limit, give or take the spring's own step.
    ASSERT_LE(next - value, 2.0f * dt * 1.5f) << "frame " << frame;
    value = next;
  }
  // At a speed of 2, 20 frames of 0.1 seconds cover about 4, far short of the target at 100.
  EXPECT_LT(value, 10.0f);
}

TEST(MathfTest, SmoothDampIgnoresAZeroDelta) {
  float velocity = 1.0f;
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
  // A velocity derived from distance over a zero time would be infinite or NaN and spoil every
  // later frame.
  EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathfTest, PerlinNoiseIsBoundedSmoothAndRepeatable) {
  // The two start at the opposite ends of the range, so the first sample replaces both.
  float low = 1.0f;
  float high = 0.0f;
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j < 100; ++j) {
      // The uneven steps place samples at varied spots between whole coordinates, and x starts at
      // -5 to include negative input.
      const float x = i * 0.137f - 5.0f;
      const float y = j * 0.291f + 1000.0f;
      const float n = Mathf::PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
      // Moving x by 0.001 may change the noise by less than 0.01, which rules out jumps at cell
      // borders.
      ASSERT_LT(Mathf::Abs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f);
      low = Mathf::Min(low, n);
      high = Mathf::Max(high, n);
    }
  }
  // Without these two checks a constant 0.5 would pass the whole loop.
  EXPECT_LT(low, 0.3f);
  EXPECT_GT(high, 0.7f);
  // Gradient noise is zero at whole coordinates, which lands in the middle of the 0 to 1 range.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(1e9f, 1e9f), 0.5f);  // far out, no overflow
}

}  // namespace
}  // namespace engine

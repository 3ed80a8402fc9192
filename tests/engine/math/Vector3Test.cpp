/*
 * Checks Vector3 arithmetic, its handedness, and its handling of degenerate input such as zero
 * vectors and bad indices, with a few Vector4 checks at the end. Tables drive the normalising and
 * angle tests; the others work through small examples by hand. Near supplies the tolerance for
 * most comparisons, since exact float equality would be too strict and the class's own == is
 * approximate.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "MathExpect.h"

namespace engine {
namespace {

using test::Near;

// Each product is the next axis in the cycle Right, Up, Forward. Swapping the operands flips the
// sign, so code that builds axes from Cross depends on this order.
TEST(Vector3Test, CrossIsLeftHanded) {
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right()));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up()));
}

struct NormalizeCase {
  Vector3 input;
  Vector3 expected;
};
class Vector3NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};
// Normalized leaves its input alone and Normalize changes the vector in place; both must apply the
// same cut-off. (0, 5e-6, 5e-6) has a length of about 7e-6 and becomes zero, while a length of
// 1e-4 still becomes a unit vector.
TEST_P(Vector3NormalizeTest, TinyVectorsBecomeZero) {
  const auto& c = GetParam();
  EXPECT_TRUE(Near(c.input.Normalized(), c.expected, 1e-6f));
  Vector3 v = c.input;
  v.Normalize();
  EXPECT_TRUE(Near(v, c.expected, 1e-6f));
}
INSTANTIATE_TEST_SUITE_P(
    Lengths, Vector3NormalizeTest,
    ::testing::Values(NormalizeCase{{0, 0, 0}, {0, 0, 0}}, NormalizeCase{{1e-6f, 0, 0}, {0, 0, 0}},
                      NormalizeCase{{0, 5e-6f, 5e-6f}, {0, 0, 0}},
                      NormalizeCase{{1e-4f, 0, 0}, {1, 0, 0}}, NormalizeCase{{3, 0, 4}, {0.6f, 0, 0.8f}},
                      NormalizeCase{{0, -2, 0}, {0, -1, 0}}));

TEST(Vector3Test, EqualityIsApproximate) {
  const Vector3 a{1, 2, 3};
  EXPECT_TRUE(a == Vector3(1.000001f, 2, 3));  // 1e-6 apart
  EXPECT_FALSE(a == Vector3(1.0001f, 2, 3));   // 1e-4 apart
  EXPECT_TRUE(a != Vector3(1, 2, 3.01f));
}

struct AngleCase {
  Vector3 from, to, axis;
  float angle, signedAngle;
};
class Vector3AngleTest : public ::testing::TestWithParam<AngleCase> {};
// Angle ignores the axis and is never negative. SignedAngle takes its sign from the axis, so the
// same Forward to Right turn is 90 about Up and -90 about Down.
TEST_P(Vector3AngleTest, SignFollowsTheLeftHandedTurn) {
  const auto& c = GetParam();
  EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(
    Turns, Vector3AngleTest,
    ::testing::Values(
        // A positive turn about Up takes Forward towards Right.
        AngleCase{Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90, 90},
        AngleCase{Vector3::Right(), Vector3::Forward(), Vector3::Up(), 90, -90},
        AngleCase{Vector3::Forward(), Vector3::Right(), Vector3::Down(), 90, -90},
        AngleCase{Vector3::Up(), Vector3::Forward(), Vector3::Right(), 90, 90},
        AngleCase{{1, 0, 1}, {1, 0, 0}, Vector3::Up(), 45, 45},
        AngleCase{Vector3::Forward() * 5, Vector3::Forward(), Vector3::Up(), 0, 0},
        // Opposite vectors have no turn direction; the sign of zero is +.
        AngleCase{Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180, 180},
        AngleCase{Vector3::Zero(), Vector3::Forward(), Vector3::Up(), 0, 0}));

TEST(Vector3Test, MoveTowardsNeverOvershoots) {
  const Vector3 target{10, 0, 0};
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), target, 4), {4, 0, 0}));
  // Only 1 unit remains and the step is 4, so the result lands on the target instead of going on
  // to 13.
  EXPECT_TRUE(Near(Vector3::MoveTowards({9, 0, 0}, target, 4), target));
  // The distance is zero here, so dividing by it to get a direction would produce NaN.
  EXPECT_TRUE(Near(Vector3::MoveTowards(target, target, 4), target));
  // A negative step backs away.
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), target, -1), {-1, 0, 0}));
}

TEST(Vector3Test, LerpClampsAndUnclampedExtrapolates) {
  const Vector3 a{0, 0, 0};
  const Vector3 b{2, 4, 6};
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.5f), {1, 2, 3}));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2), b));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1), a));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2), {4, 8, 12}));
}

TEST(Vector3Test, ProjectionsAndReflection) {
  const Vector3 v{3, 4, 5};
  // The axis need not have unit length: the dot product is 8 and the squared length 4, so (0, 2,
  // 0) is scaled by 2 to give (0, 4, 0).
  EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
  // A zero axis has a squared length of 0, and the result must be zero rather than a division by
  // it.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::Zero()), Vector3::Zero()));
  // The part along the normal, (0, 4, 0), is removed; as with Project, the normal's length does
  // not matter.
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 3, 0}), {3, 0, 5}));
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 1, 0}, 2), {0, 1, 0}));
  EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
  EXPECT_TRUE(Near(Vector3::Min({1, 5, -3}, {2, 0, -1}), {1, 0, -3}));
  EXPECT_TRUE(Near(Vector3::Max({1, 5, -3}, {2, 0, -1}), {2, 5, -1}));
}

TEST(Vector3Test, SmoothDampSettlesOnTarget) {
  Vector3 velocity;
  Vector3 value;
  const Vector3 target{3, -4, 12};
  float distance = Vector3::Distance(value, target);
  for (int frame = 0; frame < 300; ++frame) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
    const float next = Vector3::Distance(value, target);
    // The distance may never grow, which rules out overshooting and swinging back. The 1e-5 allows
    // for rounding once the value is nearly at rest.
    ASSERT_LE(next, distance + 1e-5f) << "frame " << frame;
    distance = next;
  }
  EXPECT_TRUE(Near(value, target, 1e-3f));
}

TEST(Vector3Test, BadIndexIsLoggedAndHarmless) {
  // The capture must exist before the bad accesses below, or their messages would not be counted.
  LogCapture log;
  Vector3 v{1, 2, 3};
  EXPECT_EQ(v[2], 3.0f);
  v[1] = 7;
  EXPECT_EQ(v.y, 7.0f);
  const Vector3& constant = v;
  // A bad read gives 0 through the const operator. The bad write below goes through the non-const
  // one, which must return something assignable that is not part of v. Each logs once, hence the
  // count of 2.
  EXPECT_EQ(constant[3], 0.0f);
  v[-1] = 9;
  EXPECT_TRUE(Near(v, {1, 7, 3}));
  EXPECT_EQ(log.Count("Invalid Vector3 index"), 2);
}

TEST(Vector3Test, ConvertsToAndFromOtherVectors) {
  // Lifting a Vector2 sets z to 0 unless a second argument supplies it, and ToVector2 drops z.
  const Vector3 lifted(Vector2{1, 2});
  EXPECT_TRUE(Near(lifted, {1, 2, 0}));
  EXPECT_TRUE(Near(Vector3(Vector2{1, 2}, 5), {1, 2, 5}));
  EXPECT_TRUE(Near(Vector3(1, 2, 3).ToVector2(), Vector2{1, 2}));
  EXPECT_TRUE(Near(Vector4(Vector3{1, 2, 3}, 1).ToVector3(), {1, 2, 3}));
}

// The 1e-6 vector falls under the cut-off and becomes zero, as in Vector3. The (0, 0, 0, 2) case
// shows that w counts towards the length like the other components.
TEST(Vector4Test, NormalizesAndComparesLikeTheOthers) {
  EXPECT_TRUE(Vector4(1e-6f, 0, 0, 0).Normalized() == Vector4::Zero());
  EXPECT_TRUE(Vector4(0, 0, 0, 2).Normalized() == Vector4(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10);
  EXPECT_TRUE(Vector4::MoveTowards({}, {0, 0, 0, 10}, 3) == Vector4(0, 0, 0, 3));
}

}  // namespace
}  // namespace engine

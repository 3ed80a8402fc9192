/*
 * Checks rotations: building them from Euler angles, an axis and angle, or directions, taking them
 * apart again, and blending them. They are judged by where they send known vectors or by
 * SameRotation, which ignores the overall sign of a quaternion; exact comparison is kept for
 * results that must match precisely. The tests share one convention: Euler angles turn about z,
 * then x, then y, and a product applies its right operand first.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MathExpect.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

using test::Near;
using test::SameAngle;
using test::SameRotation;

// The vector euler holds degrees as x pitch, y yaw and z roll, and expected is input after all
// three turns.
struct EulerTurnCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};
class QuaternionEulerTurnTest : public ::testing::TestWithParam<EulerTurnCase> {};
TEST_P(QuaternionEulerTurnTest, AppliesZThenXThenY) {
  const auto& c = GetParam();
  EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
}
// The single-axis rows fix the sign of each turn and the two-axis rows fix the order. For {90, 90,
// 0}, yaw first would send Forward to Right, where the pitch leaves it, instead of Down.
INSTANTIATE_TEST_SUITE_P(
    Turns, QuaternionEulerTurnTest,
    ::testing::Values(
        // A positive turn about +y takes +z toward +x.
        EulerTurnCase{{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        // A positive pitch tips the nose down.
        EulerTurnCase{{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        EulerTurnCase{{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        // x before y: Forward pitches to Down, which the yaw leaves alone.
        EulerTurnCase{{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        // z before y: Up rolls to Left, which the yaw turns to Forward.
        EulerTurnCase{{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        // z before x: Up rolls to Left, which the pitch leaves alone.
        EulerTurnCase{{90, 0, 90}, Vector3::Up(), Vector3::Left()}));

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
  // The angles include negative ones and a roll of 720, two full turns that must act as none.
  const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {80, -30, 200}, {0, 0, 0}, {359, 1, 720}};
  for (const Vector3& e : angles) {
    // The right operand acts first, so this product rolls, then pitches, then yaws.
    const Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                Quaternion::AngleAxis(e.z, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), expected));
  }
}

struct RoundTripCase {
  Vector3 input;
  Vector3 expected;  // normalised to [0, 360)
};
class QuaternionEulerRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};
TEST_P(QuaternionEulerRoundTripTest, ReturnsNormalisedAngles) {
  const auto& c = GetParam();
  const Vector3 e = Quaternion::Euler(c.input).EulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GE(e[axis], 0.0f);
    // The range is half open, so a full turn has to come back as 0.
    EXPECT_LT(e[axis], 360.0f);
    // Comparing modulo 360 lets 359.999 pass where 0 is expected.
    EXPECT_TRUE(SameAngle(e[axis], c.expected[axis])) << "axis " << axis;
  }
  // Rebuilding the rotation checks that the three angles also fit together.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.input)));
}
// A pitch of 120 folds to 180 - 120 = 60, with yaw and roll each turned by 180. Negative angles
// gain a full turn, so -30 becomes 330, and a yaw of 725 loses two to become 5.
INSTANTIATE_TEST_SUITE_P(
    Angles, QuaternionEulerRoundTripTest,
    ::testing::Values(RoundTripCase{{0, 0, 0}, {0, 0, 0}}, RoundTripCase{{10, 20, 30}, {10, 20, 30}},
                      RoundTripCase{{-30, -45, -10}, {330, 315, 350}},
                      RoundTripCase{{45, 270, 180}, {45, 270, 180}},
                      RoundTripCase{{0, 725, 0}, {0, 5, 0}},
                      RoundTripCase{{89, 10, 10}, {89, 10, 10}},
                      RoundTripCase{{-89, 200, 300}, {271, 200, 300}},
                      // A pitch past vertical comes back as the equivalent triple.
                      RoundTripCase{{120, 0, 0}, {60, 180, 180}},
                      // Straight down or up, the turn goes to yaw and roll stays 0.
                      RoundTripCase{{90, 30, 0}, {90, 30, 0}}, RoundTripCase{{-90, 45, 0}, {270, 45, 0}}));

TEST(QuaternionTest, IdentityDecomposesToExactZeros) {
  const Vector3 e = Quaternion::Identity().EulerAngles();
  // Exact, because a rounding error just below zero would wrap to nearly 360.
  EXPECT_EQ(e.x, 0.0f);
  EXPECT_EQ(e.y, 0.0f);
  EXPECT_EQ(e.z, 0.0f);
}

TEST(QuaternionTest, StraightUpOrDownStillRoundTrips) {
  // At a pitch of 90 or -90, yaw and roll turn about the same line and cannot be told apart. So
  // the test compares the rebuilt rotation and the pitch, not the other two angles.
  const Vector3 cases[] = {{90, 30, 20}, {-90, 30, 20}, {270, 0, 45}, {90, 0, 0}};
  for (const Vector3& input : cases) {
    const Quaternion q = Quaternion::Euler(input);
    const Vector3 e = q.EulerAngles();
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.005f)) << input.x << " " << input.y << " " << input.z;
    EXPECT_TRUE(SameAngle(e.x, input.x, 0.005f));
  }
  // Just off vertical, yaw and roll hang on tiny matrix entries.
  for (int step = 0; step <= 400; ++step) {
    // The sweep runs from 88 to 92 degrees and passes through vertical around step 200.
    const float pitch = 88.0f + step * 0.01f;
    const Quaternion q = Quaternion::Euler(pitch, 37, -21);
    ASSERT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 0.005f)) << "pitch " << pitch;
  }
}

TEST(QuaternionTest, AnyRotationRoundTripsThroughEulerAngles) {
  // Resetting the shared generator makes the 500 draws repeat from run to run, so the draw number
  // in a failure message can be found again. The reset at the end gives later users a known
  // starting state.
  Random::ResetForTests();
  for (int i = 0; i < 500; ++i) {
    const Quaternion q = Random::RotationUniform();
    const Vector3 e = q.EulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_GE(e[axis], 0.0f);
      ASSERT_LT(e[axis], 360.0f);
    }
    ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.001f)) << "draw " << i;
  }
  Random::ResetForTests();
}

// The up vector is a hint: it need not be unit length or perpendicular to forward.
struct LookCase {
  Vector3 forward;
  Vector3 up;
};
class QuaternionLookRotationTest : public ::testing::TestWithParam<LookCase> {};
TEST_P(QuaternionLookRotationTest, PointsForwardAndKeepsUpOnTop) {
  const auto& c = GetParam();
  const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
  EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
  const Vector3 up = q * Vector3::Up();
  EXPECT_NEAR(Vector3::Dot(up, c.forward.Normalized()), 0.0f, 1e-4f);
  // Up is tilted until it is perpendicular to forward, so for (1, 2, 3) it cannot equal the hint.
  // It must only stay on the same side.
  EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
  // Up cross forward gives right in these axes: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). This rules out
  // a mirrored frame.
  EXPECT_TRUE(Near(q * Vector3::Right(), Vector3::Cross(up, c.forward.Normalized())));
}
INSTANTIATE_TEST_SUITE_P(
    Directions, QuaternionLookRotationTest,
    ::testing::Values(LookCase{Vector3::Forward(), Vector3::Up()}, LookCase{Vector3::Back(), Vector3::Up()},
                      LookCase{Vector3::Right(), Vector3::Up()}, LookCase{{1, 2, 3}, Vector3::Up()},
                      LookCase{{0, -1, 0.01f}, Vector3::Up()}, LookCase{Vector3::Forward(), {1, 1, 0}},
                      LookCase{{-3, 0, -3}, {0, 5, 0}}));

TEST(QuaternionTest, LookRotationMatchesEuler) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0)));
  // Looking straight down, the vertical direction cannot settle the roll, and a plain pitch with
  // no yaw is the expected choice.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Down()), Quaternion::Euler(90, 0, 0)));
}

TEST(QuaternionTest, LookRotationOfZeroIsIdentityAndLogged) {
  // The capture has to exist before the call whose message it is to collect.
  LogCapture log;
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
  EXPECT_TRUE(log.Contains("Look rotation viewing vector is zero"));
}

TEST(QuaternionTest, LookRotationAlongUpStillFacesForward) {
  const Quaternion q = Quaternion::LookRotation(Vector3::Up(), Vector3::Up());
  // With forward and up parallel, their cross product is zero and the roll is open, so only the
  // forward direction is checked.
  EXPECT_TRUE(Near(q * Vector3::Forward(), Vector3::Up()));
}

struct FromToCase {
  Vector3 from, to;
};
class QuaternionFromToTest : public ::testing::TestWithParam<FromToCase> {};
TEST_P(QuaternionFromToTest, TakesFromOntoTo) {
  const auto& c = GetParam();
  const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
  // The length is checked separately, because a quaternion that is not unit length can distort the
  // vectors it turns.
  EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
  EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
}
// The last three pairs are opposite, so their cross product is zero and names no axis, yet a half
// turn is needed. The pair of Up and Up * 3 must give no turn, since only direction counts.
INSTANTIATE_TEST_SUITE_P(Pairs, QuaternionFromToTest,
                         ::testing::Values(FromToCase{Vector3::Forward(), Vector3::Right()},
                                           FromToCase{{1, 2, 3}, {-2, 0.5f, 1}},
                                           FromToCase{Vector3::Up(), Vector3::Up() * 3},
                                           FromToCase{Vector3::Forward(), Vector3::Back()},
                                           FromToCase{Vector3::Up(), Vector3::Down()},
                                           FromToCase{{1, 1, 0}, {-1, -1, 0}}));

TEST(QuaternionTest, TurningAroundKeepsLevelDirectionsLevel) {
  const Quaternion q = Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back());
  // A half turn from Forward to Back could go about any axis perpendicular to Forward. Turning
  // about x would leave things upside down, so the turn must be about y.
  EXPECT_TRUE(Near(q * Vector3::Up(), Vector3::Up()));
}

TEST(QuaternionTest, AngleAxisRoundTrip) {
  const Vector3 axis = Vector3{1, 2, -2}.Normalized();
  float degrees = 0.0f;
  Vector3 outAxis;
  Quaternion::AngleAxis(75, axis).ToAngleAxis(degrees, outAxis);
  EXPECT_NEAR(degrees, 75.0f, 1e-3f);
  EXPECT_TRUE(Near(outAxis, axis));

  // The identity has no axis of its own, so Right is expected as a usable unit vector.
  Quaternion::Identity().ToAngleAxis(degrees, outAxis);
  EXPECT_NEAR(degrees, 0.0f, 1e-3f);
  EXPECT_TRUE(Near(outAxis, Vector3::Right()));

  // A zero axis names no direction, so the angle is ignored and nothing turns.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity()));
}

TEST(QuaternionTest, AngleIgnoresTheSignOfTheQuaternion) {
  const Quaternion q = Quaternion::Euler(10, 60, 0);
  const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
  // Against 0, EXPECT_FLOAT_EQ leaves practically no tolerance, so even 0.01 degrees of rounding
  // noise would fail.
  EXPECT_FLOAT_EQ(Quaternion::Angle(q, negated), 0.0f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(90, Vector3::Up())), 90.0f, 1e-3f);
  // The angle is that of the shorter way: 360 - 270 = 90.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270, Vector3::Up())), 90.0f, 1e-3f);
}

TEST(QuaternionTest, InverseUndoes) {
  const Quaternion q = Quaternion::Euler(33, -70, 12);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
  const Vector3 p{1, 2, 3};
  // The parentheses make q turn the point first, so the inverse is tested on an actual result.
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * p), p));
}

struct BlendCase {
  float t;
  float expectedDegrees;  // from a, towards b
};
class QuaternionSlerpTest : public ::testing::TestWithParam<BlendCase> {};
TEST_P(QuaternionSlerpTest, ClampsAndMovesAtConstantSpeed) {
  const Quaternion a = Quaternion::Identity();
  const Quaternion b = Quaternion::AngleAxis(120, Vector3::Up());
  const auto& c = GetParam();
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, c.t),
                           Quaternion::AngleAxis(c.expectedDegrees, Vector3::Up())));
  // Lerp follows the same arc, only not at constant speed: check its clamping ends.
  if (c.t <= 0.0f || c.t >= 1.0f) {
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, c.t),
                             Quaternion::AngleAxis(c.expectedDegrees, Vector3::Up())));
  }
}
// Within 0 to 1 the angle is 120 * t, so 0.25 gives 30. The factors -1 and 3 stop at the ends.
INSTANTIATE_TEST_SUITE_P(Factors, QuaternionSlerpTest,
                         ::testing::Values(BlendCase{-1, 0}, BlendCase{0, 0}, BlendCase{0.25f, 30},
                                           BlendCase{0.5f, 60}, BlendCase{1, 120}, BlendCase{3, 120}));

TEST(QuaternionTest, SlerpUnclampedExtrapolates) {
  // Twice the 30 degree turn goes past b to 60, where Slerp would have stopped at 30.
  const Quaternion b = Quaternion::AngleAxis(30, Vector3::Up());
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), b, 2),
                           Quaternion::AngleAxis(60, Vector3::Up())));
}

TEST(QuaternionTest, BlendsTakeTheShortWayRound) {
  const Quaternion a = Quaternion::Identity();
  const Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
  // This is the same rotation as b, but its dot product with a is negative. Blending the
  // components as they stand would go the long way, through 270 degrees, so a sign has to be
  // flipped first.
  const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
  const Quaternion expected = Quaternion::AngleAxis(45, Vector3::Up());
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), expected));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 0.5f), expected));
  // From 10 to 350 degrees is a 20 degree turn, not 340.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                           Quaternion::Identity()));
}

struct RotateTowardsCase {
  float maxDegrees;
  float expectedDegrees;  // about Up, from 0 towards 100
};
class QuaternionRotateTowardsTest : public ::testing::TestWithParam<RotateTowardsCase> {};
TEST_P(QuaternionRotateTowardsTest, StepsByAtMostTheLimit) {
  const auto& c = GetParam();
  const Quaternion to = Quaternion::AngleAxis(100, Vector3::Up());
  const Quaternion result = Quaternion::RotateTowards(Quaternion::Identity(), to, c.maxDegrees);
  EXPECT_TRUE(SameRotation(result, Quaternion::AngleAxis(c.expectedDegrees, Vector3::Up())));
}
// A limit of 500 stops at the target, 100 degrees away, while a negative limit turns away from it.
INSTANTIATE_TEST_SUITE_P(Steps, QuaternionRotateTowardsTest,
                         ::testing::Values(RotateTowardsCase{0, 0}, RotateTowardsCase{10, 10},
                                           RotateTowardsCase{99, 99}, RotateTowardsCase{100, 100},
                                           RotateTowardsCase{500, 100}, RotateTowardsCase{-20, -20}));

TEST(QuaternionTest, RotateTowardsLandsExactlyOnTarget) {
  const Quaternion to = Quaternion::Euler(20, 30, 40);
  const Quaternion result = Quaternion::RotateTowards(Quaternion::Identity(), to, 360);
  // The components are compared exactly, sign included, so a step that reaches the target must
  // return the target itself and not a blend very close to it.
  EXPECT_EQ(result.x, to.x);
  EXPECT_EQ(result.y, to.y);
  EXPECT_EQ(result.z, to.z);
  EXPECT_EQ(result.w, to.w);
}

TEST(QuaternionTest, NormalizedHandlesZero) {
  // Dividing by a zero length would give NaN, so the identity stands in.
  EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity()));
  const Quaternion n = Quaternion(0, 2, 0, 0).Normalized();
  EXPECT_FLOAT_EQ(n.y, 1.0f);
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst) {
  // Quarter turns carry one axis onto another, which makes the order of the two turns visible.
  const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
  const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
  // Pitch first: Forward goes Down and stays there.
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
  // Yaw first: Forward goes Right and the pitch leaves it.
  EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
}

// A turn about one axis alone must come out as the product of the three
// axis turns would give it, bit for bit (signed zeros too): poses and
// everything placed from them depend on it.
TEST(QuaternionTest, SingleAxisEulerMatchesTheProductOfItsTurnsBitForBit) {
  // Builds a turn about x, y or z for axis 0, 1 or 2: the sine of half the angle goes to that
  // component and the cosine to w.
  auto axisTurn = [](int axis, float degrees) {
    // The order of these multiplications matters, since another order can round differently and
    // change the last bit.
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    Quaternion q{0.0f, 0.0f, 0.0f, 1.0f};
    float* parts[] = {&q.x, &q.y, &q.z};
    // Storing h itself keeps the sign of a negative zero, and w stays exactly 1.
    if (h == 0.0f) {
      *parts[axis] = h;
    } else {
      *parts[axis] = std::sin(h);
      q.w = std::cos(h);
    }
    return q;
  };
  // Comparing bytes tells -0.0 from 0.0, which == treats as equal.
  auto sameBits = [](const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // At 180 degrees the cosine is tiny but not quite zero in float, and at 1e-30 it rounds to 1
  // while the sine stays nonzero.
  for (const float angle : {25.0f, -25.0f, 4.0f, 90.0f, 180.0f, -180.0f, 359.9f, 1e-30f, -7e-3f}) {
    for (const float zero : {0.0f, -0.0f}) {
      for (int axis = 0; axis < 3; ++axis) {
        Vector3 euler(zero, zero, zero);
        euler[axis] = angle;
        // Two of the three factors turn nothing, but they are still multiplied in, because their
        // signed zeros can decide the sign of zeros in the result.
        const Quaternion product = axisTurn(1, euler.y) * axisTurn(0, euler.x) * axisTurn(2, euler.z);
        EXPECT_TRUE(sameBits(Quaternion::Euler(euler), product))
            << "axis " << axis << ", " << angle << " degrees, others " << zero;
      }
    }
  }
}

}  // namespace
}  // namespace engine

#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};

class CurveEvaluateTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluateTest, GivesTheExpectedValue) {
  const auto& c = GetParam();
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// Hermite with slopes: at s = 0.5 the basis is h00 = h01 = 0.5, h10 = 0.125,
// h11 = -0.125, so the midpoint of (0,0,out 2) -> (2,1,in 0) over a span of 2
// is 0.5 + 0.125 * 2 * 2 = 1.0.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveEvaluateTest,
    ::testing::Values(
        CurveCase{"no keys is the identity", AnimationCurve(), 0.37f, 0.37f},
        CurveCase{"no keys is unclamped", AnimationCurve(), -2.0f, -2.0f},
        CurveCase{"one key is a constant", AnimationCurve{Keyframe(1.0f, 4.0f)}, 9.0f, 4.0f},
        CurveCase{"linear midpoint", AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
        CurveCase{"linear clamps before", AnimationCurve::Linear(0, 0, 1, 10), -1.0f, 0.0f},
        CurveCase{"linear clamps after", AnimationCurve::Linear(0, 0, 1, 10), 3.0f, 10.0f},
        CurveCase{"ease in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // smoothstep at 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625
        CurveCase{"ease in-out is slow at the start", AnimationCurve::EaseInOut(0, 0, 1, 1),
                  0.25f, 0.15625f},
        CurveCase{"constant", AnimationCurve::Constant(0, 5, 3), 2.0f, 3.0f},
        CurveCase{"tangents bend the segment",
                  AnimationCurve{Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)}, 1.0f, 1.0f},
        CurveCase{"hits a key exactly",
                  AnimationCurve{Keyframe(0, 0), Keyframe(1, 5), Keyframe(2, 0)}, 1.0f, 5.0f},
        CurveCase{"stepped key holds the left value",
                  AnimationCurve{Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()),
                                 Keyframe(1, 7)},
                  0.9f, 1.0f},
        CurveCase{"keys given out of order are sorted",
                  AnimationCurve{Keyframe(1, 10, 10, 10), Keyframe(0, 0, 10, 10)}, 0.5f, 5.0f}));

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesADuplicateTime) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1.0f, 1.0f), 0);
  EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(curve.AddKey(2.0f, 4.0f), 2);
  EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve[1].value, 1.0f);
}

TEST(AnimationCurveTest, NaNTimeReadsTheFirstKey) {
  const auto curve = AnimationCurve::Linear(0, 2, 1, 3);
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 2.0f);
}

}  // namespace

/*
 * Checks curve evaluation from two sides. One table of curves, times and values pins what
 * Evaluate(time) returns, within a small tolerance. A second table feeds runs of times to the
 * overload that also takes a segment hint and compares its results with those of the plain
 * overload, so the plain one, pinned by the first table, is the reference for the second. Single
 * tests cover the indices AddKey returns and a NaN time.
 */
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// One row of the value table. The expected value is worked out by hand or from the curve's
// definition, not by calling the curve, and the name is printed when the row fails.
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

// AddKey returns the index at which the key landed. The key at 0 goes in front of the one at 1 and
// so also gets index 0, which moves the first key to index 1; the key at 2 lands at index 2. A
// second key at time 1 gives -1.
TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesADuplicateTime) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1.0f, 1.0f), 0);
  EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(curve.AddKey(2.0f, 4.0f), 2);
  EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
  // The length is asserted because the next line indexes the curve. The value at index 1 must
  // still be 1, which shows that the refused key did not overwrite it with 9.
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve[1].value, 1.0f);
}

// The key search that starts from the last segment found gives the very bits
// of a full search, whatever the times do between calls and whatever hint it
// starts from: playback forward in small and large steps, across a loop's
// wrap, jumps back, times outside the keys, and NaN.
struct SegmentCase {
  const char* name;
  AnimationCurve curve;
  std::vector<float> times;
  // The hint handed to the first call. Some rows start it beyond the curve's keys, so the search
  // may not trust it as an index.
  std::uint32_t firstHint = 0;
};

class CurveSegmentTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(CurveSegmentTest, TheHintedSearchMatchesTheFullSearchBitForBit) {
  const SegmentCase& c = GetParam();
  // Declared outside the loop so that the hint left by one time is the starting point for the
  // next. A fresh hint per call would not exercise playback at all.
  std::uint32_t segment = c.firstHint;
  for (const float time : c.times) {
    // Comparing floats with == would fail when both sides are NaN and would pass 0.0 against -0.0;
    // comparing bits does neither. The message is built after the calls, so the hint it prints is
    // the value they left behind.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c.curve.Evaluate(time, segment)),
              std::bit_cast<std::uint32_t>(c.curve.Evaluate(time)))
        << c.name << " at " << time << " (hint " << segment << ")";
  }
}

// A beat as the fish swim with: 0, +25, 0, -25, 0 over 0.6 s.
AnimationCurve Beat() {
  // Five keys make four segments of 0.15 s. The first and last values are equal, so wrapping from
  // 0.6 to 0 causes no jump in value.
  return AnimationCurve{Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.15f, 25.0f), Keyframe(0.3f, 0.0f),
                        Keyframe(0.45f, -25.0f), Keyframe(0.6f, 0.0f, 0.0f, 0.0f)};
}

// Times are computed as i * step rather than summed, so rounding does not build up, and fmod
// brings them below length. With step 0.37 and length 0.6 they run 0, 0.37, 0.14, 0.51. The length
// must not be zero, since fmod would then give NaN.
std::vector<float> LoopedTimes(float step, int count, float length) {
  std::vector<float> times;
  for (int i = 0; i < count; ++i) times.push_back(std::fmod(static_cast<float>(i) * step, length));
  return times;
}

// As an outgoing slope, infinity makes a key hold its value until the next key instead of blending
// towards it.
const float kStepped = std::numeric_limits<float>::infinity();

// On the five-key beat, a step of 1/60 s stays in one segment for several calls, while 0.37 s
// skips over whole segments. Hint 4 is the index of the last key, where no segment begins. The
// step from 0.3 to 0.29999 forces a move back by one segment across a key.
INSTANTIATE_TEST_SUITE_P(
    Playback, CurveSegmentTest,
    ::testing::Values(
        SegmentCase{"frame steps round a loop", Beat(), LoopedTimes(1.0f / 60.0f, 200, 0.6f)},
        SegmentCase{"steps longer than a segment", Beat(), LoopedTimes(0.37f, 40, 0.6f)},
        SegmentCase{"a faster speed", Beat(), LoopedTimes(0.05f, 60, 0.6f)},
        SegmentCase{"jumps back", Beat(), {0.5f, 0.55f, 0.1f, 0.2f, 0.01f, 0.59f, 0.0f, 0.3f, 0.29999f}},
        SegmentCase{"exactly on the keys", Beat(), {0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.45f, 0.15f}},
        SegmentCase{"outside the keys", Beat(), {-1.0f, 0.2f, 7.0f, 0.4f, -0.0f, 0.61f, 0.59f}},
        SegmentCase{"NaN between times", Beat(), {0.2f, std::nanf(""), 0.25f, std::nanf(""), 0.5f}},
        SegmentCase{"a hint past the keys", Beat(), {0.2f, 0.5f}, 4000000000u},
        SegmentCase{"a hint on the last key", Beat(), {0.5f, 0.1f}, 4},
        SegmentCase{"two keys", AnimationCurve::Linear(0, 0, 1, 10), {0.1f, 0.9f, 0.2f, 1.5f, 0.3f}, 7},
        SegmentCase{"one key", AnimationCurve{Keyframe(1.0f, 4.0f)}, {0.0f, 1.0f, 2.0f}, 3},
        SegmentCase{"no keys", AnimationCurve(), {0.0f, 0.5f, -3.0f}, 9},
        SegmentCase{"stepped keys", AnimationCurve{Keyframe(0, 1, 0, kStepped), Keyframe(0.5f, 3, 0, kStepped),
                                                   Keyframe(1, 7)},
                    {0.1f, 0.6f, 0.2f, 0.99f, 0.5f, 0.4999f}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's test name, so
      // "two keys" becomes "two_keys". The resulting names must also stay distinct within the
      // suite.
      std::string name = info.param.name;
      for (char& ch : name) {
        // The cast is needed because isalnum is undefined for negative values other than EOF, and
        // plain char may be signed.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(AnimationCurveTest, NaNTimeReadsTheFirstKey) {
  // The end values 2 and 3 differ from each other and from zero, so the result shows which key was
  // read.
  const auto curve = AnimationCurve::Linear(0, 2, 1, 3);
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 2.0f);
}

}  // namespace

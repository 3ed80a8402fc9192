/*
 * Checks the static Random generator in three ways: the bounds of its integer and float ranges,
 * repeatable sequences from a seed, and scripted values that tests can queue ahead of real draws.
 * Generator state and script queues belong to Random rather than to an instance, so the fixture
 * resets them around each test. The sequence tests compare draws for exact equality, which makes
 * the number and order of draws part of what is checked.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Resetting on both sides keeps a seed or leftover script from an earlier test out of this one,
// and stops this one leaking into whatever runs next in the process.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::ResetForTests(); }
  void TearDown() override { Random::ResetForTests(); }
};

struct EmptyRangeCase {
  int min, max;
};
// A range whose max is at or below min holds no value, so min comes back. Unlike the float
// overload, reversed integer bounds are not swapped: (5, 3) gives 5, never 3 or 4.
class RandomEmptyRangeTest : public RandomTest, public ::testing::WithParamInterface<EmptyRangeCase> {};
TEST_P(RandomEmptyRangeTest, ReturnsMin) {
  const auto& c = GetParam();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(c.min, c.max), c.min);
}
INSTANTIATE_TEST_SUITE_P(Ranges, RandomEmptyRangeTest,
                         ::testing::Values(EmptyRangeCase{5, 5}, EmptyRangeCase{5, 3},
                                           EmptyRangeCase{0, INT_MIN}, EmptyRangeCase{-2, -7}));

TEST_F(RandomTest, IntRangeExcludesMax) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(-3, 3);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  // The six values are -3 to 2. With 2000 draws, the chance that a uniform generator misses one of
  // them is negligible.
  EXPECT_EQ(seen.size(), 6u);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(7, 8), 7);
}

// The width here is 2^32 - 1, which does not fit in a signed int, so computing max - min in int
// would overflow.
TEST_F(RandomTest, IntRangeSpanningAllInts) {
  for (int i = 0; i < 100; ++i) {
    const int value = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
  }
}

TEST_F(RandomTest, FloatRangeStaysWithinEitherOrder) {
  for (int i = 0; i < 2000; ++i) {
    const float forward = Random::Range(-2.0f, 5.0f);
    ASSERT_GE(forward, -2.0f);
    ASSERT_LE(forward, 5.0f);
    const float reversed = Random::Range(5.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 5.0f);
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

// Integer, float and sphere draws are interleaved so that the whole mix must replay from one seed,
// not just one kind of draw.
TEST_F(RandomTest, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) {
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::Value());
      values.push_back(Random::InsideUnitSphere().x);
    }
    return values;
  };
  Random::InitState(42);
  const auto first = draw();
  Random::InitState(42);
  EXPECT_EQ(draw(), first);
  Random::InitState(43);
  EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, SequenceIsFixedAcrossMachines) {
  // Reference values of xoshiro128** seeded through SplitMix64, computed independently.
  Random::InitState(12345);
  // Changing how a raw draw is mapped to a range, or how many raw draws it uses, breaks this list
  // even if the generator itself is untouched.
  const int expected[] = {538, 581, 478, 941, 295, 117};
  for (int value : expected) EXPECT_EQ(Random::Range(0, 1000), value);
}

TEST_F(RandomTest, ScriptedIntsComeFirstThenTheGenerator) {
  const int unscripted = Random::Range(0, 100);
  // The reset rewinds to the same starting state, so the first real draw after the script must
  // equal the value saved above.
  Random::ResetForTests();
  Random::ScriptInts({7, 300, -1});
  EXPECT_EQ(Random::Range(0, 10), 7);
  EXPECT_EQ(Random::Range(0, 10), 300);  // returned as given, even outside the range
  EXPECT_EQ(Random::Range(5, 5), -1);    // an empty range still takes its scripted value
  // Scripted draws leave the generator where it was.
  EXPECT_EQ(Random::Range(0, 100), unscripted);
}

TEST_F(RandomTest, ScriptedFloatsFeedRangeAndValue) {
  const float unscripted = Random::Value();
  Random::ResetForTests();
  Random::ScriptFloats({0.25f, 9.0f});
  // A second call appends to the queue: 0.25, 9 and 0.75 come out in that order.
  Random::ScriptFloats({0.75f});
  EXPECT_EQ(Random::Value(), 0.25f);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), 9.0f);
  EXPECT_EQ(Random::Value(), 0.75f);
  EXPECT_EQ(Random::Value(), unscripted);
}

TEST_F(RandomTest, ScriptsAreSeparateAndResetClearsThem) {
  Random::ScriptInts({4});
  Random::ScriptFloats({0.5f});
  EXPECT_EQ(Random::Value(), 0.5f);
  EXPECT_EQ(Random::Range(0, 10), 4);
  Random::ScriptInts({99});
  Random::ScriptFloats({99.0f});
  Random::ResetForTests();
  EXPECT_NE(Random::Range(0, 10), 99);
  EXPECT_NE(Random::Value(), 99.0f);
}

TEST_F(RandomTest, ShapesStayOnOrInsideTheUnitShape) {
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f + 1e-5f);
    ASSERT_LE(Random::InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
    ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    const Quaternion q = Random::RotationUniform();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

// If OnUnitSphere drew through the scripted path, it would use up the 0.5 and Value would return a
// generated number.
TEST_F(RandomTest, ShapesIgnoreScriptedFloats) {
  Random::ScriptFloats({0.5f});
  Random::OnUnitSphere();
  EXPECT_EQ(Random::Value(), 0.5f);
}

}  // namespace
}  // namespace engine

/*
 * Checks float colours: conversion to and from hue, saturation and value, blending, packed
 * integers, grey level and arithmetic. Hue is a fraction of a full turn, so green is 1/3 and not
 * 120. Results that carry rounding go through NearColor, and channels are free to exceed 1 unless
 * a call clamps them.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

::testing::AssertionResult NearColor(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
  // Each channel must pass by itself, alpha included. A NaN channel fails the comparison and is
  // reported as a failure.
  if (Mathf::Abs(actual.r - expected.r) <= tolerance && Mathf::Abs(actual.g - expected.g) <= tolerance &&
      Mathf::Abs(actual.b - expected.b) <= tolerance && Mathf::Abs(actual.a - expected.a) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                       << actual.a << ") vs (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ", " << expected.a << ")";
}

// Greys have no hue, so their rows list h and s as 0 and the way back must rebuild the colour from
// v alone.
struct HsvCase {
  Color rgb;
  float h, s, v;
};
class ColorHsvTest : public ::testing::TestWithParam<HsvCase> {};
TEST_P(ColorHsvTest, ConvertsBothWays) {
  const auto& c = GetParam();
  // The start value -1 matches no row, so an output left unwritten fails.
  float h = -1, s = -1, v = -1;
  Color::RGBToHSV(c.rgb, h, s, v);
  EXPECT_NEAR(h, c.h, 1e-5f);
  EXPECT_NEAR(s, c.s, 1e-5f);
  EXPECT_NEAR(v, c.v, 1e-5f);
  EXPECT_TRUE(NearColor(Color::HSVToRGB(c.h, c.s, c.v), c.rgb));
}
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorHsvTest,
    ::testing::Values(HsvCase{Color::Red(), 0, 1, 1}, HsvCase{Color::Green(), 1.0f / 3, 1, 1},
                      HsvCase{Color::Blue(), 2.0f / 3, 1, 1}, HsvCase{Color::Black(), 0, 0, 0},
                      HsvCase{Color::White(), 0, 0, 1}, HsvCase{Color::Gray(), 0, 0, 0.5f},
                      HsvCase{Color::Magenta(), 5.0f / 6, 1, 1},
                      HsvCase{{0.5f, 0.25f, 0.25f, 1}, 0, 0.5f, 0.5f},
                      HsvCase{{0.2f, 0.4f, 0.3f, 1}, 5.0f / 12, 0.5f, 0.4f}));

TEST(ColorTest, HueWrapsAndHdrCanBeClamped) {
  EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1, 1), Color::Red()));
  // A hue of -1/3 wraps to 2/3, which is blue.
  EXPECT_TRUE(NearColor(Color::HSVToRGB(-1.0f / 3, 1, 1), Color::Blue()));
  // A value of 2 is kept by default, and passing false as the last argument caps it at 1.
  EXPECT_TRUE(NearColor(Color::HSVToRGB(0, 0, 2), {2, 2, 2, 1}));
  EXPECT_TRUE(NearColor(Color::HSVToRGB(0, 0, 2, false), Color::White()));
}

TEST(ColorTest, LerpClampsItsFactor) {
  EXPECT_TRUE(NearColor(Color::Lerp(Color::Black(), Color::White(), 0.5f), {0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(NearColor(Color::Lerp(Color::Black(), Color::White(), 2), Color::White()));
  EXPECT_TRUE(NearColor(Color::Lerp(Color::Clear(), Color::Red(), -1), Color::Clear()));
  // Starting from all zeros, a factor of 2 doubles the target to (1, 0, 0, 1), alpha included.
  EXPECT_TRUE(NearColor(Color::LerpUnclamped(Color::Clear(), {0.5f, 0, 0, 0.5f}, 2), Color::Red()));
}

TEST(ColorTest, FromRgbReadsRedGreenBlueFromHighToLowAndIgnoresHigherBits) {
  // The bytes FF, 80 and 00 are 255, 128 and 0, each divided by 255. Alpha comes from the second
  // argument, not from the bits.
  const Color c = Color::FromRgb(0xFF8000, 0.5f);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  EXPECT_EQ(Color::FromRgb(0xAB0000FF), Color::FromRgb(0x0000FF)) << "a fourth byte is not read as a channel";
}

TEST(ColorTest, GrayscaleWeighsGreenMost) {
  // White yields the sum of the three channel weights, which must be 1, and a pure primary yields
  // its own weight.
  EXPECT_NEAR(Color::White().Grayscale(), 1.0f, 1e-5f);
  EXPECT_NEAR(Color::Green().Grayscale(), 0.587f, 1e-5f);
  EXPECT_GT(Color::Green().Grayscale(), Color::Red().Grayscale());
  EXPECT_GT(Color::Red().Grayscale(), Color::Blue().Grayscale());
}

TEST(ColorTest, OperatorsWorkPerChannel) {
  const Color tint = Color{1, 0.5f, 0.25f, 1} * Color{0.5f, 0.5f, 1, 0.5f};
  EXPECT_TRUE(NearColor(tint, {0.5f, 0.25f, 0.25f, 0.5f}));
  // Sums are not clamped and alpha takes part, so two opaque colours give alpha 2.
  EXPECT_TRUE(NearColor(Color::Red() + Color::Blue(), {1, 0, 1, 2}));
  EXPECT_TRUE(NearColor(2.0f * Color::Gray(), {1, 1, 1, 2}));
  EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) == Color::Gray());
}

}  // namespace
}  // namespace engine

/*
 * Checks the conversion between float and byte colours and the blending of byte colours. The table
 * sends one value through red and alpha while green and blue hold 0 and 1, so a mixed-up channel
 * shows. Conversion rounds to nearest, whereas the blend cuts off the fraction.
 */
#include "engine/math/Color32.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct ChannelCase {
  float channel;
  int byte;
};
class Color32ConversionTest : public ::testing::TestWithParam<ChannelCase> {};
TEST_P(Color32ConversionTest, ClampsScalesAndRoundsHalfToEven) {
  const auto& c = GetParam();
  const Color32 converted(Color{c.channel, 0, 1, c.channel});
  EXPECT_EQ(converted.r, c.byte) << c.channel;
  EXPECT_EQ(converted.a, c.byte) << c.channel;
  EXPECT_EQ(converted.g, 0);
  EXPECT_EQ(converted.b, 255);
}
// Just either side of half a step, 0.0019 * 255 is about 0.48 and gives 0, while 0.0021 * 255 is
// about 0.54 and gives 1. NaN must come out as 0.
INSTANTIATE_TEST_SUITE_P(
    Channels, Color32ConversionTest,
    ::testing::Values(ChannelCase{0, 0}, ChannelCase{1, 255}, ChannelCase{-0.5f, 0}, ChannelCase{2, 255},
                      ChannelCase{0.5f, 128},  // 127.5 goes to the even 128
                      ChannelCase{0.2f, 51}, ChannelCase{0.1f, 26}, ChannelCase{1.0f / 255, 1},
                      ChannelCase{0.0019f, 0}, ChannelCase{0.0021f, 1},
                      ChannelCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(Color32Test, EveryByteSurvivesTheRoundTrip) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    const Color32 original{byte, byte, byte, byte};
    ASSERT_EQ(Color32(original.ToColor()), original) << value;
  }
  EXPECT_FLOAT_EQ(Color32(51, 0, 255, 255).ToColor().r, 0.2f);
}

TEST(Color32Test, LerpClampsAndTruncates) {
  const Color32 black{0, 0, 0, 255};
  const Color32 white{255, 255, 255, 255};
  EXPECT_EQ(Color32::Lerp(black, white, 0.5f), (Color32{127, 127, 127, 255}));
  EXPECT_EQ(Color32::Lerp(black, white, 2), white);
  EXPECT_EQ(Color32::Lerp(black, white, -1), black);
  // Going down, 255 - 127.5 = 127.5 is cut to 127. Cutting the step itself to -127 would give 128.
  EXPECT_EQ(Color32::Lerp(white, black, 0.5f), (Color32{127, 127, 127, 255}));
}

}  // namespace
}  // namespace engine

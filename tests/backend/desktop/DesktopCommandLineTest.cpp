/*
 * Feeds argument lists to CommandLine::Parse and checks the options for the window size,
 * screenshot and running time, or the error text when parsing is refused. No window or device is
 * needed, so these tests are not tied to the desktop build flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace {

TEST(DesktopCommandLineTest, TheWindowIsPortraitByDefaultAndSizedByWidthxHeight) {
  const auto defaults = CommandLine::Parse({});
  ASSERT_TRUE(defaults.ok);
  EXPECT_EQ(defaults.options.width, 540);
  EXPECT_EQ(defaults.options.height, 960);
  EXPECT_TRUE(defaults.options.screenshot.empty());
  EXPECT_FALSE(defaults.options.secondsGiven);

  // Values are accepted both as a separate argument and after an equals sign.
  const auto sized = CommandLine::Parse({"--size", "720x1280", "--screenshot=shot.png", "--seconds", "3"});
  ASSERT_TRUE(sized.ok) << sized.error;
  EXPECT_EQ(sized.options.width, 720);
  EXPECT_EQ(sized.options.height, 1280);
  EXPECT_EQ(sized.options.screenshot, "shot.png");
  EXPECT_TRUE(sized.options.secondsGiven);
}

TEST(DesktopCommandLineTest, BadSizesAndScreenshotsAreRefused) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* error;
  };
  // Sizes fail on either side of the range 1 to 8192: 0 is too small, 9000 too large. An empty
  // screenshot path and a missing one have different messages.
  const Case cases[] = {
      {{"--size", "540"}, "--size needs WIDTHxHEIGHT in pixels (1 to 8192 each), got '540'"},
      {{"--size", "0x960"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "540x9000"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "540x-1"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "axb"}, "--size needs WIDTHxHEIGHT"},
      {{"--screenshot", ""}, "--screenshot needs a file path"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot draws with the desktop renderer"},
  };
  for (const Case& c : cases) {
    const auto result = CommandLine::Parse(c.arguments);
    EXPECT_FALSE(result.ok);
    // The expected text may be just a part of the message, so most cases give only its start.
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
  EXPECT_NE(CommandLine::Usage().find("--screenshot FILE"), std::string::npos);
}

}  // namespace

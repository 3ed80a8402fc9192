/*
 * Feeds script text to the parser and checks the commands, or the error, that come out, then
 * checks how a command's time maps to a frame number. Parsing is all or nothing: a bad line yields
 * an error text and no commands.
 */
#include "backend/headless/InputScript.h"

#include <gtest/gtest.h>

namespace {

using backend::headless::InputScript;

struct BadLine {
  const char* text;
  const char* error;
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, AMalformedLineIsNamed) {
  const auto result = InputScript::Parse(GetParam().text);
  // This also holds for the case whose first line is valid and whose second is not: the command
  // already read is not handed out.
  EXPECT_TRUE(result.commands.empty());
  EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(BadLine{"soon down 1 2", "line 1: \"soon\" is not a time in seconds of 0 or more"},
                      BadLine{"1.0 up\n-2 up", "line 2: \"-2\" is not a time in seconds of 0 or more"},
                      BadLine{"1.0", "line 1: a time needs a command after it"},
                      BadLine{"1.0 down 5", "line 1: down needs two numbers, x and y in window pixels"},
                      BadLine{"1.0 jump", "line 1: \"jump\" is not down, move, up, back, key or print"},
                      BadLine{"1.0 key Kettle", "line 1: \"Kettle\" is not a key name"},
                      BadLine{"1.0 key W sideways", "line 1: \"sideways\" is not down or up"},
                      BadLine{"1.0 up now", "line 1: unexpected \"now\" at the end"}));

TEST(InputScriptTest, ReadsEveryCommandWithItsTime) {
  // Commands keep the order of the text and are not sorted by time: the print at 5.0 stays behind
  // the key release at 6.0. A trailing comment after a command is ignored.
  const auto result = InputScript::Parse(
      "# a comment\n\n1.50 down 360 640\n1.60 move 420 600\n2.00 up\n3.0 back\n4.0 key Escape\n"
      "4.5 key W down   # held\n6.0 key W up\n5.0 print\n");
  ASSERT_TRUE(result.error.empty()) << result.error;
  ASSERT_EQ(result.commands.size(), 8u);
  EXPECT_EQ(result.commands[0].kind, InputScript::Kind::Down);
  EXPECT_DOUBLE_EQ(result.commands[0].time, 1.5);
  EXPECT_EQ(result.commands[0].position.y, 640.0f);
  EXPECT_EQ(result.commands[0].line, 3);
  EXPECT_EQ(result.commands[3].kind, InputScript::Kind::Back);
  EXPECT_EQ(result.commands[4].kind, InputScript::Kind::KeyTap);
  EXPECT_EQ(result.commands[4].key, engine::KeyCode::Escape);
  EXPECT_EQ(result.commands[5].kind, InputScript::Kind::KeyDown);
  EXPECT_EQ(result.commands[5].key, engine::KeyCode::W);
  EXPECT_EQ(result.commands[6].kind, InputScript::Kind::KeyUp);
  EXPECT_EQ(result.commands[7].kind, InputScript::Kind::Print);
}

// A script plays the same at any speed of the machine: its times are frames.
TEST(InputScriptTest, TimesFallOnTheFirstFrameAtOrAfterThem) {
  EXPECT_EQ(InputScript::FrameOf(0.0, 1.0 / 60.0), 0);
  EXPECT_EQ(InputScript::FrameOf(1.5, 1.0 / 60.0), 90);
  // 1.51 s is 90.6 frames of 1/60 s and rounds up to 91. The exact 1.5 s above must stay at 90, so
  // a tiny floating-point excess may not push it up a frame.
  EXPECT_EQ(InputScript::FrameOf(1.51, 1.0 / 60.0), 91);
  EXPECT_EQ(InputScript::FrameOf(1.5, 1.0 / 30.0), 45);
}

}  // namespace

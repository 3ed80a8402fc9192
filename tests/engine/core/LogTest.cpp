/*
 * Checks which log lines reach standard error, with what prefix, and that a capture object
 * receives lines together with their level. The debug and quiet switches are static state, so the
 * terminal fixture resets the log before and after each case.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

struct TerminalCase {
  LogLevel level;
  bool showDebug;
  bool quiet;
  const char* expected;
};

class LogTerminalTest : public ::testing::TestWithParam<TerminalCase> {
 protected:
  void SetUp() override { Log::ResetForTests(); }
  void TearDown() override { Log::ResetForTests(); }
};

TEST_P(LogTerminalTest, ShowsWhatTheLevelAndSwitchesAllow) {
  const TerminalCase& c = GetParam();
  Log::SetShowDebug(c.showDebug);
  Log::SetQuiet(c.quiet);
  ::testing::internal::CaptureStderr();
  Log::Write(c.level, "line");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
}

// Debug lines need their switch, and quiet wins over everything shown here, including that switch
// and errors. Info lines carry no prefix.
INSTANTIATE_TEST_SUITE_P(
    Levels, LogTerminalTest,
    ::testing::Values(TerminalCase{LogLevel::Debug, false, false, ""},
                      TerminalCase{LogLevel::Debug, true, false, "debug: line\n"},
                      TerminalCase{LogLevel::Debug, true, true, ""},
                      TerminalCase{LogLevel::Info, false, false, "line\n"},
                      TerminalCase{LogLevel::Warning, false, false, "warning: line\n"},
                      TerminalCase{LogLevel::Error, false, false, "error: line\n"},
                      TerminalCase{LogLevel::Error, false, true, ""}));

TEST(LogCaptureTest, GetsDebugLinesWithTheirLevel) {
  Log::ResetForTests();
  // Debug output has not been switched on, yet the capture must receive the debug line: it does
  // not depend on the terminal switch.
  engine::LogCapture capture;
  Log::Debug("followed");
  Log::Info("told");
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Debug);
  EXPECT_EQ(capture.Lines()[0].text, "followed");
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Info);
}

}  // namespace

/*
 * Checks the arithmetic of frame pacing with times in seconds that the tests supply themselves.
 * FrameInterval turns a target rate, vsync and the screen's refresh rate into a frame length.
 * BeginFrame, WaitAfterFrame and Reset work on one pacer that carries its schedule from call to
 * call, so the order of the calls matters.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include "backend/desktop/FramePacer.h"

namespace {

using backend::desktop::FramePacer;

struct IntervalCase {
  int target;
  bool vsync;
  int refresh;
  // Expected seconds per frame; 0 means that the pacer adds no wait.
  double interval;
};

class DesktopFramePacerIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(DesktopFramePacerIntervalTest, WaitsOnlyWhenVsyncDoesNotHoldTheTarget) {
  const IntervalCase& c = GetParam();
  EXPECT_DOUBLE_EQ(FramePacer::FrameInterval(c.target, c.vsync, c.refresh), c.interval);
}

// Vsync is enough when the target is at least the refresh rate: 120 on a 60 Hz screen gives 0, but
// 60 on a 144 Hz screen needs 1/60 s.
INSTANTIATE_TEST_SUITE_P(Targets, DesktopFramePacerIntervalTest,
                         ::testing::Values(IntervalCase{-1, false, 60, 0.0},   // no target: as fast as it goes
                                           IntervalCase{0, true, 60, 0.0},
                                           IntervalCase{60, true, 60, 0.0},    // vsync holds it already
                                           IntervalCase{60, true, 144, 1.0 / 60.0},
                                           IntervalCase{30, true, 60, 1.0 / 30.0},
                                           IntervalCase{60, false, 60, 1.0 / 60.0},
                                           IntervalCase{120, true, 60, 0.0}));

TEST(DesktopFramePacerTest, DeltasAreTheTimeBetweenFrameStartsAndStartOverAfterAReset) {
  FramePacer pacer;
  EXPECT_DOUBLE_EQ(pacer.BeginFrame(10.0), 0.0);
  EXPECT_DOUBLE_EQ(pacer.BeginFrame(10.016), 0.016);
  EXPECT_DOUBLE_EQ(pacer.BeginFrame(10.05), 10.05 - 10.016);
  pacer.Reset();
  // The paused minutes are not one long frame.
  EXPECT_DOUBLE_EQ(pacer.BeginFrame(400.0), 0.0);
  EXPECT_DOUBLE_EQ(pacer.BeginFrame(400.02), 400.02 - 400.0);
}

TEST(DesktopFramePacerTest, WaitsTheRestOfTheFrameAndALateFrameMovesTheSchedule) {
  FramePacer pacer;
  const double frame = 0.02;
  pacer.BeginFrame(1.0);
  EXPECT_NEAR(pacer.WaitAfterFrame(1.005, frame), 0.015, 1e-9);
  pacer.BeginFrame(1.02);
  // This frame overran: no wait, and the next is due a whole frame later.
  EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(1.07, frame), 0.0);
  pacer.BeginFrame(1.07);
  // Due at 1.07 + 0.02 = 1.09, so 0.01 is left; counted on from the old schedule it would be due
  // at 1.06 and there would be no wait.
  EXPECT_NEAR(pacer.WaitAfterFrame(1.08, frame), 0.01, 1e-9);
  EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(2.0, 0.0), 0.0);
}

}  // namespace

#endif

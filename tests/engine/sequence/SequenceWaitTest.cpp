/*
 * Checks in which frame or fixed phase each kind of wait ends, by stepping a scheduler with chosen
 * time deltas. The table-driven test begins one wait in frame 0 and counts steps until a flag is
 * set; the others follow loops, conditions, NaN and fixed steps in detail. A common rule runs
 * through the frame waits: they do not end in the frame in which they begin, even when nothing is
 * left to wait for. Fixed waits answer only to ResumeFixed, which may run several times in a frame
 * or not at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceFrames.h"
#include "engine/sequence/SequenceProbe.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/WaitForFixedUpdate.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitForSecondsRealtime.h"
#include "engine/sequence/WaitUntil.h"
#include "engine/sequence/WaitWhile.h"

namespace engine {
namespace {

using test::SequenceFrames;
using test::SequenceProbe;
using Events = std::vector<std::string>;

const int kOwner = 0;
// Frames are counted from 1 in the test loop, so -1 cannot be mistaken for a real result.
constexpr int kNever = -1;
// Well beyond the longest finite case, which ends in frame 8, so a wait still pending after this
// many frames counts as endless.
constexpr int kFramesTried = 40;

enum class WaitKind { NextFrame, Seconds, Realtime, Until, While };

struct WaitCase {
  const char* name;
  WaitKind kind;
  double seconds;           // Seconds and Realtime
  std::uint64_t holdsFrom;  // Until: the condition holds from this frame; While: it stops holding
  // Unequal deltas tell the two clocks apart: Seconds follows the scaled one and Realtime the
  // unscaled one. A scaled delta of 0 stands for a paused game.
  double scaledDelta;
  double unscaledDelta;
  int expectedFrame;  // the frame whose resumption phase ends the wait, or kNever
};

// Takes the case by value, so the copy lives in the coroutine and the conditions below can refer
// to it while suspended. The scheduler and the flag are only pointed to and must outlive the wait.
Sequence WaitOnce(WaitCase c, const SequenceScheduler* scheduler, bool* done) {
  switch (c.kind) {
    case WaitKind::NextFrame:
      co_await NextFrame();
      break;
    case WaitKind::Seconds:
      co_await WaitForSeconds(c.seconds);
      break;
    case WaitKind::Realtime:
      co_await WaitForSecondsRealtime(c.seconds);
      break;
    case WaitKind::Until:
      // With holdsFrom 3 this is false in frames 1 and 2 and true in frame 3. The While case tests
      // the opposite, so both end in the same frame.
      co_await WaitUntil([&] { return scheduler->Clock().frame >= c.holdsFrom; });
      break;
    case WaitKind::While:
      co_await WaitWhile([&] { return scheduler->Clock().frame < c.holdsFrom; });
      break;
  }
  *done = true;
}

class SequenceWaitTest : public ::testing::TestWithParam<WaitCase> {};

// The sequence begins its wait in frame 0's update, before that frame's
// resumption phase, as one started by a component would.
TEST_P(SequenceWaitTest, EndsInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler, c.scaledDelta, c.unscaledDelta);
  bool done = false;
  scheduler.Start(&kOwner, WaitOnce(c, &scheduler, &done));
  ASSERT_FALSE(done);
  // Runs frame 0's own resumption phase. Even a zero wait or a condition that already holds must
  // survive it.
  frames.Resume();
  EXPECT_FALSE(done) << "ended in the frame it began";

  int endedIn = kNever;
  for (int frame = 1; frame <= kFramesTried && endedIn == kNever; ++frame) {
    frames.Step();
    if (done) endedIn = frame;
  }
  EXPECT_EQ(endedIn, c.expectedFrame);
  // A wait that ended has let its sequence finish and leave the scheduler; an endless one is still
  // counted as running.
  EXPECT_EQ(scheduler.CountRunning(), c.expectedFrame == kNever ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SequenceWaits, SequenceWaitTest,
    ::testing::Values(
        WaitCase{"NextFrame", WaitKind::NextFrame, 0, 0, 0.25, 0.25, 1},
        WaitCase{"NextFrameWhilePaused", WaitKind::NextFrame, 0, 0, 0.0, 0.25, 1},
        WaitCase{"SecondsExact", WaitKind::Seconds, 1.0, 0, 0.25, 0.25, 4},
        WaitCase{"SecondsBetweenFrames", WaitKind::Seconds, 0.3, 0, 0.25, 0.25, 2},
        WaitCase{"SecondsZero", WaitKind::Seconds, 0.0, 0, 0.25, 0.25, 1},
        WaitCase{"SecondsNegative", WaitKind::Seconds, -1.0, 0, 0.25, 0.25, 1},
        WaitCase{"SecondsSlowMotion", WaitKind::Seconds, 1.0, 0, 0.125, 0.25, 8},
        WaitCase{"SecondsWhilePaused", WaitKind::Seconds, 0.5, 0, 0.0, 0.25, kNever},
        WaitCase{"SecondsZeroWhilePaused", WaitKind::Seconds, 0.0, 0, 0.0, 0.25, 1},
        WaitCase{"SecondsForever", WaitKind::Seconds, std::numeric_limits<double>::infinity(), 0, 0.25, 0.25,
                 kNever},
        WaitCase{"RealtimeExact", WaitKind::Realtime, 1.0, 0, 0.25, 0.25, 4},
        WaitCase{"RealtimeWhilePaused", WaitKind::Realtime, 1.0, 0, 0.0, 0.25, 4},
        WaitCase{"RealtimeIgnoresSlowMotion", WaitKind::Realtime, 1.0, 0, 0.125, 0.25, 4},
        WaitCase{"RealtimeZero", WaitKind::Realtime, 0.0, 0, 0.0, 0.25, 1},
        WaitCase{"RealtimeNegative", WaitKind::Realtime, -2.0, 0, 0.0, 0.25, 1},
        WaitCase{"UntilLater", WaitKind::Until, 0, 3, 0.25, 0.25, 3},
        WaitCase{"UntilAlreadyTrue", WaitKind::Until, 0, 0, 0.25, 0.25, 1},
        WaitCase{"UntilWhilePaused", WaitKind::Until, 0, 2, 0.0, 0.0, 2},
        WaitCase{"WhileLater", WaitKind::While, 0, 3, 0.25, 0.25, 3},
        WaitCase{"WhileAlreadyFalse", WaitKind::While, 0, 0, 0.25, 0.25, 1}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// Records the frame number at each resumption, so a skipped frame would show as a gap and a double
// resumption as a repeat.
Sequence Counting(std::vector<std::uint64_t>* resumedIn, const SequenceScheduler* scheduler) {
  for (;;) {
    co_await NextFrame();
    resumedIn->push_back(scheduler->Clock().frame);
  }
}

TEST(SequenceFrameWaitTest, AWaitBegunInTheResumptionPhaseEndsInTheNextFrame) {
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  std::vector<std::uint64_t> resumedIn;
  scheduler.Start(&kOwner, Counting(&resumedIn, &scheduler));
  // After the first wait, each new one begins inside a resumption phase. One begun in frame 1's
  // phase ends in frame 2's, which gives 1, 2, 3, 4.
  for (int i = 0; i < 4; ++i) frames.Step();
  frames.Resume();  // a second phase in one frame resumes nothing
  EXPECT_EQ(resumedIn, (std::vector<std::uint64_t>{1, 2, 3, 4}));
}

TEST(SequenceFrameWaitTest, TheConditionIsTestedOncePerPhaseFromTheNextFrameOn) {
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  int tests = 0;
  bool done = false;
  auto body = [&]() -> Sequence {
    co_await WaitUntil([&] {
      ++tests;
      // The condition counts its own calls and holds on the third only. An extra test in a phase
      // would end the wait too early, and a test in frame 0 would show in the check for 0 below.
      return tests == 3;
    });
    done = true;
  };
  scheduler.Start(&kOwner, body());
  frames.Resume();
  EXPECT_EQ(tests, 0);
  frames.Step();
  frames.Step();
  EXPECT_EQ(tests, 2);
  EXPECT_FALSE(done);
  frames.Step();
  EXPECT_TRUE(done);
  // The sequence has finished, so its condition must not be called again.
  frames.Step();
  EXPECT_EQ(tests, 3);
}

TEST(SequenceFrameWaitTest, AWaitOfNaNSecondsLogsAndEndsInTheNextFrame) {
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  // Must exist before Start, because the wait begins, and logs, while Start runs the body.
  LogCapture log;
  bool done = false;
  // Only the kind and the seconds matter here: WaitOnce does not read the deltas or the expected
  // frame, and frames was built with its defaults. NaN compares false with every number, so it
  // needs handling of its own to end at all.
  WaitCase c{"NaN", WaitKind::Seconds, std::nan(""), 0, 0.25, 0.25, 1};
  scheduler.Start(&kOwner, WaitOnce(c, &scheduler, &done));
  EXPECT_TRUE(log.Contains("Sequence wait of NaN seconds; waiting 0 seconds instead"));
  frames.Resume();
  EXPECT_FALSE(done);
  frames.Step();
  EXPECT_TRUE(done);
}

Sequence FixedSteps(SequenceProbe* probe, int steps) {
  for (int i = 1; i <= steps; ++i) {
    co_await WaitForFixedUpdate();
    probe->Mark("fixed " + std::to_string(i));
  }
}

TEST(SequenceFixedWaitTest, ResumesInTheNextFixedPhaseOnly) {
  SequenceProbe probe;
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  scheduler.Start(&kOwner, FixedSteps(&probe, 3));

  frames.Resume();
  // Two frame phases have now passed, those of frames 0 and 1, without a fixed one.
  frames.Step();
  EXPECT_TRUE(probe.Events().empty()) << "frame phases leave fixed waits alone";

  frames.Begin();
  scheduler.ResumeFixed();
  EXPECT_EQ(probe.Events(), Events{"fixed 1"}) << "the wait begun in that phase waits for the next one";
  scheduler.ResumeFixed();  // a second fixed step in the same frame
  EXPECT_EQ(probe.Events(), (Events{"fixed 1", "fixed 2"}));
  frames.Resume();
  // No new frame has begun since the last fixed phase; the wait still ends, as it depends on fixed
  // phases alone. This was the third of three steps, so the sequence finishes.
  scheduler.ResumeFixed();
  EXPECT_EQ(probe.Events(), (Events{"fixed 1", "fixed 2", "fixed 3"}));
  EXPECT_EQ(scheduler.CountRunning(), 0u);
}

TEST(SequenceFixedWaitTest, AFrameWaitBegunInAFixedPhaseEndsInALaterFrame) {
  SequenceProbe probe;
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  auto body = [&]() -> Sequence {
    co_await WaitForFixedUpdate();
    probe.Mark("fixed");
    co_await NextFrame();
    probe.Mark("frame");
  };
  scheduler.Start(&kOwner, body());
  frames.Begin();
  scheduler.ResumeFixed();
  // The frame wait began in this same frame, during its fixed phase, so this phase must leave it
  // pending. The step after it ends the wait.
  frames.Resume();
  EXPECT_EQ(probe.Events(), Events{"fixed"});
  frames.Step();
  EXPECT_EQ(probe.Events(), (Events{"fixed", "frame"}));
}

}  // namespace
}  // namespace engine

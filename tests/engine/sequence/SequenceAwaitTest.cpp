/*
 * Pins down when a coroutine that awaits another one goes on. The tests start sequences on one
 * scheduler, which runs the first step inside Start, then advance frames by hand and compare the
 * probe's marks with the expected order. Awaiting a handle joins a sequence that runs on its own,
 * while awaiting a Sequence runs it inline as part of the caller. Coroutine lambdas keep their
 * captures in the lambda object, so the lambdas here are named locals that outlive the frames
 * stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceFrames.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/SequenceProbe.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/WaitForSeconds.h"

namespace engine {
namespace {

using test::SequenceFrames;
using test::SequenceProbe;
using Events = std::vector<std::string>;

// Its address serves as the owner key; the value plays no part.
const int kOwner = 1;

class SequenceAwaitTest : public ::testing::Test {
 protected:
  // The name is taken by value so that it lives in the coroutine frame across waits. With frames 0
  // it ends inside Start; with 2, started in frame 0, it ends in frame 2.
  Sequence Frames(std::string name, int frames) {
    SequenceProbe::Local local(probe_);
    probe_.Mark(name + " begins");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    probe_.Mark(name + " ends");
  }

  Sequence AwaitHandle(SequenceHandle other) {
    probe_.Mark("waiter begins");
    co_await other;
    probe_.Mark("waiter goes on in frame " + std::to_string(scheduler_.Clock().frame));
  }

  // Declared first and so destroyed last: a Local in a coroutine frame writes to the probe when
  // that frame is destroyed.
  SequenceProbe probe_;
  SequenceScheduler scheduler_;
  // Its constructor sets the clock on scheduler_, so scheduler_ has to be declared before it.
  SequenceFrames frames_{scheduler_};
};

TEST_F(SequenceAwaitTest, AwaitingAFinishedOrEmptyHandleGoesOnAtOnce) {
  const SequenceHandle finished = scheduler_.Start(&kOwner, Frames("other", 0));
  scheduler_.Start(&kOwner, AwaitHandle(finished));
  scheduler_.Start(&kOwner, AwaitHandle(SequenceHandle{}));
  // Frame 0 in both marks shows that no resumption phase was needed.
  EXPECT_EQ(probe_.Events(), (Events{"other begins", "other ends", "waiter begins", "waiter goes on in frame 0",
                                     "waiter begins", "waiter goes on in frame 0"}));
  EXPECT_EQ(scheduler_.CountRunning(), 0u);
}

TEST_F(SequenceAwaitTest, AWaiterGoesOnInThePhaseInWhichTheOtherEnded) {
  const SequenceHandle other = scheduler_.Start(&kOwner, Frames("other", 2));
  scheduler_.Start(&kOwner, AwaitHandle(other));
  // Frame 1 uses up the first of the other's two waits, so the waiter has nothing to go on for
  // yet.
  frames_.Step();
  EXPECT_EQ(probe_.Events().back(), "waiter begins");
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"other begins", "waiter begins", "other ends", "waiter goes on in frame 2"}));
}

TEST_F(SequenceAwaitTest, AWaiterThatBeganWaitingInThisPhaseGoesOnInTheNext) {
  // Captured by reference and filled in after the waiter has started. The waiter's first NextFrame
  // delays the read until frame 1, when the handle is set.
  SequenceHandle other;
  auto waiter = [&]() -> Sequence {
    co_await NextFrame();
    probe_.Mark("waiter begins in frame " + std::to_string(scheduler_.Clock().frame));
    co_await other;
    probe_.Mark("waiter goes on in frame " + std::to_string(scheduler_.Clock().frame));
  };
  // Started first, so in frame 1 it resumes ahead of the other and begins to wait just before the
  // other ends in the same phase. It is then held until frame 2.
  scheduler_.Start(&kOwner, waiter());
  other = scheduler_.Start(&kOwner, Frames("other", 1));
  frames_.Step();
  frames_.Step();
  EXPECT_EQ(probe_.Events(),
            (Events{"other begins", "waiter begins in frame 1", "other ends", "waiter goes on in frame 2"}));
}

TEST_F(SequenceAwaitTest, AWaiterGoesOnInTheNextPhaseWhenTheOtherIsStopped) {
  const SequenceHandle other = scheduler_.Start(&kOwner, Frames("other", 100));
  scheduler_.Start(&kOwner, AwaitHandle(other));
  frames_.Step();
  // Stop is called between phases and does not run the waiter itself, which the next line checks.
  scheduler_.Stop(other);
  EXPECT_EQ(probe_.Events().back(), "waiter begins");
  frames_.Step();
  EXPECT_EQ(probe_.Events().back(), "waiter goes on in frame 2");
}

TEST_F(SequenceAwaitTest, AwaitingTheHandleOfAStartGoesOnWhenItEnds) {
  auto parent = [&]() -> Sequence {
    co_await scheduler_.Start(&kOwner, Frames("child", 1));
    probe_.Mark("parent goes on");
  };
  const SequenceHandle handle = scheduler_.Start(&kOwner, parent());
  // The child was started from inside the parent's first step and counts as a sequence of its own,
  // so the owner has two.
  EXPECT_EQ(scheduler_.CountRunning(&kOwner), 2u);
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"child begins", "child ends", "parent goes on"}));
  EXPECT_TRUE(handle.IsFinished());
}

TEST_F(SequenceAwaitTest, ASequenceWaitingForItselfLogsAndGoesOn) {
  LogCapture log;
  SequenceHandle self;
  auto body = [&]() -> Sequence {
    // Lets Start return and fill in self first. Without this wait the body would await an empty
    // handle, which is another case.
    co_await NextFrame();
    co_await self;
    probe_.Mark("went on");
  };
  self = scheduler_.Start(&kOwner, body());
  frames_.Step();
  EXPECT_EQ(probe_.Events(), Events{"went on"});
  EXPECT_TRUE(log.Contains("A sequence cannot wait for itself to finish; it goes on at once"));
}

TEST_F(SequenceAwaitTest, ANestedSequenceRunsInlineLikeASubroutine) {
  auto parent = [&]() -> Sequence {
    probe_.Mark("parent begins");
    co_await Frames("nested", 2);
    probe_.Mark("parent goes on in frame " + std::to_string(scheduler_.Clock().frame));
    // Zero frames means no suspension, so both of its marks and the parent's end fall in the same
    // resumption, in frame 2.
    co_await Frames("second nested", 0);
    probe_.Mark("parent ends");
  };
  const SequenceHandle handle = scheduler_.Start(&kOwner, parent());
  EXPECT_EQ(probe_.Events(), (Events{"parent begins", "nested begins"}));
  EXPECT_EQ(scheduler_.CountRunning(), 1u) << "a nested sequence is no sequence of its own";
  frames_.Step();
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"parent begins", "nested begins", "nested ends", "parent goes on in frame 2",
                                     "second nested begins", "second nested ends", "parent ends"}));
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_EQ(probe_.Alive(), 0);
}

TEST_F(SequenceAwaitTest, NestingGoesDeep) {
  // A std::function because the lambda has to name itself to recurse. depth(200) makes 201 nested
  // sequences, and the one at the bottom is where the chain waits.
  std::function<Sequence(int)> depth = [&](int n) -> Sequence {
    if (n == 0) {
      co_await NextFrame();
      probe_.Mark("bottom");
      co_return;
    }
    co_await depth(n - 1);
    if (n == 200) probe_.Mark("top");
  };
  scheduler_.Start(&kOwner, depth(200));
  // One resumption wakes the bottom, and all the callers above it finish in that same step.
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"bottom", "top"}));
}

TEST_F(SequenceAwaitTest, NestedSequencesThatEndAtOnceDoNotPileUpOnTheStack) {
  int ran = 0;
  auto child = [&]() -> Sequence {
    ++ran;
    co_return;
  };
  auto parent = [&]() -> Sequence {
    // If each finished child resumed its parent by a nested call, 200000 rounds would exhaust the
    // stack. The loop runs once inside Start and once more after a wait, inside the resumption
    // phase, giving 400000 children.
    for (int i = 0; i < 200000; ++i) co_await child();
    co_await NextFrame();
    for (int i = 0; i < 200000; ++i) co_await child();
  };
  scheduler_.Start(&kOwner, parent());
  frames_.Step();
  EXPECT_EQ(ran, 400000);
}

TEST_F(SequenceAwaitTest, AnExceptionFromANestedSequenceReachesTheCaller) {
  LogCapture log;
  auto thrower = [&]() -> Sequence {
    SequenceProbe::Local local(probe_);
    // Puts the throw in a later resumption, so the exception has to find the parent's try block
    // after both have been suspended.
    co_await NextFrame();
    throw std::runtime_error("nested failure");
  };
  auto parent = [&]() -> Sequence {
    try {
      co_await thrower();
    } catch (const std::runtime_error& e) {
      probe_.Mark(std::string("caught ") + e.what());
    }
    // The language does not allow co_await inside a catch handler, so the wait comes after it; it
    // also shows that the parent can still suspend.
    co_await NextFrame();
    probe_.Mark("parent goes on");
  };
  scheduler_.Start(&kOwner, parent());
  frames_.Step();
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"caught nested failure", "parent goes on"}));
  // An exception the caller catches is its own affair and leaves no log line.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(probe_.Alive(), 0);
}

TEST_F(SequenceAwaitTest, AwaitingAnEmptySequenceLogsAndGoesOn) {
  LogCapture log;
  auto parent = [&]() -> Sequence {
    co_await Sequence{};
    probe_.Mark("went on");
  };
  scheduler_.Start(&kOwner, parent());
  EXPECT_EQ(probe_.Events(), Events{"went on"});
  EXPECT_TRUE(log.Contains("Awaited an empty sequence: there is nothing to run"));
}

}  // namespace
}  // namespace engine

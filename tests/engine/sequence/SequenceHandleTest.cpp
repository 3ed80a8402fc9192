/*
 * Checks what a handle reports as its sequence runs, ends or is stopped, and when its slot is used
 * again. Handles are plain values: copies follow the same sequence, and being non-empty is
 * separate from running. An empty handle counts as finished, so callers need no special case for
 * it.
 */
#include <gtest/gtest.h>

#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceFrames.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {
namespace {

using test::SequenceFrames;

const int kOwner = 1;

// Waits once, so it is still running when Start returns and ends in the next frame.
Sequence OneFrame() { co_await NextFrame(); }

TEST(SequenceHandleTest, AnEmptyHandleHoldsNothingAndCountsAsFinished) {
  SequenceScheduler scheduler;
  const SequenceHandle empty;
  EXPECT_FALSE(empty);
  EXPECT_FALSE(empty.IsRunning());
  EXPECT_TRUE(empty.IsFinished());
  EXPECT_FALSE(scheduler.IsRunning(empty));
  EXPECT_EQ(empty, SequenceHandle{});
}

TEST(SequenceHandleTest, AHandleFollowsItsSequenceToItsEnd) {
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  const SequenceHandle handle = scheduler.Start(&kOwner, OneFrame());
  const SequenceHandle copy = handle;
  EXPECT_TRUE(handle);
  EXPECT_TRUE(copy.IsRunning());
  EXPECT_TRUE(scheduler.IsRunning(handle));

  frames.Step();
  EXPECT_TRUE(handle) << "still holds a handle once the sequence ended";
  EXPECT_TRUE(copy.IsFinished());
  EXPECT_FALSE(scheduler.IsRunning(handle));
}

TEST(SequenceHandleTest, AHandleToARecycledSlotStaysFinished) {
  SequenceScheduler scheduler;
  const SequenceHandle old = scheduler.Start(&kOwner, OneFrame());
  // Frees the slot before the second Start, so that the new sequence can take it. The old handle
  // must not come to life with it.
  scheduler.Stop(old);
  const SequenceHandle reused = scheduler.Start(&kOwner, OneFrame());
  EXPECT_NE(old, reused);
  EXPECT_TRUE(old.IsFinished());
  EXPECT_TRUE(reused.IsRunning());
}

TEST(SequenceHandleTest, HandlesOfAnotherSchedulerAreAnsweredByTheirOwn) {
  SequenceScheduler mine;
  SequenceScheduler other;
  const SequenceHandle handle = other.Start(&kOwner, OneFrame());
  // The question goes to the scheduler that issued the handle, so mine says yes for a sequence it
  // does not run, and Stop below ends it in other.
  EXPECT_TRUE(mine.IsRunning(handle));
  mine.Stop(handle);
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_EQ(other.CountRunning(), 0u);
}

}  // namespace
}  // namespace engine

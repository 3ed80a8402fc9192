#include <gtest/gtest.h>

#include <cstdint>

#include "support/AllocationCounter.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceFramePool.h"
#include "engine/sequence/SequenceFrames.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/WaitForFixedUpdate.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitForSecondsRealtime.h"
#include "engine/sequence/WaitUntil.h"
#include "engine/sequence/WaitWhile.h"

namespace engine {
namespace {

using test::AllocationCounter;
using test::SequenceFrames;

constexpr int kOwners = 50;
constexpr int kFramesPerRound = 6;

struct Owner {
  SequenceHandle slot;
  int ticks = 0;
};

Sequence Nested(Owner* owner) {
  co_await NextFrame();
  ++owner->ticks;
}

// Uses every kind of wait, nesting and awaiting, as game sequences do.
Sequence Busy(SequenceScheduler* scheduler, Owner* owner) {
  co_await NextFrame();
  co_await WaitForSeconds(0.25);
  co_await WaitForSecondsRealtime(0.0);
  co_await WaitUntil([owner] { return owner->ticks >= 0; });
  co_await WaitWhile([owner] { return owner->ticks < 0; });
  co_await Nested(owner);
  co_await scheduler->Start(owner, Nested(owner));
  co_await WaitForFixedUpdate();
  ++owner->ticks;
}

// One round of play: every owner replaces its slot's sequence, some stop all
// of theirs, and the frames run with their fixed steps.
void PlayRound(SequenceScheduler& scheduler, SequenceFrames& frames, Owner (&owners)[kOwners]) {
  for (Owner& owner : owners) {
    scheduler.Stop(owner.slot);
    owner.slot = scheduler.Start(&owner, Busy(&scheduler, &owner));
  }
  for (int frame = 0; frame < kFramesPerRound; ++frame) {
    frames.Begin();
    scheduler.ResumeFixed();
    frames.Resume();
  }
  for (int i = 0; i < kOwners; i += 3) scheduler.StopAll(&owners[i]);
}

TEST(SequenceAllocationTest, SteadyPlayTakesNothingFromTheHeap) {
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  Owner owners[kOwners];
  // The first rounds grow the pools; the ones after run on what they kept.
  PlayRound(scheduler, frames, owners);
  PlayRound(scheduler, frames, owners);

  AllocationCounter counter;
  for (int round = 0; round < 5; ++round) PlayRound(scheduler, frames, owners);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(owners[1].ticks, 0);
}

TEST(SequenceAllocationTest, ReservedCapacityCoversTheFirstRound) {
  {
    SequenceScheduler unreserved;
    SequenceFrames frames(unreserved);
    Owner owners[kOwners];
    AllocationCounter counter;
    PlayRound(unreserved, frames, owners);
    EXPECT_GT(counter.Count(), 0u) << "without Reserve the first round grows the slots";
  }
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  Owner owners[kOwners];
  scheduler.Reserve(2 * kOwners);
  // Enough frames of the sizes these sequences use, whatever the build makes of them.
  for (std::size_t size = 64; size <= 4096; size *= 2) SequenceFramePool::Instance().Reserve(size, 2 * kOwners);

  AllocationCounter counter;
  PlayRound(scheduler, frames, owners);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace engine

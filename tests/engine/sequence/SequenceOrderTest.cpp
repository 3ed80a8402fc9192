/*
 * Fixes the order in which waiting sequences resume within one frame. Looping sequences mark their
 * names, and the event list after two steps shows the order across frames. Places follow the start
 * order, and a wait that spans frames does not lose its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceFrames.h"
#include "engine/sequence/SequenceProbe.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/WaitForSeconds.h"

namespace engine {
namespace {

using test::SequenceFrames;
using test::SequenceProbe;
using Events = std::vector<std::string>;

const int kOwner = 1;

class SequenceOrderTest : public ::testing::Test {
 protected:
  Sequence Loop(std::string name) {
    for (;;) {
      co_await NextFrame();
      probe_.Mark(name);
    }
  }

  SequenceProbe probe_;
  SequenceScheduler scheduler_;
  SequenceFrames frames_{scheduler_};
};

TEST_F(SequenceOrderTest, SequencesStartedTogetherResumeInStartOrder) {
  for (const char* name : {"a", "b", "c", "d"}) scheduler_.Start(&kOwner, Loop(name));
  frames_.Step();
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"a", "b", "c", "d", "a", "b", "c", "d"}));
}

TEST_F(SequenceOrderTest, ALongerWaitKeepsItsPlaceAheadOfLaterWaits) {
  auto timed = [&]() -> Sequence {
    // At 0.25 seconds a frame this comes due in frame 2. The loop has begun a new wait by then,
    // yet timed still goes first.
    co_await WaitForSeconds(0.5);
    probe_.Mark("timed");
  };
  scheduler_.Start(&kOwner, timed());
  scheduler_.Start(&kOwner, Loop("loop"));
  frames_.Step();
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"loop", "timed", "loop"}));
}

TEST_F(SequenceOrderTest, ASequenceStartedInAStepJoinsAheadOfItsStarter) {
  bool started = false;
  auto starter = [&]() -> Sequence {
    for (;;) {
      co_await NextFrame();
      probe_.Mark("starter");
      // Without the flag the starter would add another loop in every frame.
      if (!started) {
        started = true;
        // Runs the new loop up to its first wait before the starter waits again, which puts it
        // ahead of the starter in frame 2. It does not resume in frame 1, the frame it began
        // waiting in.
        scheduler_.Start(&kOwner, Loop("new"));
      }
    }
  };
  scheduler_.Start(&kOwner, starter());
  scheduler_.Start(&kOwner, Loop("next"));
  frames_.Step();
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"starter", "next", "new", "starter", "next"}));
}

}  // namespace
}  // namespace engine

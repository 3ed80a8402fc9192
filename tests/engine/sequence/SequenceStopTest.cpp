/*
 * Drives a scheduler by hand, one frame at a time, and checks what stopping a sequence leaves
 * behind, whether it is stopped from outside, from its own step, from another sequence or from a
 * destructor. The bodies write marks to a shared probe, which also counts the Local objects still
 * alive, so a test can tell a destroyed sequence from one that is merely no longer resumed.
 * Starting a sequence runs it to its first wait; later marks come from the frame or fixed phases
 * that the test triggers. The order of marks is therefore part of what is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceFrames.h"
#include "engine/sequence/SequenceProbe.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/WaitForFixedUpdate.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitUntil.h"

namespace engine {
namespace {

using test::SequenceFrames;
using test::SequenceProbe;
using Events = std::vector<std::string>;

// The scheduler is given the addresses of these two constants as owner keys. Their values play no
// part, but they must stay two separate objects.
const int kOwnerA = 1;
const int kOwnerB = 2;

// The probe is declared first so that it outlives sequences the scheduler
// still holds when a test ends.
class SequenceStopTest : public ::testing::Test {
 protected:
  // Takes the name by value so that the coroutine keeps its own copy; a reference to a caller's
  // temporary would dangle after the first wait. The loop has no end of its own, so it lives until
  // it is stopped or the scheduler goes. Its first resumption marks "name 1".
  Sequence Loop(std::string name) {
    SequenceProbe::Local local(probe_);
    for (int i = 1;; ++i) {
      co_await NextFrame();
      probe_.Mark(name + " " + std::to_string(i));
    }
  }

  SequenceProbe probe_;
  SequenceScheduler scheduler_;
  // Holds on to the scheduler, so it has to be declared after it.
  SequenceFrames frames_{scheduler_};
};

// Each kind of wait leaves the sequence in a different list of the scheduler.
enum class Suspension { NextFrame, Seconds, Condition, FixedStep, Nested };

struct StopCase {
  const char* name;
  Suspension suspension;
};

class SequenceStopWhileSuspendedTest : public SequenceStopTest, public ::testing::WithParamInterface<StopCase> {
 protected:
  // Its mark must not show up in the nested case: stopping the outer sequence has to take the
  // inner one with it.
  Sequence Inner() {
    SequenceProbe::Local local(probe_);
    co_await NextFrame();
    probe_.Mark("inner resumed");
  }

  Sequence Suspended(Suspension suspension) {
    SequenceProbe::Local local(probe_);
    probe_.Mark("began");
    switch (suspension) {
      case Suspension::NextFrame:
        co_await NextFrame();
        break;
      case Suspension::Seconds:
        co_await WaitForSeconds(1.0);
        break;
      case Suspension::Condition:
        // The condition already holds, so this wait would end in the next frame if the stop did
        // not remove it.
        co_await WaitUntil([] { return true; });
        break;
      case Suspension::FixedStep:
        co_await WaitForFixedUpdate();
        break;
      case Suspension::Nested:
        co_await Inner();
        break;
    }
    probe_.Mark("resumed");
  }
};

TEST_P(SequenceStopWhileSuspendedTest, DestroysItsLocalsAndNeverResumes) {
  const SequenceHandle handle = scheduler_.Start(&kOwnerA, Suspended(GetParam().suspension));
  // At least one rather than exactly one, because in the nested case both the outer and the inner
  // body declare a Local.
  ASSERT_GE(probe_.Alive(), 1);

  scheduler_.Stop(handle);
  // Checked before any further phase runs: the stop itself destroys the suspended body, without
  // waiting for the next frame.
  EXPECT_EQ(probe_.Alive(), 0);
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_EQ(scheduler_.CountRunning(&kOwnerA), 0u);

  // Begin and Resume are called separately so that a fixed phase fits between them. Each pass thus
  // offers both kinds of resumption, and a leftover entry in either would add a mark.
  for (int i = 0; i < 8; ++i) {
    frames_.Begin();
    scheduler_.ResumeFixed();
    frames_.Resume();
  }
  EXPECT_EQ(probe_.Events(), Events{"began"});
}

// The case name becomes the end of the test's name, so names must be unique and keep to characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(SequenceStops, SequenceStopWhileSuspendedTest,
                         ::testing::Values(StopCase{"NextFrame", Suspension::NextFrame},
                                           StopCase{"Seconds", Suspension::Seconds},
                                           StopCase{"Condition", Suspension::Condition},
                                           StopCase{"FixedStep", Suspension::FixedStep},
                                           StopCase{"Nested", Suspension::Nested}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(SequenceStopTest, StoppingAnEndedOrEmptyHandleDoesNothing) {
  const SequenceHandle running = scheduler_.Start(&kOwnerA, Loop("running"));
  const SequenceHandle stopped = scheduler_.Start(&kOwnerA, Loop("stopped"));
  scheduler_.Stop(stopped);
  // A second stop through the same handle, then one through a handle that never named a sequence:
  // neither may disturb "running".
  scheduler_.Stop(stopped);
  scheduler_.Stop(SequenceHandle{});
  // The stopped one's slot is taken again; the old handle must not reach it.
  const SequenceHandle reused = scheduler_.Start(&kOwnerA, Loop("reused"));
  scheduler_.Stop(stopped);

  EXPECT_TRUE(running.IsRunning());
  EXPECT_TRUE(reused.IsRunning());
  frames_.Step();
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
  // lists of one event do without them.
  EXPECT_EQ(probe_.Events(), (Events{"running 1", "reused 1"}));
}

TEST_F(SequenceStopTest, StopAllEndsOnlyThatOwnersSequences) {
  scheduler_.Start(&kOwnerA, Loop("a1"));
  scheduler_.Start(&kOwnerB, Loop("b1"));
  scheduler_.Start(&kOwnerA, Loop("a2"));
  EXPECT_EQ(scheduler_.CountRunning(&kOwnerA), 2u);
  EXPECT_EQ(scheduler_.CountRunning(&kOwnerB), 1u);

  scheduler_.StopAll(&kOwnerA);
  EXPECT_EQ(scheduler_.CountRunning(&kOwnerA), 0u);
  EXPECT_EQ(scheduler_.CountRunning(&kOwnerB), 1u);
  // The one Local left belongs to b1.
  EXPECT_EQ(probe_.Alive(), 1);
  // Stopping an owner that has nothing running is allowed and leaves b1 alone.
  scheduler_.StopAll(&kOwnerA);

  frames_.Step();
  EXPECT_EQ(probe_.Events(), Events{"b1 1"});
  // The owner can run sequences again afterwards.
  scheduler_.Start(&kOwnerA, Loop("a3"));
  EXPECT_EQ(scheduler_.CountRunning(&kOwnerA), 1u);
}

TEST_F(SequenceStopTest, AStopInsideItsOwnStepFinishesTheStepThenDropsIt) {
  SequenceHandle self;
  // Starts as true so that the later check for false also proves that the body got as far as
  // assigning it.
  bool runningAfterStop = true;
  auto body = [&]() -> Sequence {
    SequenceProbe::Local local(probe_);
    co_await NextFrame();
    probe_.Mark("before stop");
    // The body is executing here, so its frame cannot be destroyed yet. The handle stops running
    // at once, the code goes on to its next co_await, and only there is the sequence dropped,
    // which is why "after wait" never appears.
    scheduler_.Stop(self);
    runningAfterStop = self.IsRunning();
    probe_.Mark("rest of step");
    co_await NextFrame();
    probe_.Mark("after wait");
  };
  // The body captures self by reference and reads it only after its first wait, when this
  // assignment has been made.
  self = scheduler_.Start(&kOwnerA, body());
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"before stop", "rest of step"}));
  EXPECT_FALSE(runningAfterStop);
  EXPECT_EQ(probe_.Alive(), 0);
  EXPECT_EQ(scheduler_.CountRunning(), 0u);
  frames_.Step();
  EXPECT_EQ(probe_.Events().size(), 2u);
}

TEST_F(SequenceStopTest, StopAllFromInsideASequenceOfThatOwner) {
  auto stopper = [&]() -> Sequence {
    SequenceProbe::Local local(probe_);
    co_await NextFrame();
    // In the first step "before" has already had its turn, while "after" is still due in the same
    // phase and loses it. The stopper itself runs on to its next wait. The second step then finds
    // only the other owner's loop.
    scheduler_.StopAll(&kOwnerA);
    probe_.Mark("stopper goes on to its wait");
    co_await NextFrame();
    probe_.Mark("stopper resumed");
  };
  scheduler_.Start(&kOwnerA, Loop("before"));
  scheduler_.Start(&kOwnerA, stopper());
  scheduler_.Start(&kOwnerA, Loop("after"));
  scheduler_.Start(&kOwnerB, Loop("other owner"));

  frames_.Step();
  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"before 1", "stopper goes on to its wait", "other owner 1", "other owner 2"}));
  EXPECT_EQ(scheduler_.CountRunning(&kOwnerA), 0u);
  EXPECT_EQ(probe_.Alive(), 1);
}

TEST_F(SequenceStopTest, ASequenceMayRestartItsOwnSlotFromInsideItsStep) {
  SequenceHandle slot;
  // A std::function because the body calls itself, which a lambda held in an auto variable cannot
  // do by name. It also keeps the captures alive while the generations are suspended.
  std::function<Sequence(int)> generation = [&](int n) -> Sequence {
    SequenceProbe::Local local(probe_);
    probe_.Mark("start " + std::to_string(n));
    co_await NextFrame();
    if (n < 3) {
      // The stop comes before the assignment, since slot would afterwards name the replacement.
      // Start runs generation n + 1 to its first wait, so "start 2" is marked before "replaced by
      // 2". Generations 1 and 2 are dropped at their second wait; generation 3 replaces nothing
      // and reaches "end 3" in the fourth step.
      scheduler_.Stop(slot);
      slot = scheduler_.Start(&kOwnerA, generation(n + 1));
      probe_.Mark("replaced by " + std::to_string(n + 1));
    }
    co_await NextFrame();
    probe_.Mark("end " + std::to_string(n));
  };
  slot = scheduler_.Start(&kOwnerA, generation(1));
  for (int i = 0; i < 5; ++i) frames_.Step();

  EXPECT_EQ(probe_.Events(), (Events{"start 1", "start 2", "replaced by 2", "start 3", "replaced by 3", "end 3"}));
  EXPECT_EQ(probe_.Alive(), 0);
  EXPECT_EQ(scheduler_.CountRunning(), 0u);
}

TEST_F(SequenceStopTest, SequencesStartAndStopOthersDuringTheResumptionPhase) {
  SequenceHandle later;
  SequenceHandle started;
  auto first = [&]() -> Sequence {
    co_await NextFrame();
    probe_.Mark("first");
    // "later" was started after this sequence, so its turn in this same phase is still to come
    // when it is stopped.
    scheduler_.Stop(later);
    started = scheduler_.Start(&kOwnerA, Loop("started"));
    probe_.Mark("first after start");
  };
  scheduler_.Start(&kOwnerA, first());
  later = scheduler_.Start(&kOwnerA, Loop("later"));

  frames_.Step();
  EXPECT_EQ(probe_.Events(), (Events{"first", "first after start"}))
      << "the stopped one is skipped and the started one waits for the next frame";
  EXPECT_TRUE(started.IsRunning());
  EXPECT_TRUE(later.IsFinished());
  frames_.Step();
  EXPECT_EQ(probe_.Events().back(), "started 1");
}

TEST_F(SequenceStopTest, DestructorsOfStoppedSequencesMayStartAndStopSequences) {
  struct OnDestroy {
    std::function<void()> action;
    ~OnDestroy() { action(); }
  };
  SequenceHandle victim = scheduler_.Start(&kOwnerB, Loop("victim"));
  SequenceHandle replacement;
  auto body = [&]() -> Sequence {
    // Built in place: destroying a temporary copy would run the action too early.
    OnDestroy last{[&] {
      scheduler_.Stop(victim);
      scheduler_.StopAll(&kOwnerA);
      replacement = scheduler_.Start(&kOwnerA, Loop("replacement"));
    }};
    // Never returns by itself, so the destructor above runs only when the sequence is stopped.
    for (;;) co_await NextFrame();
  };
  scheduler_.Start(&kOwnerA, body());
  scheduler_.Start(&kOwnerA, Loop("sibling"));

  // Destroying the body calls back into the scheduler in the middle of this call: it stops another
  // owner's sequence, enters StopAll for the same owner again and starts a new sequence for it.
  scheduler_.StopAll(&kOwnerA);
  EXPECT_TRUE(victim.IsFinished());
  EXPECT_EQ(scheduler_.CountRunning(&kOwnerA), 0u) << "StopAll also ends what a destructor started meanwhile";
  EXPECT_TRUE(replacement.IsFinished());
  EXPECT_EQ(probe_.Alive(), 0);
  frames_.Step();
  EXPECT_TRUE(probe_.Events().empty());
}

}  // namespace
}  // namespace engine

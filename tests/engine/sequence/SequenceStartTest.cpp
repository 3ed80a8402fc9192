/*
 * Covers the start of a sequence: nothing runs on creation, the first step runs inside Start, and
 * later steps need a new frame. Start takes the sequence over by move, leaving the source empty,
 * and an empty one is refused with a log line. Further tests cover resumption from inside a step,
 * the reset of the main scheduler and starts on an inactive game object. The probe's marks show
 * what ran, and its alive count shows which coroutine frames hold constructed locals.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceFrames.h"
#include "engine/sequence/SequenceProbe.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace engine {
namespace {

using test::SequenceFrames;
using test::SequenceProbe;
using Events = std::vector<std::string>;

// Used for its address as the owner key.
const int kOwner = 0;

// The Local is constructed by the first step, not on creation, so the alive count stays 0 until
// the sequence is started.
Sequence TwoSteps(SequenceProbe* probe, std::string name) {
  SequenceProbe::Local local(*probe);
  probe->Mark(name + " 1");
  co_await NextFrame();
  probe->Mark(name + " 2");
}

Sequence NoWait(SequenceProbe* probe) {
  SequenceProbe::Local local(*probe);
  probe->Mark("ran");
  // Makes the function a coroutine; without a co_ keyword in the body it would be an ordinary
  // function that returns no Sequence.
  co_return;
}

Sequence Forever(SequenceProbe* probe) {
  SequenceProbe::Local local(*probe);
  for (;;) co_await NextFrame();
}

Sequence ResumesFromInside(SequenceScheduler* scheduler, SequenceProbe* probe) {
  probe->Mark("in step");
  // Runs while Start is still inside this sequence's first step, so the scheduler is asked to
  // resume in the middle of a step.
  scheduler->ResumeFrame();
  probe->Mark("after nested resume");
  co_await NextFrame();
}

TEST(SequenceStartTest, CreatingOrDroppingASequenceRunsNothing) {
  SequenceProbe probe;
  {
    Sequence sequence = TwoSteps(&probe, "a");
    EXPECT_TRUE(sequence);
    EXPECT_TRUE(probe.Events().empty());
  }
  EXPECT_TRUE(probe.Events().empty());
  // Dropping an unstarted sequence destroys its frame without ever entering the body.
  EXPECT_EQ(probe.Alive(), 0);
}

TEST(SequenceStartTest, StartRunsTheFirstStepInsideTheCall) {
  SequenceProbe probe;
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  Sequence sequence = TwoSteps(&probe, "a");

  const SequenceHandle handle = scheduler.Start(&kOwner, std::move(sequence));
  EXPECT_FALSE(sequence);
  EXPECT_EQ(probe.Events(), Events{"a 1"});
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(probe.Alive(), 1);

  // Resumes without Begin, so the clock still says frame 0, the frame in which the wait began, and
  // NextFrame is not yet due.
  frames.Resume();
  EXPECT_EQ(probe.Events(), Events{"a 1"}) << "resumed in the frame it began waiting";

  frames.Step();
  EXPECT_EQ(probe.Events(), (Events{"a 1", "a 2"}));
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_EQ(probe.Alive(), 0);
  EXPECT_EQ(scheduler.CountRunning(), 0u);
}

TEST(SequenceStartTest, ASequenceWithoutWaitsEndsInsideStart) {
  SequenceProbe probe;
  SequenceScheduler scheduler;
  const SequenceHandle handle = scheduler.Start(&kOwner, NoWait(&probe));
  EXPECT_EQ(probe.Events(), Events{"ran"});
  // The handle is non-empty even though the sequence was over before Start returned it.
  EXPECT_TRUE(handle);
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_EQ(probe.Alive(), 0);
  EXPECT_EQ(scheduler.CountRunning(&kOwner), 0u);
}

TEST(SequenceStartTest, ASequenceMayBeBuiltHereAndStartedElsewhere) {
  SequenceProbe probe;
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  Sequence kept = TwoSteps(&probe, "replaced");
  std::vector<Sequence> queue;
  queue.push_back(TwoSteps(&probe, "queued"));
  kept = std::move(queue.front());  // drops the older one unstarted
  // Assignment moved the sequence out, so the vector still has its element, but an empty one.
  EXPECT_FALSE(queue.front());
  EXPECT_TRUE(probe.Events().empty());

  scheduler.Start(&kOwner, std::move(kept));
  frames.Step();
  EXPECT_EQ(probe.Events(), (Events{"queued 1", "queued 2"}));
  EXPECT_EQ(probe.Alive(), 0);
}

TEST(SequenceStartTest, StartingAnEmptySequenceLogsAndGivesAnEmptyHandle) {
  SequenceProbe probe;
  SequenceScheduler scheduler;
  LogCapture log;
  Sequence movedFrom = NoWait(&probe);
  // Empties movedFrom and keeps its sequence unstarted, which is why "ran" must not appear below.
  Sequence taker = std::move(movedFrom);

  const SequenceHandle fromDefault = scheduler.Start(&kOwner, Sequence{});
  const SequenceHandle fromMoved = scheduler.Start(&kOwner, std::move(movedFrom));
  EXPECT_FALSE(fromDefault);
  EXPECT_TRUE(fromDefault.IsFinished());
  EXPECT_FALSE(fromMoved);
  // One line for the default-made sequence and one for the moved-from one.
  EXPECT_EQ(log.Count("Sequence not started: it is empty"), 2);
  EXPECT_EQ(scheduler.CountRunning(), 0u);
  EXPECT_TRUE(probe.Events().empty());
}

TEST(SequenceStartTest, ResumingFromInsideAStepIsIgnoredWithALog) {
  SequenceProbe probe;
  SequenceScheduler scheduler;
  SequenceFrames frames(scheduler);
  LogCapture log;
  scheduler.Start(&kOwner, ResumesFromInside(&scheduler, &probe));
  // The second mark shows that the refused call returned normally and the step went on.
  EXPECT_EQ(probe.Events(), (Events{"in step", "after nested resume"}));
  EXPECT_TRUE(log.Contains("Sequence resumption called from inside a sequence step; ignored"));
}

TEST(SequenceStartTest, ResetForTestsEndsEverySequenceOfTheMainScheduler) {
  SequenceScheduler& main = SequenceScheduler::Main();
  SequenceProbe probe;
  // Nonzero values, so the zeros checked at the end have to come from the reset.
  main.SetClock(SequenceClock{3.0, 4.0, 5});
  const SequenceHandle handle = main.Start(&kOwner, Forever(&probe));
  ASSERT_EQ(probe.Alive(), 1);

  // The reference taken above is used again after this call, so the reset has to clear the main
  // scheduler in place and not replace it.
  SequenceScheduler::ResetForTests();
  EXPECT_EQ(probe.Alive(), 0);
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_EQ(main.CountRunning(), 0u);
  EXPECT_EQ(main.Clock().frame, 0u);
  EXPECT_EQ(main.Clock().scaledTime, 0.0);
}

}  // namespace
}  // namespace engine

namespace {

// Has no wait and no side effect, as the test looks at the log alone.
engine::Sequence Idle() { co_return; }

// A caller that tries every frame is told once; another place is told too.
using SequenceStartLogTest = scenetest::EngineTest;

TEST_F(SequenceStartLogTest, AStartOnAnInactiveObjectIsLoggedOncePerPlace) {
  engine::GameObject* object = engine::GameObject::Create("Sleeper");
  auto* probe = object->AddComponent<scenetest::Recorder>("probe");
  object->SetActive(false);
  engine::LogCapture log;
  // Five refusals from this one call site make a single log line.
  for (int i = 0; i < 5; ++i) probe->StartSequence(Idle());
  // A second call site with the same object and message, which brings the count to 2; folded into
  // the loop it would stay at 1.
  probe->StartSequence(Idle());
  EXPECT_EQ(log.Count("Sequence couldn't be started because the game object 'Sleeper' is inactive!"), 2);
}

}  // namespace

/*
 * Runs sequences on an owner component and steps the runtime by hand, so that each expectation is
 * tied to a counted number of frames. The set-up makes an owner with a slot and a separate target
 * object; a test hands work to SequenceUtil, steps frames of 0.1 s, then reads counters, the
 * slot's handle or the target's active state. Nothing advances between steps, which is why the
 * delays below can be checked to the frame.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/SequenceUtil.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/SequenceHandle.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

// A component that owns one slot, as the game's components do.
class SlotOwner : public engine::ComponentClone<SlotOwner> {
 public:
  engine::SequenceHandle routine;
};

// Counts its frames until stopped.
engine::Sequence CountFrames(int* frames) {
  // Has no way out, so a sequence made from it ends only when something stops it.
  for (;;) {
    // Waiting comes before counting: starting alone counts nothing, and the count equals the
    // frames stepped since the start, 0 right after it and 1 after one step.
    co_await engine::NextFrame();
    ++*frames;
  }
}

class SequenceUtilTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ownerObject = GameObject::Create("Owner");
    owner = ownerObject->AddComponent<SlotOwner>();
    target = GameObject::Create("Target");
  }

  static void StepFrames(int frames, float delta = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }

  GameObject* ownerObject = nullptr;
  SlotOwner* owner = nullptr;
  GameObject* target = nullptr;
};

TEST_F(SequenceUtilTest, RunInSlotTwiceLeavesOnlyTheSecondRunning) {
  int first = 0;
  int second = 0;
  SequenceUtil::RunInSlot(owner, owner->routine, CountFrames(&first));
  StepFrames(1);
  // The first sequence has counted one frame by now. If it were left running it would reach 4 over
  // the next three steps instead of staying at 1.
  SequenceUtil::RunInSlot(owner, owner->routine, CountFrames(&second));
  StepFrames(3);

  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
  EXPECT_TRUE(owner->routine.IsRunning());
}

TEST_F(SequenceUtilTest, StopInSlotStopsAndEmptiesTheSlot) {
  int frames = 0;
  SequenceUtil::RunInSlot(owner, owner->routine, CountFrames(&frames));
  SequenceUtil::StopInSlot(owner, owner->routine);
  StepFrames(2);

  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(owner->routine);
}

TEST_F(SequenceUtilTest, StopInSlotOnAnEmptySlotLeavesItEmpty) {
  SequenceUtil::StopInSlot(owner, owner->routine);
  EXPECT_FALSE(owner->routine);
}

TEST_F(SequenceUtilTest, ASlotNamingAnEndedSequenceIsReplacedOrStoppedHarmlessly) {
  SequenceUtil::RunInSlot(owner, owner->routine,
                          SequenceUtil::SetActiveAfterDelay(owner, target, false, 0.1f, false));
  // Two frames cover the 0.1 s delay, so the slot then holds a handle to a finished sequence,
  // which is not the same as an empty slot.
  StepFrames(2);
  ASSERT_FALSE(target->ActiveSelf());
  ASSERT_TRUE(owner->routine.IsFinished());

  SequenceUtil::RunInSlot(owner, owner->routine,
                          SequenceUtil::SetActiveAfterDelay(owner, target, true, 0.1f, false));
  StepFrames(2);
  EXPECT_TRUE(target->ActiveSelf());
  // The second sequence has done its work as well, so this stop meets an ended sequence and must
  // still empty the handle.
  SequenceUtil::StopInSlot(owner, owner->routine);
  EXPECT_FALSE(owner->routine);
}

struct ActivationCase {
  const char* name;
  float delay;
  int framesBeforeChange;  // 0: within the call
};

class SetActiveDelayedTest : public SequenceUtilTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(SetActiveDelayedTest, ChangesAtOnceOnlyForAZeroDelay) {
  const ActivationCase& c = GetParam();
  SequenceUtil::SetActiveDelayed(owner, target, false, c.delay, false);

  // -1 means not changed yet and 0 means the call itself made the change. If 20 frames pass
  // without a change, the -1 stays and fails the comparison.
  int changedAfter = target->ActiveSelf() ? -1 : 0;
  for (int frame = 1; frame <= 20 && changedAfter < 0; ++frame) {
    StepFrames(1);
    if (!target->ActiveSelf()) changedAfter = frame;
  }
  EXPECT_EQ(changedAfter, c.framesBeforeChange);
}

// At 0.1 s a frame, 0.25 s is passed on the third frame (0.1, 0.2, 0.3). A negative delay is not
// treated as zero: like the tiny one it waits for the next frame.
INSTANTIATE_TEST_SUITE_P(Delays, SetActiveDelayedTest,
                         ::testing::Values(ActivationCase{"Zero", 0.0f, 0}, ActivationCase{"Negative", -1.0f, 1},
                                           ActivationCase{"Tiny", 0.001f, 1}, ActivationCase{"Quarter", 0.25f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClockCase {
  const char* name;
  bool useRealTime;
  float timeScale;
  bool elapses;  // within 20 frames of 0.1 s real time
};

class DelayClockTest : public SequenceUtilTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(DelayClockTest, GameTimeStandsStillAtTimeScaleZeroRealTimeDoesNot) {
  const ClockCase& c = GetParam();
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(c.timeScale);
  bool invoked = false;
  SequenceUtil::InvokeDelayed(owner, 0.5f, [&] { invoked = true; }, c.useRealTime);
  SequenceUtil::SetActiveDelayed(owner, target, false, 0.5f, c.useRealTime);

  // Twenty frames are 2 s of real time, four times the 0.5 s delay. At time scale 0 game time
  // gains nothing from them, so only the real-time waits end.
  StepFrames(20);

  EXPECT_EQ(invoked, c.elapses);
  EXPECT_EQ(!target->ActiveSelf(), c.elapses);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DelayClockTest,
                         ::testing::Values(ClockCase{"GameTime", false, 1.0f, true},
                                           ClockCase{"GameTimeStopped", false, 0.0f, false},
                                           ClockCase{"RealTime", true, 1.0f, true},
                                           ClockCase{"RealTimeWhileStopped", true, 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceUtilTest, InvokeDelayedRunsTheActionOnceAfterTheDelay) {
  int calls = 0;
  SequenceUtil::InvokeDelayed(owner, 0.25f, [&] { ++calls; }, false);
  EXPECT_EQ(calls, 0);
  // Two frames make 0.2 s, still short of 0.25 s; the third passes it. The ten frames after that
  // would show a repeated call.
  StepFrames(2);
  EXPECT_EQ(calls, 0);
  StepFrames(1);
  EXPECT_EQ(calls, 1);
  StepFrames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceUtilTest, StoppingTheOwnerDiscardsWaitingWork) {
  bool invoked = false;
  SequenceUtil::InvokeDelayed(owner, 0.2f, [&] { invoked = true; }, false);
  SequenceUtil::SetActiveDelayed(owner, target, false, 0.2f, false);
  StepFrames(1);
  // Off and on again with no step between: the owner is active when the delay would end, so the
  // work must have been dropped at deactivation, not merely held back.
  ownerObject->SetActive(false);
  ownerObject->SetActive(true);
  StepFrames(5);

  EXPECT_FALSE(invoked);
  EXPECT_TRUE(target->ActiveSelf());
}

TEST_F(SequenceUtilTest, SetActiveAfterDelayWaitsToBeStartedAndANewerRequestWins) {
  // Made with a null owner and left unstarted; it runs on the component later given to RunInSlot.
  engine::Sequence hide = SequenceUtil::SetActiveAfterDelay(nullptr, target, false, 0.1f, false);
  StepFrames(3);
  EXPECT_TRUE(target->ActiveSelf()) << "ran without being started";

  SequenceUtil::RunInSlot(owner, owner->routine, std::move(hide));
  SequenceUtil::RunInSlot(owner, owner->routine,
                          SequenceUtil::SetActiveAfterDelay(owner, target, false, 0.55f, false));
  // The replaced request would have hidden the target within these 0.3 s. The newer one needs 0.55
  // s, passed on the sixth frame at 0.6 s.
  StepFrames(3);
  EXPECT_TRUE(target->ActiveSelf()) << "the replaced request ran";
  StepFrames(3);
  EXPECT_FALSE(target->ActiveSelf());
}

}  // namespace

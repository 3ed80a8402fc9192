/*
 * Runs coroutine sequences on a component and checks when they advance, stop or refuse to start.
 * The fixture makes one active object with a recorder as the owner, and both the coroutines and
 * the recorder's hooks write to one shared trace. Time moves only through StepFrames, so each wait
 * is measured in frames of 0.1 seconds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitForSecondsRealtime.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Runtime;
using scenetest::Mark;
using scenetest::Trace;

// The text is taken by value because the coroutine frame keeps its own copy across the wait; a
// reference to the caller's temporary string would dangle.
engine::Sequence MarkAfterSeconds(std::string text, double seconds) {
  Mark(text + " started");
  co_await engine::WaitForSeconds(seconds);
  Mark(text);
}

engine::Sequence MarkAfterRealSeconds(std::string text, double seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  Mark(text);
}

class ComponentSequenceTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = GameObject::Create("X");
    owner = scenetest::AddRecorder(object, "A");
    // Adding the recorder to an active object has already traced Awake and OnEnable, so they are
    // dropped here.
    Trace().clear();
  }
  void StepFrames(int frames, float delta = 0.1f) {
    for (int i = 0; i < frames; ++i) Runtime::Step(delta);
  }
  GameObject* object = nullptr;
  scenetest::Recorder* owner = nullptr;
};

TEST_F(ComponentSequenceTest, FirstStepRunsInsideTheCallTheRestInLaterFrames) {
  const auto handle = owner->StartSequence(MarkAfterSeconds("wait", 0.25));
  EXPECT_EQ(Trace(), (std::vector<std::string>{"wait started"}));
  EXPECT_TRUE(handle.IsRunning());
  Trace().clear();
  // Two frames make 0.2 seconds, short of the 0.25 asked for; the third reaches 0.3 and ends the
  // wait.
  StepFrames(2);
  EXPECT_TRUE(handle.IsRunning());
  StepFrames(1);
  EXPECT_TRUE(handle.IsFinished());
  // Searched for rather than compared whole, since the recorder's own frame hooks are in the trace
  // too.
  EXPECT_NE(std::find(Trace().begin(), Trace().end(), "wait"), Trace().end());
}

TEST_F(ComponentSequenceTest, StopOneOrAll) {
  const auto first = owner->StartSequence(MarkAfterSeconds("first", 0.1));
  const auto second = owner->StartSequence(MarkAfterSeconds("second", 0.1));
  owner->StopSequence(first);
  EXPECT_TRUE(first.IsFinished());
  EXPECT_TRUE(second.IsRunning());
  owner->StopAllSequences();
  EXPECT_TRUE(second.IsFinished());
  Trace().clear();
  // Both waits of 0.1 seconds would fall due within these 0.3 seconds, so a count of zero shows
  // that the stops held.
  StepFrames(3);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "first"), 0);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "second"), 0);
}

TEST_F(ComponentSequenceTest, DeactivationStopsAWaitAndReactivationDoesNotResumeIt) {
  const auto handle = owner->StartSequence(MarkAfterSeconds("wait", 0.15));
  // Leaves 0.05 seconds of the wait, which the three later frames would more than cover if
  // reactivation resumed it.
  StepFrames(1);
  object->SetActive(false);
  EXPECT_TRUE(handle.IsFinished());
  object->SetActive(true);
  Trace().clear();
  StepFrames(3);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "wait"), 0);
  EXPECT_EQ(engine::SequenceScheduler::Main().CountRunning(owner), 0u);
}

TEST_F(ComponentSequenceTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeWaitsDoNot) {
  owner->StartSequence(MarkAfterSeconds("game", 0.15));
  owner->StartSequence(MarkAfterRealSeconds("real", 0.15));
  engine::TimeScaleRequest scaleRequest;
  // Set after both sequences have started, so the waits are already pending when game time stops.
  scaleRequest.Set(0.0f);
  Trace().clear();
  StepFrames(3);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "real"), 1);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "game"), 0);
  scaleRequest.Release();
  // The game wait was held, not dropped: with the scale back at one, 0.2 seconds cover its 0.15.
  StepFrames(2);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "game"), 1);
}

TEST_F(ComponentSequenceTest, TemplatesRunNoSequences) {
  GameObject* prefab = GameObject::CreateTemplate("T");
  auto* recorder = scenetest::AddRecorder(prefab, "T");
  const auto handle = recorder->StartSequence(MarkAfterSeconds("template", 0.0));
  // The handle is finished and empty at once. The empty trace shows that not even the part before
  // the first co_await ran, which would have marked "template started".
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_FALSE(static_cast<bool>(handle));
  EXPECT_TRUE(Trace().empty());
}

}  // namespace

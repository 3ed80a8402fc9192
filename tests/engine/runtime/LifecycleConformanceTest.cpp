// One row per rule of the lifecycle and frame contract (see Runtime.h): each
// scenario builds objects from recording components, drives them, and the
// trace of hook calls must match exactly.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/CreationBatch.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForFixedUpdate.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Runtime;
using scenetest::AddRecorder;
using scenetest::Mark;
using scenetest::Recorder;
using scenetest::Trace;

// A fifth of a fixed step: up to four such frames run no FixedUpdate.
constexpr float kShortFrame = 0.004f;

// Never ends by itself, so it goes on marking until something stops it. The first tick is traced
// inside StartSequence, before the first co_await.
engine::Sequence TickEachFrame(std::string label) {
  while (true) {
    Mark("Tick " + label);
    co_await engine::NextFrame();
  }
}

engine::Sequence MarkAfterNextFrame(std::string text) {
  co_await engine::NextFrame();
  Mark(text);
}

// Resumes inside a frame's fixed step, after the physics phase, not at the next frame.
engine::Sequence MarkAfterFixedStep(std::string text) {
  co_await engine::WaitForFixedUpdate();
  Mark(text);
}

// Switches its own object off in its first step, then would go on.
engine::Sequence SwitchOffThenMark(GameObject* object, std::string text) {
  object->SetActive(false);
  co_await engine::NextFrame();
  Mark(text);
}

// A rule is data: the scenario fills the shared trace, and the test body compares it with the
// expected list.
struct Rule {
  const char* name;
  // A plain function pointer, so scenarios must be lambdas without captures; what they need they
  // create themselves.
  void (*scenario)();
  std::vector<std::string> expected;
};

// Lets GoogleTest print a rule by name when a case fails.
std::ostream& operator<<(std::ostream& out, const Rule& rule) { return out << rule.name; }

// The marks written by the scenarios themselves, such as "returned" or "frame 2", pin down on
// which side of a call a hook ran. Where the setup would add hooks that do not matter to the rule,
// the trace is cleared first.
const Rule kRules[] = {
    {"AddComponentOnActiveObjectWakesAndEnablesInsideTheCall",
     [] {
       GameObject* object = GameObject::Create("X");
       AddRecorder(object, "A");
       Mark("returned");
     },
     {"Awake A", "OnEnable A", "returned"}},

    {"ComponentOnInactiveObjectWaitsForFirstActivation",
     [] {
       GameObject* object = GameObject::Create("X");
       object->SetActive(false);
       AddRecorder(object, "A");
       // Nothing is expected ahead of this mark: adding a component to an inactive object runs no
       // hook, not even Awake.
       Mark("activate");
       object->SetActive(true);
     },
     {"activate", "Awake A", "OnEnable A"}},

    {"AwakeRunsOnceEnableEachTime",
     [] {
       GameObject* object = GameObject::Create("X");
       AddRecorder(object, "A");
       object->SetActive(false);
       object->SetActive(true);
     },
     {"Awake A", "OnEnable A", "OnDisable A", "OnEnable A"}},

    {"ChildUnderInactiveParentWaitsForTheParent",
     [] {
       GameObject* parent = GameObject::Create("P");
       parent->SetActive(false);
       GameObject* child = GameObject::Create("C", parent->GetTransform());
       child->SetActive(false);
       AddRecorder(child, "B");
       // The child's own flag is now on, but an inactive parent still holds it back, so Awake
       // comes only after the "parent" mark.
       child->SetActive(true);
       Mark("parent");
       parent->SetActive(true);
     },
     {"parent", "Awake B", "OnEnable B"}},

    {"DisabledComponentWakesButIsNotEnabled",
     [] {
       GameObject* object = GameObject::Create("X");
       object->SetActive(false);
       Recorder* a = AddRecorder(object, "A");
       // Disabled before the first activation. That does not hold back Awake, only OnEnable, which
       // then runs inside SetEnabled(true).
       a->SetEnabled(false);
       object->SetActive(true);
       Mark("enable");
       a->SetEnabled(true);
     },
     {"Awake A", "enable", "OnEnable A"}},

    {"ParentsFirstThenChildrenComponentsInOrder",
     [] {
       // Building under a template keeps the hooks quiet while the tree is put together, so the
       // trace comes from the copy alone. In it each component gets Awake and OnEnable as a pair
       // before the next component wakes.
       GameObject* root = GameObject::CreateTemplate("R");
       AddRecorder(root, "A1");
       AddRecorder(root, "A2");
       GameObject* child = GameObject::Create("C", root->GetTransform());
       AddRecorder(child, "B");
       GameObject* sibling = GameObject::Create("D", root->GetTransform());
       AddRecorder(sibling, "D");
       engine::Instantiate(*root);
     },
     {"Awake A1", "OnEnable A1", "Awake A2", "OnEnable A2", "Awake B", "OnEnable B", "Awake D", "OnEnable D"}},

    {"DeactivateAndReactivateInOneCallRunsDisableThenEnable",
     [] {
       GameObject* object = GameObject::Create("X");
       AddRecorder(object, "A");
       Trace().clear();
       // The two changes are not merged into "no change": each SetActive runs its hook before
       // returning, even though the object ends up as it began.
       [object] {
         object->SetActive(false);
         object->SetActive(true);
       }();
       Mark("returned");
     },
     {"OnDisable A", "OnEnable A", "returned"}},

    {"StartRunsBeforeTheFirstUpdate",
     [] {
       AddRecorder(GameObject::Create("X"), "A");
       Trace().clear();
       // Start comes just ahead of the first Update and is not repeated in the second frame.
       Runtime::Step(kShortFrame);
       Mark("frame 2");
       Runtime::Step(kShortFrame);
     },
     {"Start A", "Update A", "LateUpdate A", "frame 2", "Update A", "LateUpdate A"}},

    {"StartWaitsWhileDisabled",
     [] {
       Recorder* a = AddRecorder(GameObject::Create("X"), "A");
       a->SetEnabled(false);
       Trace().clear();
       // Passes without any call, as the component is disabled; its Start stays pending until it
       // is enabled.
       Runtime::Step(kShortFrame);
       Mark("enable");
       a->SetEnabled(true);
       Runtime::Step(kShortFrame);
       // Switching off and on after Start has run brings back OnDisable and OnEnable, but not a
       // second Start.
       a->SetEnabled(false);
       a->SetEnabled(true);
       Runtime::Step(kShortFrame);
     },
     {"enable", "OnEnable A", "Start A", "Update A", "LateUpdate A", "OnDisable A", "OnEnable A", "Update A",
      "LateUpdate A"}},

    {"FrameOrderWithModulesAndSequences",
     [] {
       // The module is static and outlives the scenario, so it is taken out by hand at the end
       // instead of leaving with a scope.
       static scenetest::RecordingModule module;
       Runtime::AddModule(module);
       Recorder* a = AddRecorder(GameObject::Create("X"), "A");
       // Both sequences begin in Start, before this frame's fixed step. The fixed one therefore
       // resumes in the same frame, after Physics, while the other waits for frame 2 and resumes
       // between Update and AfterUpdate.
       a->onStart = [](Recorder& self) {
         self.StartSequence(MarkAfterNextFrame("FrameSequence A"));
         self.StartSequence(MarkAfterFixedStep("FixedSequence A"));
       };
       Trace().clear();
       // A frame exactly one fixed step long gives one BeforeFixed, FixedUpdate and Physics round
       // per frame.
       Runtime::Step(engine::Time::FixedDeltaTime());
       Mark("frame 2");
       Runtime::Step(engine::Time::FixedDeltaTime());
       Runtime::RemoveModule(module);
     },
     {"Input", "Start A", "BeforeFixed", "FixedUpdate A", "Physics", "FixedSequence A", "Update A", "AfterUpdate",
      "LateUpdate A", "Layout", "Render", "EndFrame", "frame 2", "Input", "BeforeFixed", "FixedUpdate A",
      "Physics", "Update A", "FrameSequence A", "AfterUpdate", "LateUpdate A", "Layout", "Render", "EndFrame"}},

    {"TwoFixedStepsInALongFrameNoneAtTimeScaleZero",
     [] {
       AddRecorder(GameObject::Create("X"), "A");
       // Gets Start out of the way and leaves 0.004 seconds in the fixed step accumulator.
       Runtime::Step(kShortFrame);
       Trace().clear();
       // 0.004 carried over plus 0.04 makes two whole steps of 0.02.
       Runtime::Step(0.04f);
       Mark("paused");
       engine::TimeScaleRequest scaleRequest;
       scaleRequest.Set(0.0f);
       // At scale zero even a frame of 0.1 seconds adds nothing to the accumulator, yet Update and
       // LateUpdate still run.
       Runtime::Step(0.1f);
     },
     {"FixedUpdate A", "FixedUpdate A", "Update A", "LateUpdate A", "paused", "Update A", "LateUpdate A"}},

    {"DisabledComponentGetsNoFrameCallsButItsSequencesGoOn",
     [] {
       Recorder* a = AddRecorder(GameObject::Create("X"), "A");
       a->StartSequence(TickEachFrame("A"));
       Runtime::Step(kShortFrame);
       Trace().clear();
       // Disabling the component silences its hooks but leaves its sequence running, unlike
       // deactivating the object.
       a->SetEnabled(false);
       Runtime::Step(kShortFrame);
     },
     {"OnDisable A", "Tick A"}},

    {"DeactivationStopsSequencesOnTheObjectAndBelowForGood",
     [] {
       GameObject* parent = GameObject::Create("P");
       Recorder* a = AddRecorder(parent, "A");
       Recorder* b = AddRecorder(GameObject::Create("C", parent->GetTransform()), "B");
       a->StartSequence(TickEachFrame("A"));
       b->StartSequence(TickEachFrame("B"));
       Runtime::Step(kShortFrame);
       Trace().clear();
       // Reaches the child as well: both recorders are disabled, parent first, and both sequences
       // end. No tick follows "reactivate", so switching the parent on again does not revive them.
       parent->SetActive(false);
       Runtime::Step(kShortFrame);
       Mark("reactivate");
       parent->SetActive(true);
       Runtime::Step(kShortFrame);
     },
     {"OnDisable A", "OnDisable B", "reactivate", "OnEnable A", "OnEnable B", "Update A", "Update B",
      "LateUpdate A", "LateUpdate B"}},

    {"SequencesStartedAgainAfterAStopAreStoppedByTheNextDeactivation",
     [] {
       GameObject* object = GameObject::Create("X");
       Recorder* a = AddRecorder(object, "A");
       a->StartSequence(TickEachFrame("A1"));
       // Sequences started after a stop must still be tied to the object. A1 ends here, A2 with
       // the first deactivation and A3 with the second, so no tick is left in the last frame.
       a->StopAllSequences();
       a->StartSequence(TickEachFrame("A2"));
       object->SetActive(false);
       object->SetActive(true);
       a->StartSequence(TickEachFrame("A3"));
       Runtime::Step(kShortFrame);
       Trace().clear();
       object->SetActive(false);
       Runtime::Step(kShortFrame);
     },
     {"OnDisable A"}},

    {"ASequenceSwitchingItsObjectOffInItsFirstStepStopsThere",
     [] {
       GameObject* object = GameObject::Create("X");
       Recorder* a = AddRecorder(object, "A");
       Runtime::Step(kShortFrame);
       Trace().clear();
       // The object goes inactive while StartSequence is still running the first step, so
       // OnDisable is traced inside this call. The sequence gets as far as its co_await and is not
       // resumed, even though the object is active again for two more frames.
       a->StartSequence(SwitchOffThenMark(object, "ran on"));
       object->SetActive(true);
       Runtime::Step(kShortFrame);
       Runtime::Step(kShortFrame);
     },
     {"OnDisable A", "OnEnable A", "Update A", "LateUpdate A", "Update A", "LateUpdate A"}},

    {"SequenceOnInactiveObjectRunsNothing",
     [] {
       GameObject* object = GameObject::Create("X");
       Recorder* a = AddRecorder(object, "A");
       object->SetActive(false);
       Trace().clear();
       // The handle comes back already finished and "Tick A" is absent: on an inactive object not
       // even the first step runs, and activating later does not start it.
       const engine::SequenceHandle handle = a->StartSequence(TickEachFrame("A"));
       Mark(handle.IsFinished() ? "finished" : "running");
       object->SetActive(true);
       Runtime::Step(kShortFrame);
     },
     {"finished", "OnEnable A", "Start A", "Update A", "LateUpdate A"}},

    {"ComponentEnabledDuringUpdateJoinsFromTheNextPhase",
     [] {
       GameObject* object = GameObject::Create("X");
       Recorder* a = AddRecorder(object, "A");
       Recorder* b = AddRecorder(object, "B");
       b->SetEnabled(false);
       // B is enabled in the middle of the Update phase. It gets no Update in this frame, but its
       // Start runs before LateUpdate, which it does take part in; its first Update comes in frame
       // 2.
       a->onUpdate = [b](Recorder& self) {
         b->SetEnabled(true);
         self.onUpdate = nullptr;
       };
       Trace().clear();
       Runtime::Step(kShortFrame);
       Mark("frame 2");
       Runtime::Step(kShortFrame);
     },
     {"Start A", "Update A", "OnEnable B", "Start B", "LateUpdate A", "LateUpdate B", "frame 2", "Update A",
      "Update B", "LateUpdate A", "LateUpdate B"}},

    {"ComponentAddedDuringUpdateWakesInsideTheCall",
     [] {
       GameObject* object = GameObject::Create("X");
       Recorder* a = AddRecorder(object, "A");
       a->onUpdate = [](Recorder& self) {
         // Awake and OnEnable run inside the call, so the new component is ready when it returns.
         // It misses the current Update, then gets Start before its first LateUpdate.
         AddRecorder(self.GetGameObject(), "C");
         self.onUpdate = nullptr;
       };
       Trace().clear();
       Runtime::Step(kShortFrame);
     },
     {"Start A", "Update A", "Awake C", "OnEnable C", "Start C", "LateUpdate A", "LateUpdate C"}},

    {"ComponentDisabledDuringAPhaseIsNotCalledAgain",
     [] {
       GameObject* object = GameObject::Create("X");
       Recorder* a = AddRecorder(object, "A");
       Recorder* b = AddRecorder(object, "B");
       Runtime::Step(kShortFrame);
       // A is updated before B, so B is switched off ahead of its own turn and must be skipped in
       // the phase already under way as well as in LateUpdate.
       a->onUpdate = [b](Recorder&) { b->SetEnabled(false); };
       Trace().clear();
       Runtime::Step(kShortFrame);
     },
     {"Update A", "OnDisable B", "LateUpdate A"}},

    {"ObjectDestroyedDuringAPhaseIsNotCalledAgain",
     [] {
       Recorder* a = AddRecorder(GameObject::Create("X"), "A");
       // Created second, so B is still waiting for its Update when A destroys it.
       Recorder* b = AddRecorder(GameObject::Create("Y"), "B");
       Runtime::Step(kShortFrame);
       a->onUpdate = [b](Recorder& self) {
         // OnDisable and OnDestroy run before Destroy returns, and IsAlive is false from then on.
         engine::Destroy(b->GetGameObject());
         // Still readable until the end of the frame.
         Mark(b->label + (engine::IsAlive(b) ? " alive" : " destroyed"));
         self.onUpdate = nullptr;
       };
       Trace().clear();
       Runtime::Step(kShortFrame);
     },
     {"Update A", "OnDisable B", "OnDestroy B", "B destroyed", "LateUpdate A"}},

    {"DestroyDisablesAllThenDestroysAllAwakeOnes",
     [] {
       GameObject* parent = GameObject::Create("P");
       AddRecorder(parent, "A");
       GameObject* child = GameObject::Create("C", parent->GetTransform());
       Recorder* b = AddRecorder(child, "B");
       // B has woken but is disabled, so it gets OnDestroy without OnDisable. The component on the
       // sleeping object never woke and gets neither.
       b->SetEnabled(false);
       GameObject* sleeper = GameObject::Create("S", parent->GetTransform());
       sleeper->SetActive(false);
       AddRecorder(sleeper, "Never");
       Trace().clear();
       engine::Destroy(parent);
       // The destroyed parent may still be read here because no frame has ended since. It must
       // already have left the scene's roots.
       Mark(parent->GetTransform()->Parent() == nullptr && engine::SceneManager::ActiveScene().RootCount() == 0
                ? "detached"
                : "attached");
     },
     {"OnDisable A", "OnDestroy A", "OnDestroy B", "detached"}},

    {"TemplatesNeverRunCopiesDo",
     [] {
       GameObject* prefab = GameObject::CreateTemplate("T");
       AddRecorder(prefab, "A");
       // Switching a template off and on traces nothing, and neither does a frame; the hooks
       // appear only once a copy exists.
       prefab->SetActive(false);
       prefab->SetActive(true);
       Runtime::Step(kShortFrame);
       Mark("copy");
       engine::Instantiate(*prefab);
       Runtime::Step(kShortFrame);
     },
     {"copy", "Awake A", "OnEnable A", "Start A", "Update A", "LateUpdate A"}},

    {"InactiveCopyWaitsForActivation",
     [] {
       GameObject* prefab = GameObject::CreateTemplate("T");
       AddRecorder(prefab, "A");
       // The template itself is active, but the tag makes the copy start switched off, so the
       // frame below runs none of its hooks.
       GameObject* copy = engine::Instantiate(*prefab, engine::Inactive);
       Runtime::Step(kShortFrame);
       Mark("activate");
       copy->SetActive(true);
     },
     {"activate", "Awake A", "OnEnable A"}},

    {"SceneBuildWakesInCreationOrderAfterTheBuilder",
     [] {
       engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {
         GameObject* first = GameObject::Create("First");
         GameObject* second = GameObject::Create("Second");
         // B is added before A although its object was created second. The expected order B, A, C
         // shows that waking follows the order in which components were added, not that of the
         // objects; Start, Update and LateUpdate keep it too.
         AddRecorder(second, "B");
         AddRecorder(first, "A");
         AddRecorder(GameObject::Create("Child", first->GetTransform()), "C");
         // Comes first in the trace, as hooks are held back until the builder has returned.
         Mark("built");
       });
       engine::SceneManager::LoadScene("Level");
       Runtime::Step(kShortFrame);
     },
     {"built", "Awake B", "OnEnable B", "Awake A", "OnEnable A", "Awake C", "OnEnable C", "Start B", "Start A",
      "Start C", "Update B", "Update A", "Update C", "LateUpdate B", "LateUpdate A", "LateUpdate C"}},

    {"ReparentingUnderAnInactiveParentDisablesAndBack",
     [] {
       GameObject* shelf = GameObject::Create("Shelf");
       shelf->SetActive(false);
       GameObject* object = GameObject::Create("X");
       AddRecorder(object, "A");
       Trace().clear();
       // The object's own active flag is not touched; the inactive new parent alone causes
       // OnDisable. Moving back to the root lifts that and runs OnEnable.
       object->GetTransform()->SetParent(shelf->GetTransform());
       Mark("out");
       object->GetTransform()->SetParent(nullptr);
     },
     {"OnDisable A", "out", "OnEnable A"}},

    {"DeactivatingInAwakeStopsTheObjectsOtherSteps",
     [] {
       GameObject* object = GameObject::Create("X");
       object->SetActive(false);
       Recorder* a = AddRecorder(object, "A");
       // Switching the object off here cancels what activation had still to do: A's OnEnable and
       // all of B's waking. The next activation picks up from there, so A is enabled without a
       // second Awake and B wakes for the first time.
       a->onAwake = [](Recorder& self) { self.GetGameObject()->SetActive(false); };
       AddRecorder(object, "B");
       object->SetActive(true);
       Mark("again");
       a->onAwake = nullptr;
       object->SetActive(true);
     },
     {"Awake A", "again", "OnEnable A", "Awake B", "OnEnable B"}},

    {"ExceptionInAHookIsLoggedAndTheFrameGoesOn",
     [] {
       Recorder* a = AddRecorder(GameObject::Create("X"), "A");
       AddRecorder(GameObject::Create("Y"), "B");
       // The throw costs A nothing but the rest of this hook: B is still updated, and A itself
       // still gets its LateUpdate.
       a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
       Trace().clear();
       engine::LogCapture log;
       Runtime::Step(kShortFrame);
       // The log line names the hook and the object as well as the exception's text.
       Mark(log.Contains("Exception in Update on 'X': boom") ? "logged" : "not logged");
     },
     {"Start A", "Start B", "Update A", "Update B", "LateUpdate A", "LateUpdate B", "logged"}},

    {"BatchHoldsStepsUntilItCloses",
     [] {
       {
         // Hooks wait until the batch is destroyed at the end of this block, hence "closing" ahead
         // of both Awakes and "closed" after them.
         engine::CreationBatch batch;
         GameObject* object = GameObject::Create("X");
         // Disabled while the batch is open, so A wakes when it closes but gets no OnEnable.
         AddRecorder(object, "A")->SetEnabled(false);
         AddRecorder(object, "B");
         Mark("closing");
       }
       Mark("closed");
     },
     {"closing", "Awake A", "Awake B", "OnEnable B", "closed"}},
};

class LifecycleConformance : public scenetest::EngineTest, public ::testing::WithParamInterface<Rule> {};

TEST_P(LifecycleConformance, TraceMatches) {
  GetParam().scenario();
  // The whole trace is compared, so an extra, missing or misplaced call fails the rule.
  EXPECT_EQ(Trace(), GetParam().expected);
}

// Rule names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, LifecycleConformance, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<Rule>& info) { return std::string(info.param.name); });

}  // namespace

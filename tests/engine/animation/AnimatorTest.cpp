/*
 * Runs animators over small controllers and checks the results through public queries, the posed
 * child and the messages received. The first group shares a three-state graph and covers
 * parameters, transitions, overrides, resets and events. The second changes the hierarchy between
 * frames and compares the posed transforms with a fresh path lookup. The last logs the order in
 * which several animators raise their events while some are disabled, enabled or destroyed.
 * Controllers and clips are shared by pointer, while the current state belongs to the animator.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

// Counts the messages its object receives, as a game component's handler would.
class MessageCounter : public ComponentClone<MessageCounter> {
 public:
  // Stores each message in order of arrival and reports it as handled, so a test can count any
  // event without registering for it first.
  bool OnMessage(std::string_view name) override {
    received.emplace_back(name);
    return true;
  }
  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& r : received) n += r == name ? 1 : 0;
    return n;
  }
  std::vector<std::string> received;
};

// A clip that moves the child "Body" to local y = value for its whole length.
std::shared_ptr<AnimationClip> HoldClip(std::string name, float length, bool loop, float y) {
  // The constant y identifies the clip that posed the body: in the shared graph 1 is Swim, 2 is
  // Jump and 3 is Attack. The curve spans the whole length, so the value does not depend on the
  // time sampled.
  auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
  clip->SetCurve("Body", AnimationProperty::LocalPosition, 1, AnimationCurve::Constant(0, length, y));
  return clip;
}

// A state refers to its clip by name, not by pointer, which is what lets an override controller
// exchange the clip without touching the graph. An empty clip name makes a state that has no clip,
// as "Idle" does.
AnimatorState State(std::string name, std::string clip) {
  AnimatorState state;
  state.name = std::move(name);
  state.clipName = std::move(clip);
  return state;
}

// By default a transition depends on its conditions alone. The exit time is counted in passes of
// the source clip, not in seconds: 1.0 on the half-second Attack clip means 0.5 s.
AnimatorStateTransition To(std::string destination, std::vector<AnimatorCondition> conditions,
                           bool hasExitTime = false, float exitTime = 1.0f) {
  AnimatorStateTransition t;
  t.destinationState = std::move(destination);
  t.conditions = std::move(conditions);
  t.hasExitTime = hasExitTime;
  t.exitTime = exitTime;
  return t;
}

// The creature graph in miniature: swim by default, jump while "Jump" is set,
// bite on the "Attack" trigger from any state and swim again after the bite.
std::shared_ptr<AnimatorController> MakeController() {
  auto controller = std::make_shared<AnimatorController>("Creature");
  controller->AddParameter({"Attack", AnimatorControllerParameterType::Trigger});
  controller->AddParameter({"Jump", AnimatorControllerParameterType::Bool});
  controller->AddParameter({"MoveSpeed", AnimatorControllerParameterType::Float, 1.0f});
  // The integer default is the fourth field, so the float default before it has to be filled in to
  // reach it.
  controller->AddParameter({"Level", AnimatorControllerParameterType::Int, 0.0f, 3});
  auto swim = HoldClip("Swim", 1.0f, true, 1.0f);
  swim->AddEvent(0.5f, "Stroke");
  auto attack = HoldClip("Attack", 0.5f, false, 3.0f);
  attack->AddEvent(0.25f, "AttackEvent");
  controller->AddClip(swim);
  controller->AddClip(HoldClip("Jump", 0.5f, false, 2.0f));
  controller->AddClip(attack);

  // The returned index is passed to the later calls for this layer. No default state is named: the
  // layer starts in Swim, the first state added.
  const int base = controller->AddLayer("Base Layer");
  controller->AddState(base, State("Swim", "Swim"));
  controller->AddState(base, State("Jump", "Jump"));
  controller->AddState(base, State("Attack", "Attack"));
  controller->AddTransition(base, "Swim", To("Jump", {{AnimatorConditionMode::If, "Jump"}}));
  controller->AddTransition(base, "Jump", To("Swim", {{AnimatorConditionMode::IfNot, "Jump"}}));
  // With no conditions, the exit time alone triggers this transition, so an attack ends by itself
  // once its clip has played through.
  controller->AddTransition(base, "Attack", To("Swim", {}, true, 1.0f));
  auto bite = To("Attack", {{AnimatorConditionMode::If, "Attack"}});
  // "Any state" includes Attack itself. Without this setting, a trigger raised during a bite could
  // restart the bite.
  bite.canTransitionToSelf = false;
  controller->AddAnyStateTransition(base, bite);

  // A second layer with zero weight and a state without a clip. It adds nothing to the pose and
  // gives the layer tests an index 1 to work on.
  const int upper = controller->AddLayer("Upper", 0.0f);
  controller->AddState(upper, State("Idle", ""));
  return controller;
}

// The members are public because the reset cases below are free lambdas that reach into the
// fixture from outside.
class AnimatorTest : public scenetest::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    controller = MakeController();
    object = GameObject::Create("Shark");
    body = GameObject::Create("Body", object->GetTransform());
    counter = object->AddComponent<MessageCounter>();
    animator = object->AddComponent<Animator>();
    // The object is active and the component enabled, so the animator is in its default state from
    // here on. Tests may query it without stepping a frame.
    animator->SetController(controller);
  }

  void Frames(int count, float delta = 0.1f) {
    for (int i = 0; i < count; ++i) Runtime::Step(delta);
  }
  bool InState(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }
  float BodyY() const { return body->GetTransform()->LocalPosition().y; }

  std::shared_ptr<AnimatorController> controller;
  GameObject* object = nullptr;
  GameObject* body = nullptr;
  MessageCounter* counter = nullptr;
  Animator* animator = nullptr;
};

// No frame is stepped, so these values come from binding the controller alone. A state answers
// both to its bare name and to its name prefixed with the layer's.
TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  EXPECT_TRUE(InState("Swim"));
  EXPECT_TRUE(InState("Base Layer.Swim"));
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 1.0f);
  EXPECT_EQ(animator->GetInteger("Level"), 3);
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_EQ(animator->LayerCount(), 2);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
}

struct TransitionCase {
  const char* name;
  std::function<void(Animator&)> before;
  int frames;
  const char* expectedState;
  // Read through GetBool, which also works on a trigger. False after a taken transition means that
  // the trigger was consumed.
  bool attackStillSet;
};

class AnimatorTransitionTest : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimatorTransitionTest, EndsInTheExpectedState) {
  const auto& c = GetParam();
  // The parameters are changed once, before the first frame, so what happens in later frames comes
  // from the graph and the passing time.
  c.before(*animator);
  Frames(c.frames);
  EXPECT_TRUE(InState(c.expectedState)) << c.name;
  EXPECT_EQ(animator->GetBool("Attack"), c.attackStillSet) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Graph, AnimatorTransitionTest,
    ::testing::Values(
        TransitionCase{"bool set takes the transition", [](Animator& a) { a.SetBool("Jump", true); }, 1, "Jump",
                       false},
        TransitionCase{"nothing set stays", [](Animator&) {}, 5, "Swim", false},
        TransitionCase{"trigger is consumed by the transition", [](Animator& a) { a.SetTrigger("Attack"); }, 1,
                       "Attack", false},
        TransitionCase{"trigger consumed once, no restart", [](Animator& a) { a.SetTrigger("Attack"); }, 3,
                       "Attack", false},
        TransitionCase{"exit time leads back", [](Animator& a) { a.SetTrigger("Attack"); }, 7, "Swim", false},
        TransitionCase{"reset trigger cancels it",
                       [](Animator& a) {
                         // Both calls come before any frame, so by the time transitions are
                         // evaluated the trigger is already clear.
                         a.SetTrigger("Attack");
                         a.ResetTrigger("Attack");
                       },
                       2, "Swim", false},
        TransitionCase{"hash addresses the same parameter",
                       [](Animator& a) { a.SetBool(Animator::StringToHash("Jump"), true); }, 1, "Jump", false}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// One frame is enough for both effects: the transition is taken and the new state's clip is
// sampled within the same step, so y is 2 and then 1 without a frame of delay.
TEST_F(AnimatorTest, ClearingTheBoolReturnsAndThePoseFollowsTheState) {
  animator->SetBool("Jump", true);
  Frames(1);
  EXPECT_FLOAT_EQ(BodyY(), 2.0f);
  animator->SetBool("Jump", false);
  Frames(1);
  EXPECT_TRUE(InState("Swim"));
  EXPECT_FLOAT_EQ(BodyY(), 1.0f);
}

struct OverrideCase {
  const char* name;
  bool replace;
  float expectedY;
};

class AnimatorOverrideTest : public AnimatorTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(AnimatorOverrideTest, PlaysTheModelClipOrTheSharedOne) {
  const auto& c = GetParam();
  auto model = std::make_shared<AnimatorOverrideController>(controller);
  // A null clip means no replacement, so the lookup falls back to the shared controller's clip and
  // y is 2. With a clip given, y becomes 7.
  model->SetClip("Jump", c.replace ? HoldClip("SharkJump", 0.5f, false, 7.0f) : nullptr);
  animator->SetController(model);
  animator->SetBool("Jump", true);
  Frames(2);
  // The state is still called "Jump" even when the clip played is "SharkJump", because the
  // override exchanges the clip and not the state.
  EXPECT_TRUE(InState("Jump")) << c.name;
  EXPECT_FLOAT_EQ(BodyY(), c.expectedY) << c.name;
  // The shared graph itself is untouched.
  EXPECT_EQ(controller->FindClip("Jump")->Name(), "Jump");
}

INSTANTIATE_TEST_SUITE_P(Overrides, AnimatorOverrideTest,
                         ::testing::Values(OverrideCase{"replaced", true, 7.0f},
                                           OverrideCase{"empty keeps shared", false, 2.0f}));

// An override is accepted only for a clip name that the wrapped controller has. "Fly" is not among
// them, so the count stays at 0 instead of storing an entry that could never apply.
TEST_F(AnimatorTest, OverrideOfAMissingClipIsLoggedAndIgnored) {
  LogCapture log;
  AnimatorOverrideController model(controller);
  model.SetClip("Fly", HoldClip("Fly", 1.0f, false, 0.0f));
  EXPECT_EQ(model.OverridesCount(), 0);
  EXPECT_TRUE(log.Contains("no clip 'Fly'"));
}

struct ResetCase {
  const char* name;
  std::function<void(AnimatorTest&)> reset;
};

class AnimatorResetTest : public AnimatorTest, public ::testing::WithParamInterface<ResetCase> {};

// Moves the state, a bool, a float and a layer weight away from their defaults first, so each
// later check can fail on its own. The assertion on Jump makes sure there is something to reset.
// No frame follows the reset, so the normalised time must be exactly 0.
TEST_P(AnimatorResetTest, GivesAFreshState) {
  animator->SetBool("Jump", true);
  animator->SetFloat("MoveSpeed", 4.0f);
  animator->SetLayerWeight(1, 1.0f);
  Frames(1);
  ASSERT_TRUE(InState("Jump"));
  GetParam().reset(*this);
  EXPECT_TRUE(InState("Swim")) << GetParam().name;
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 1.0f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Ways, AnimatorResetTest,
                         ::testing::Values(ResetCase{"disable and enable",
                                                     [](AnimatorTest& t) {
                                                       t.animator->SetEnabled(false);
                                                       t.animator->SetEnabled(true);
                                                     }},
                                           ResetCase{"deactivate and activate the object",
                                                     [](AnimatorTest& t) {
                                                       t.object->SetActive(false);
                                                       t.object->SetActive(true);
                                                     }}));

// The bool set while disabled would lead to Jump in the first frame of an enabled animator. After
// three frames the state is still Swim, and it can still be queried.
TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
  animator->SetEnabled(false);
  animator->SetBool("Jump", true);
  Frames(3);
  EXPECT_TRUE(InState("Swim"));
}

TEST_F(AnimatorTest, PlayJumpsToANormalisedTime) {
  animator->Play("Swim", 0, 0.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  // A layer of -1 leaves it to the animator to find the layer that has the state, here layer 0.
  // The start is a fraction of the clip, while length is in seconds; both read 0.5 here, but they
  // are different quantities.
  animator->Play("Jump", -1, 0.5f);
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Jump"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 0.5f);
}

// Without a time, Play on the current state changes nothing, so the 0.3 from three frames remains.
// On a different state it starts from 0, and the switch is visible before the next frame.
TEST_F(AnimatorTest, PlayWithoutATimeKeepsTheRunningStateAndRestartsAnother) {
  Frames(3);
  animator->Play("Swim");
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
  animator->Play("Attack");
  EXPECT_TRUE(InState("Attack"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateIsLoggedAndIgnored) {
  LogCapture log;
  animator->Play("Fly");
  EXPECT_TRUE(InState("Swim"));
  EXPECT_TRUE(log.Contains("'Fly' could not be found"));
}

// Eight frames of 0.1 s at double speed advance the one-second clip by 1.6 passes. The whole part
// is the number of completed passes, so the value is 1.6 and not the wrapped 0.6.
TEST_F(AnimatorTest, NormalisedTimeCountsLoopsAndFollowsSpeed) {
  animator->SetSpeed(2.0f);
  Frames(8);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.6f, 1e-4f);
}

struct EventCase {
  float delta;
  int frames;
  int expected;
};

class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

// The swim clip raises "Stroke" at 0.5 s of each 1 s pass, whatever the frame length.
TEST_P(AnimatorEventTest, FiresOncePerPass) {
  // Ten frames of 0.3 s step over 0.5, 1.5 and 2.5 s without landing on them, and must still fire
  // three times. Frames of 0.25 s land exactly on the event and must not fire it twice. Nine
  // frames of 0.05 s stop at 0.45 s, just short of it, and eleven reach 0.55 s.
  const auto& c = GetParam();
  Frames(c.frames, c.delta);
  EXPECT_EQ(counter->Count("Stroke"), c.expected) << "delta " << c.delta;
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, AnimatorEventTest,
                         ::testing::Values(EventCase{0.1f, 30, 3}, EventCase{0.25f, 12, 3},
                                           EventCase{0.3f, 10, 3}, EventCase{0.05f, 9, 0},
                                           EventCase{0.05f, 11, 1}, EventCase{0.2f, 13, 3}));

// The first frame enters Attack and the next ten cover 1 s, twice the clip's length. The event at
// 0.25 s must fire during the single pass and not again after the graph has returned to Swim.
TEST_F(AnimatorTest, EventOfAOneShotStateFiresOnceAndGoesToTheComponents) {
  animator->SetTrigger("Attack");
  Frames(1);
  Frames(10);
  EXPECT_EQ(counter->Count("AttackEvent"), 1);
}

// Two writes and one read of the missing name leave a single log entry, so a script that does this
// every frame does not flood the log. The read falls back to false.
TEST_F(AnimatorTest, UnknownParameterIsLoggedOnce) {
  LogCapture log;
  animator->SetBool("Fly", true);
  animator->SetBool("Fly", true);
  EXPECT_FALSE(animator->GetBool("Fly"));
  EXPECT_EQ(log.Count("parameter 'Fly' does not exist"), 1);
}

// A write through the wrong type is dropped instead of being converted, so the bool stays false
// although 1 would convert to true.
TEST_F(AnimatorTest, WrongParameterTypeIsLoggedAndIgnored) {
  LogCapture log;
  animator->SetFloat("Jump", 1.0f);
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_TRUE(log.Contains("'Jump' is a bool, not a float"));
}

// A weight above 1 is clamped to 1 without being refused. A layer index past the two that exist is
// reported in the log instead.
TEST_F(AnimatorTest, LayerWeightsAreHeldToRangeAndBadLayersLogged) {
  animator->SetLayerWeight(1, 2.0f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
  LogCapture log;
  animator->SetLayerWeight(5, 1.0f);
  EXPECT_TRUE(log.Contains("no layer 5"));
  EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
}

// The state is added after the animator has already bound the controller, so anything it derived
// from the graph is out of date. Play must notice the change and find the new state. Its name
// differs from its clip's, "Attack", which already exists.
TEST_F(AnimatorTest, AChangedControllerIsBoundAgain) {
  const int base = 0;
  controller->AddState(base, State("Death", "Attack"));
  animator->Play("Death");
  EXPECT_TRUE(InState("Death"));
}

// The copy shares the controller by pointer but not the running state: it starts in Swim while the
// original stays in Jump. Making the copy must not disturb the original either.
TEST_F(AnimatorTest, InstantiatedCopyRunsTheSameGraphOnItsOwn) {
  animator->SetBool("Jump", true);
  Frames(1);
  GameObject* copy = Instantiate(*object);
  auto* copied = copy->GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetController(), controller);
  EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("Swim"));
  EXPECT_TRUE(InState("Jump"));
}

// The animator keeps the transform each track drives between frames. After
// every change to the names or order of the transforms below it (or to the
// clip's tracks) the pose must land where a fresh search by path lands.
struct BindingCase {
  const char* name;
  // Changes the tree under root (Shark: Body/Tail, Body/Fin, Other/Tail).
  std::function<void(GameObject& root, std::vector<GameObject*>& made)> change;
};

class AnimatorBindingTest : public scenetest::EngineTest, public ::testing::WithParamInterface<BindingCase> {
 protected:
  // Differs from the zero that transforms are reset to before each check, so a posed transform can
  // be told from an untouched one.
  static constexpr float kPosed = 5.0f;

  void SetUp() override {
    EngineTest::SetUp();
    clip = std::make_shared<AnimationClip>("Wag", 1.0f, true);
    // The path has two parts, and another Tail exists under Other. A lookup by the last name alone
    // could therefore pose the wrong transform.
    clip->SetCurve("Body/Tail", AnimationProperty::LocalPosition, 1, AnimationCurve::Constant(0, 1.0f, kPosed));
    auto graph = std::make_shared<AnimatorController>("Wagger");
    graph->AddClip(clip);
    graph->AddState(graph->AddLayer("Base Layer"), State("Wag", "Wag"));
    root = GameObject::Create("Shark");
    GameObject* body = Make("Body", root);
    Make("Tail", body);
    Make("Fin", body);
    Make("Tail", Make("Other", root));
    root->AddComponent<Animator>()->SetController(graph);
  }

  // Records the object as well as creating it, because only objects in this list are cleared and
  // checked. Changes that create objects directly have to add them to the list themselves.
  GameObject* Make(const char* name, GameObject* parent) {
    made.push_back(GameObject::Create(name, parent->GetTransform()));
    return made.back();
  }

  // Clears every pose, plays a frame and checks that exactly the transforms
  // a fresh search finds for the clip's paths were posed.
  void ExpectPosedWhereSearchFinds(const char* step) {
    SCOPED_TRACE(step);
    // Clearing first matters: a transform that was posed in an earlier frame and is no longer a
    // target would otherwise keep its value and look as if it had just been posed.
    for (GameObject* object : made) {
      if (!object->IsDestroyed()) object->GetTransform()->SetLocalPosition(Vector3::Zero());
    }
    Runtime::Step(0.1f);
    // The lookup is repeated here from the clip's current tracks, after the frame, to serve as the
    // reference. The results are merely compared with known objects, so a path without a match, as
    // after "TailRenamed", just means that nothing should be posed.
    std::vector<const Transform*> targets;
    for (const AnimationTrack& track : clip->Tracks()) targets.push_back(root->GetTransform()->Find(track.path));
    for (GameObject* object : made) {
      if (object->IsDestroyed()) continue;
      const Transform* transform = object->GetTransform();
      const bool target = std::find(targets.begin(), targets.end(), transform) != targets.end();
      EXPECT_EQ(transform->LocalPosition().y, target ? kPosed : 0.0f) << object->Name();
    }
  }

  std::shared_ptr<AnimationClip> clip;
  GameObject* root = nullptr;
  std::vector<GameObject*> made;
};

// The first check makes the animator bind its tracks before anything changes; without it, the
// change would come before there was a binding to go stale. The last check shows that the new
// binding survives into the next frame.
TEST_P(AnimatorBindingTest, PosesWhatAFreshSearchFinds) {
  ExpectPosedWhereSearchFinds("before the change");
  GetParam().change(*root, made);
  ExpectPosedWhereSearchFinds("after the change");
  ExpectPosedWhereSearchFinds("a frame later");
}

// The result of the lookup is used directly, so the path must exist at the moment of the call.
// Cases that rename several objects have to use the names valid at each step.
GameObject* Child(GameObject& root, const char* path) { return root.GetTransform()->Find(path)->GetGameObject(); }

INSTANTIATE_TEST_SUITE_P(
    HierarchyChanges, AnimatorBindingTest,
    ::testing::Values(
        BindingCase{"Nothing", [](GameObject&, std::vector<GameObject*>&) {}},
        BindingCase{"TailRenamed", [](GameObject& r, auto&) { Child(r, "Body/Tail")->SetName("Stump"); }},
        BindingCase{"FinRenamedTail",
                    [](GameObject& r, auto&) {
                      // The old Tail still exists under the same parent after this, so a kept
                      // pointer to it remains usable but is wrong: the path now leads to the
                      // former Fin.
                      Child(r, "Body/Tail")->SetName("Stump");
                      Child(r, "Body/Fin")->SetName("Tail");
                    }},
        BindingCase{"BodyRenamedAndOtherNamedBody",
                    [](GameObject& r, auto&) {
                      // Here the change is above the target. The old Tail keeps its own name and
                      // parent, yet "Body/Tail" now leads to the child of the former Other.
                      Child(r, "Body")->SetName("Trunk");
                      Child(r, "Other")->SetName("Body");
                    }},
        BindingCase{"TailMovedUnderOther",
                    [](GameObject& r, auto&) {
                      // No child of Body is called Tail any more, and Other has two. The expected
                      // outcome is that neither is posed.
                      Child(r, "Body/Tail")->GetTransform()->SetParent(Child(r, "Other")->GetTransform());
                    }},
        BindingCase{"OtherTailMovedUnderBodyFirst",
                    [](GameObject& r, auto&) {
                      // Body now has two children named Tail. Their sibling order decides which
                      // one the search meets first, so a change of order alone must lead to a new
                      // binding.
                      Transform* tail = Child(r, "Other/Tail")->GetTransform();
                      tail->SetParent(Child(r, "Body")->GetTransform());
                      tail->SetSiblingIndex(0);
                    }},
        BindingCase{"NewTailCreatedFirst",
                    [](GameObject& r, std::vector<GameObject*>& made) {
                      made.push_back(GameObject::Create("Tail", Child(r, "Body")->GetTransform()));
                      made.back()->GetTransform()->SetAsFirstSibling();
                    }},
        BindingCase{"TailDestroyedAndAnotherMade",
                    [](GameObject& r, std::vector<GameObject*>& made) {
                      GameObject* tail = Child(r, "Body/Tail");
                      // Taken out of the list before it is destroyed, since the checks call
                      // methods on each listed object. The replacement has the same path but is a
                      // different transform.
                      made.erase(std::find(made.begin(), made.end(), tail));
                      DestroyImmediate(tail);
                      made.push_back(GameObject::Create("Tail", Child(r, "Body")->GetTransform()));
                    }},
        BindingCase{"BodyReplacedByACopy",
                    [](GameObject& r, std::vector<GameObject*>& made) {
                      GameObject* body = Child(r, "Body");
                      GameObject* copy = Instantiate(*body, r.GetTransform());
                      copy->GetTransform()->SetAsFirstSibling();
                      // Named explicitly so that the path matches whatever name the copy was
                      // given. Two children are then called Body, with the copy first, and the
                      // original Tail is left unchanged in its place.
                      copy->SetName("Body");
                      made.push_back(copy);
                      made.push_back(copy->GetTransform()->Find("Tail")->GetGameObject());
                    }},
        BindingCase{"RootMovedUnderAnotherParent",
                    [](GameObject& r, std::vector<GameObject*>&) {
                      // Paths are relative to the animator's object, so moving that object under a
                      // holder must leave the target the same.
                      r.GetTransform()->SetParent(GameObject::Create("Holder")->GetTransform());
                    }}),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

// New tracks on the clip are bound at the next sample.
TEST_F(AnimatorBindingTest, ClipGivenAnotherTrackPosesItsTargetToo) {
  // The clip is edited while the animator is using it, and the controller is not assigned again.
  // Once the tracks are cleared, the transforms must stay at the zero that the check gave them.
  ExpectPosedWhereSearchFinds("one track");
  clip->SetCurve("Other/Tail", AnimationProperty::LocalPosition, 1, AnimationCurve::Constant(0, 1.0f, kPosed));
  ExpectPosedWhereSearchFinds("two tracks");
  clip->ClearTracks();
  ExpectPosedWhereSearchFinds("no track");
}


// Logs which animator raised the frame's event, so the log is the order the
// frame advanced them in; an optional hook runs in the handler.
class AdvanceLog : public ComponentClone<AdvanceLog> {
 public:
  bool OnMessage(std::string_view name) override {
    if (name != "Beat") return false;
    log->append(GetGameObject()->Name());
    // Runs after the name has been logged, so whatever the hook does to the animators cannot
    // remove this entry from the frame's order.
    if (onBeat) onBeat();
    return true;
  }
  // Points to the fixture's string, which all loggers share, so their entries form one sequence.
  // It must be set before the first "Beat" arrives.
  std::string* log = nullptr;
  std::function<void()> onBeat;
};

// Animators named A..E enabled in that order, each raising "Beat" on every
// frame (a quarter-second loop with its event at the start, stepped a
// quarter of a second a frame).
class AdvanceOrderTest : public scenetest::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    auto clip = std::make_shared<AnimationClip>("Beat", 0.25f, true);
    // The event lies at the start of a clip exactly as long as the frame step, so each advance
    // crosses one start and logs one letter. A quarter is exact in binary, so no rounding builds
    // up to skip or double an event.
    clip->AddEvent(0.0f, "Beat");
    controller = std::make_shared<AnimatorController>("Beat");
    controller->AddClip(clip);
    controller->AddState(controller->AddLayer("Base"), State("Beat", "Beat"));
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      GameObject* object = GameObject::Create(name);
      AdvanceLog* logger = object->AddComponent<AdvanceLog>();
      logger->log = &log;
      loggers.push_back(logger);
      object->AddComponent<Animator>()->SetController(controller);
    }
  }
  // Maps 'A' to index 0 and so on up to 'E'. It goes through the logger on the same object, so it
  // also finds an animator that is disabled, but a destroyed one cannot be addressed again.
  Animator* AnimatorOf(char name) { return loggers[static_cast<std::size_t>(name - 'A')]->GetComponent<Animator>(); }
  // The log is cleared first, so the returned string holds the letters of this one frame in the
  // order in which the animators advanced.
  std::string Frame() {
    log.clear();
    Runtime::Step(0.25f);
    return log;
  }

  std::shared_ptr<AnimatorController> controller;
  std::vector<AdvanceLog*> loggers;
  std::string log;
};

struct AdvanceOrderCase {
  const char* name;
  // Per step: '-' disables, '+' enables, 'x' destroys the named animator ("-C").
  std::vector<std::string> changes;
  std::string expected;
};

class AdvanceOrderCaseTest : public AdvanceOrderTest, public ::testing::WithParamInterface<AdvanceOrderCase> {};

// Leaving and joining keep the order of enabling, whatever the list's gaps:
// a frame's events and whatever their handlers do depend on that order.
TEST_P(AdvanceOrderCaseTest, AdvancesInTheOrderOfEnabling) {
  // Asserted as the starting point: unless the order is right before the changes, the strings
  // below say nothing about them.
  ASSERT_EQ(Frame(), "ABCDE");
  for (const std::string& change : GetParam().changes) {
    Animator* animator = AnimatorOf(change[1]);
    if (change[0] == 'x') {
      DestroyImmediate(animator);
    } else {
      // Enabling after disabling counts as joining anew, so the position is lost: "-B" and then
      // "+B" turns ABCDE into ACDEB.
      animator->SetEnabled(change[0] == '+');
    }
  }
  EXPECT_EQ(Frame(), GetParam().expected);
  // A second frame without further changes guards against a clean-up of the list that happens
  // later and reorders it.
  EXPECT_EQ(Frame(), GetParam().expected) << "a frame later";
}

// In "MostLeaveAndSomeComeBack" only E stays enabled throughout, then C and A join behind it,
// giving ECA. In "AllLeaveAndComeBack" nothing of the old order remains, and the result is simply
// the order of return, DBE.
INSTANTIATE_TEST_SUITE_P(
    Changes, AdvanceOrderCaseTest,
    ::testing::Values(AdvanceOrderCase{"Nothing", {}, "ABCDE"},
                      AdvanceOrderCase{"MiddleLeaves", {"-C"}, "ABDE"},
                      AdvanceOrderCase{"FirstAndLastLeave", {"-A", "-E"}, "BCD"},
                      AdvanceOrderCase{"EnabledAgainGoesLast", {"-B", "+B"}, "ACDEB"},
                      AdvanceOrderCase{"DestroyedInTheMiddle", {"xC"}, "ABDE"},
                      AdvanceOrderCase{"DisabledThenDestroyed", {"-B", "xB", "-D"}, "ACE"},
                      AdvanceOrderCase{"MostLeaveAndSomeComeBack", {"-A", "-B", "-C", "-D", "+C", "+A"}, "ECA"},
                      AdvanceOrderCase{"AllLeaveAndComeBack", {"-A", "-B", "-C", "-D", "-E", "+D", "+B", "+E"}, "DBE"}),
    [](const auto& info) { return std::string(info.param.name); });

// A handler that switches animators off and on mid-frame: those later in the
// list that it switched off skip this frame, and one it switches on joins at
// the end, from the next frame on.
TEST_F(AdvanceOrderTest, AHandlerChangingTheListMidFrameKeepsTheRestInOrder) {
  // Runs while B is being advanced. D is later in the list and has not had its turn, so it drops
  // out of this frame. A has already had its turn, and moving it to the end must not give it a
  // second one, hence ABCE and then BCEA.
  loggers[1]->onBeat = [this] {
    AnimatorOf('D')->SetEnabled(false);
    AnimatorOf('A')->SetEnabled(false);
    AnimatorOf('A')->SetEnabled(true);
    // Makes the hook act once. If it stayed, it would switch D off and send A to the end again in
    // later frames, which are meant just to observe the result.
    loggers[1]->onBeat = nullptr;
  };
  EXPECT_EQ(Frame(), "ABCE");
  EXPECT_EQ(Frame(), "BCEA");
  // D left during the earlier frame, so it returns behind A, which had rejoined before it.
  AnimatorOf('D')->SetEnabled(true);
  EXPECT_EQ(Frame(), "BCEAD");
}

}  // namespace

/*
 * Runs one set of tests over four UIAnimation components, each built by a factory function and
 * described by a record of where it differs. The fixture creates a parent and a child element,
 * lets the factory add the component to the child and gives it a pass of 0.5 s. The tests start
 * passes, advance frames with Step and then look at the end counter, the animating flag and the
 * routine handle. A separate test restarts a scale animation from inside its own end action.
 */
#include "ui/toolkit/UIAnimation.h"

#include <functional>
#include <string>

#include "engine/core/TimeScaleRequest.h"
#include "engine/sequence/SequenceHandle.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/UIFadeAnimation.h"
#include "ui/toolkit/UIMoveAnimation.h"
#include "ui/toolkit/UIRotateAnimation.h"
#include "ui/toolkit/UIScaleAnimation.h"

namespace {

using engine::GameObject;

// What every member of the family shares: how a start replaces a pass, when
// the end action runs, and what an inactive object or a stopped clock does.
struct MemberCase {
  const char* name;
  std::function<UIAnimation*(GameObject*)> add;
  // The animTime that ends a pass inside the start call.
  float instantTime;
  // Ends at time scale 0 when timed in real time.
  bool endsWhileTimeStands;
  // Clears animating at the end.
  bool clearsAnimating;
};

UIAnimation* AddScale(GameObject* object) {
  auto* scale = object->AddComponent<UIScaleAnimation>();
  scale->scaleToInitScale = true;
  scale->deltaScale = {0.5f, 0.5f, 0.5f};
  return scale;
}

UIAnimation* AddMove(GameObject* object) {
  auto* move = object->AddComponent<UIMoveAnimation>();
  move->deltaPos = {40.0f, 0.0f};
  return move;
}

UIAnimation* AddRotate(GameObject* object) {
  auto* rotate = object->AddComponent<UIRotateAnimation>();
  rotate->rotateSpeed = 90.0f;
  return rotate;
}

// The CanvasGroup goes on first because a fade looks for it on creation and logs a message if
// there is none. With repeatNum 0 the fade would go back and forth without end, so 1 is needed for
// the end action to run.
UIAnimation* AddFade(GameObject* object) {
  object->AddComponent<engine::CanvasGroup>();
  auto* fade = object->AddComponent<UIFadeAnimation>();
  fade->startFromTransparent = true;
  fade->repeatNum = 1;
  return fade;
}

class FamilyTest : public toolkittest::ToolkitTest, public ::testing::WithParamInterface<MemberCase> {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    parent = Element("Screen");
    element = Element("Element", parent);
    animation = GetParam().add(element->GetGameObject());
    // Four default frames of 0.125 s. Step(2) therefore stops halfway through a pass, while
    // Step(12), 1.5 s, goes well beyond its end.
    animation->animTime = 0.5f;
  }

  engine::RectTransform* parent = nullptr;
  engine::RectTransform* element = nullptr;
  UIAnimation* animation = nullptr;
};

TEST_P(FamilyTest, AFinishedPassInvokesItsEndActionOnce) {
  toolkittest::EndCounter ended;
  animation->StartAnimation(false, false, ended.Action());
  EXPECT_TRUE(animation->animating);
  EXPECT_EQ(ended.count, 0);
  // Eight frames more than the pass needs, so a second call of the end action would show as a
  // count of 2.
  Step(12);
  EXPECT_EQ(ended.count, 1);
  EXPECT_EQ(animation->animating, !GetParam().clearsAnimating);
  // The routine handle tells for each member that the pass is over; animating can't, since a fade
  // leaves it set.
  EXPECT_FALSE(animation->animationRoutine.IsRunning());
}

// The first pass is cut off at 0.25 s of its 0.5 s. The 1.5 s after the restart would be enough
// for both passes to end, so a count of 0 means the first one was really stopped.
TEST_P(FamilyTest, ARestartedPassNeverInvokesItsEndAction) {
  toolkittest::EndCounter first;
  toolkittest::EndCounter second;
  animation->StartAnimation(false, false, first.Action());
  Step(2);
  animation->StartAnimation(true, false, second.Action());
  Step(12);
  EXPECT_EQ(first.count, 0);
  EXPECT_EQ(second.count, 1);
}

// The count is checked before any frame runs, so the action has to be called by StartAnimation
// itself. The three frames afterwards show that no leftover sequence calls it again.
TEST_P(FamilyTest, AnInstantPassEndsInsideTheStartCall) {
  animation->animTime = GetParam().instantTime;
  toolkittest::EndCounter ended;
  animation->StartAnimation(false, false, ended.Action());
  EXPECT_EQ(ended.count, 1);
  EXPECT_EQ(animation->animating, !GetParam().clearsAnimating);
  Step(3);
  EXPECT_EQ(ended.count, 1);
}

// Only the parent is switched off, so the element is inactive through its hierarchy. The refused
// start is dropped, not queued: once the parent is back, 1.5 s go by without an end action or a
// change of scale or position.
TEST_P(FamilyTest, AnInactiveObjectIgnoresTheStart) {
  parent->GetGameObject()->SetActive(false);
  const engine::Vector3 scale = element->LocalScale();
  const engine::Vector2 position = element->AnchoredPosition();
  toolkittest::EndCounter ended;
  animation->StartAnimation(false, false, ended.Action());
  EXPECT_FALSE(animation->animating);
  EXPECT_FALSE(animation->animationRoutine);
  parent->GetGameObject()->SetActive(true);
  Step(12);
  EXPECT_EQ(ended.count, 0);
  EXPECT_EQ(element->LocalScale(), scale);
  EXPECT_EQ(element->AnchoredPosition(), position);
}

TEST_P(FamilyTest, DeactivationFreezesThePassWithoutItsEndAction) {
  toolkittest::EndCounter ended;
  animation->StartAnimation(false, false, ended.Action());
  Step(2);
  parent->GetGameObject()->SetActive(false);
  // Read after the deactivation, halfway through the pass, so the comparison below covers the
  // twelve frames in which nothing may move.
  const engine::Vector3 scale = element->LocalScale();
  const engine::Vector2 position = element->AnchoredPosition();
  const engine::Quaternion rotation = element->LocalRotation();
  Step(12);
  EXPECT_EQ(ended.count, 0);
  EXPECT_TRUE(animation->animating) << "left set";
  EXPECT_EQ(element->LocalScale(), scale);
  EXPECT_EQ(element->AnchoredPosition(), position);
  EXPECT_EQ(element->LocalRotation(), rotation);
}

// Step moves real time on even at time scale 0. The second half starts the same component again on
// game time, which also replaces a first pass that is still waiting, as a fade's is.
TEST_P(FamilyTest, AtTimeScaleZeroOnlyRealTimePassesEnd) {
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(0.0f);
  toolkittest::EndCounter realTime;
  animation->StartAnimation(false, false, realTime.Action());
  Step(12);
  EXPECT_EQ(realTime.count, GetParam().endsWhileTimeStands ? 1 : 0);

  animation->useRealTime = false;
  toolkittest::EndCounter gameTime;
  animation->StartAnimation(false, false, gameTime.Action());
  Step(12);
  EXPECT_EQ(gameTime.count, 0);
}

TEST_P(FamilyTest, AnimateOnEnableStartsForwardsOnEveryActivation) {
  animation->animateOnEnable = true;
  parent->GetGameObject()->SetActive(false);
  EXPECT_FALSE(animation->animating);
  parent->GetGameObject()->SetActive(true);
  EXPECT_TRUE(animation->animating);
  EXPECT_TRUE(animation->animationRoutine.IsRunning());
  // The copied handle still refers to the old sequence after the component stores a new one, so
  // the test can ask whether the old one was stopped.
  const engine::SequenceHandle first = animation->animationRoutine;
  // Toggling the component alone, with its object active throughout, also counts as an activation,
  // even while a pass is running.
  animation->SetEnabled(false);
  animation->SetEnabled(true);
  EXPECT_FALSE(first.IsRunning()) << "the new pass replaced the old";
  EXPECT_TRUE(animation->animationRoutine.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Members, FamilyTest,
                         ::testing::Values(MemberCase{"Scale", AddScale, 0.0f, true, true},
                                           MemberCase{"Move", AddMove, 0.0f, true, true},
                                           // animTime 0 spins for ever; a negative one ends at once.
                                           MemberCase{"Rotate", AddRotate, -1.0f, true, true},
                                           // A fade's passes run on game time and it leaves animating set.
                                           MemberCase{"Fade", AddFade, -1.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class RestartFromEndActionTest : public toolkittest::ToolkitTest {};

// AddScale leaves animTime at its default, with which the first pass ends inside the start call.
// The lambda thus runs while the outer StartAnimation is still on the stack, and that outer call
// must not overwrite the handle stored by the inner one, or nothing could stop the second pass.
TEST_F(RestartFromEndActionTest, AStartFromAnInstantEndActionKeepsTheNewPassInTheSlot) {
  engine::RectTransform* rect = Element("Pop");
  auto* scale = static_cast<UIScaleAnimation*>(AddScale(rect->GetGameObject()));
  toolkittest::EndCounter second;
  scale->StartAnimation(false, false, [&] {
    scale->animTime = 0.5f;
    scale->StartAnimation(true, false, second.Action());
  });
  EXPECT_TRUE(scale->animating) << "the second pass runs";
  EXPECT_TRUE(scale->animationRoutine.IsRunning()) << "and the slot holds it";

  // A third start must stop the second, which therefore never ends.
  scale->StartAnimation(false, false, nullptr);
  // Eight frames are 1 s, twice the 0.5 s that the lambda left in animTime, so the third pass is
  // over and the second would be too.
  Step(8);
  EXPECT_EQ(second.count, 0);
  EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);
  EXPECT_FALSE(scale->animating);
}

}  // namespace

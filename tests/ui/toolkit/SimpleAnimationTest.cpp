/*
 * Runs one set of tests over the move, scale and spin animations to pin what they share: the end
 * action, Animating, restarts, inactive objects, and game time against real time. A SimpleCase
 * supplies a function that adds one animation, and the tests then drive it through the
 * SimpleAnimation base alone. Passes last 0.5 s, which is four frames of 0.125 s, so an end action
 * can be pinned to an exact frame. The capture tests after them check where the start values come
 * from, and that an earlier Init wins over the capture on activation.
 */
#include "engine/core/TimeScaleRequest.h"
#include "ui/toolkit/SimpleAnimation.h"

#include <functional>
#include <string>

#include "ui/toolkit/SimpleMoveAnimation.h"
#include "ui/toolkit/SimpleRotateAnimation.h"
#include "ui/toolkit/SimpleScaleAnimation.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// What the three Simple animations share: the start, the end action, the
// inactive object and the two clocks.
struct SimpleCase {
  // Doubles as the test name suffix, so it must be unique in the list and hold only characters
  // gtest accepts.
  const char* name;
  std::function<SimpleAnimation*(GameObject*)> add;
  // The AnimTime that ends a pass inside the start call.
  float instantTime;
};

SimpleAnimation* AddMove(GameObject* object) {
  auto* move = object->AddComponent<SimpleMoveAnimation>();
  move->DeltaPos = {10.0f, 0.0f};
  return move;
}

SimpleAnimation* AddScale(GameObject* object) {
  auto* scale = object->AddComponent<SimpleScaleAnimation>();
  scale->DeltaScale = {1.0f, 1.0f, 1.0f};
  return scale;
}

SimpleAnimation* AddSpin(GameObject* object) {
  auto* rotate = object->AddComponent<SimpleRotateAnimation>();
  rotate->RotateSpeeds = {0.0f, 0.0f, 90.0f};
  return rotate;
}

class SimpleFamilyTest : public toolkittest::ToolkitTest, public ::testing::WithParamInterface<SimpleCase> {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    object = GameObject::Create("Coin");
    animation = GetParam().add(object);
    animation->AnimTime = 0.5f;
  }

  GameObject* object = nullptr;
  SimpleAnimation* animation = nullptr;
};

TEST_P(SimpleFamilyTest, AFinishedPassInvokesItsEndActionOnceAndClearsAnimating) {
  toolkittest::EndCounter ended;
  animation->StartAnimation(false, ended.Action());
  EXPECT_TRUE(animation->Animating());
  // Three frames reach 0.375 s of 0.5 s, so the pass is still open; the fourth ends it.
  Step(3);
  EXPECT_EQ(ended.count, 0);
  Step();
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(animation->Animating());
  Step(3);
  EXPECT_EQ(ended.count, 1);
}

TEST_P(SimpleFamilyTest, ARestartedPassNeverInvokesItsEndAction) {
  toolkittest::EndCounter first;
  toolkittest::EndCounter second;
  animation->StartAnimation(false, first.Action());
  Step(2);
  animation->StartAnimation(true, second.Action());
  // A further 1 s outlasts both passes, so a first pass that was still alive would have ended and
  // been counted.
  Step(8);
  EXPECT_EQ(first.count, 0);
  EXPECT_EQ(second.count, 1);
}

TEST_P(SimpleFamilyTest, AnInstantPassEndsInsideTheStartCall) {
  animation->AnimTime = GetParam().instantTime;
  toolkittest::EndCounter ended;
  animation->StartAnimation(false, ended.Action());
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(animation->Animating());
}

TEST_P(SimpleFamilyTest, AnInactiveObjectIgnoresTheStart) {
  object->SetActive(false);
  toolkittest::EndCounter ended;
  animation->StartAnimation(false, ended.Action());
  EXPECT_FALSE(animation->Animating());
  object->SetActive(true);
  Step(8);
  EXPECT_EQ(ended.count, 0);
}

TEST_P(SimpleFamilyTest, RealTimeRunsAtTimeScaleZeroAndGameTimeStands) {
  engine::TimeScaleRequest scaleRequest;
  // Scale zero stops the game clock but not the real one: four frames end the real-time pass,
  // while the game-time pass is still open after eight.
  scaleRequest.Set(0.0f);
  animation->UseRealTime = true;
  toolkittest::EndCounter realTime;
  animation->StartAnimation(false, realTime.Action());
  Step(4);
  EXPECT_EQ(realTime.count, 1);

  animation->UseRealTime = false;
  toolkittest::EndCounter gameTime;
  animation->StartAnimation(false, gameTime.Action());
  Step(8);
  EXPECT_EQ(gameTime.count, 0);
  EXPECT_TRUE(animation->Animating());
}

TEST_P(SimpleFamilyTest, DeactivationLeavesAnimatingSet) {
  toolkittest::EndCounter ended;
  animation->StartAnimation(false, ended.Action());
  Step();
  object->SetActive(false);
  // Deactivation drops the running pass without its end action, and activating again does not
  // resume it. Code that waits for Animating to clear would go on waiting.
  object->SetActive(true);
  Step(8);
  EXPECT_EQ(ended.count, 0);
  EXPECT_TRUE(animation->Animating());
}

TEST_P(SimpleFamilyTest, AnimateOnEnableStartsAForwardPassOnEveryActivation) {
  animation->AnimateOnEnable = true;
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(animation->Animating());
  // The handle is read as well because Animating can stay set with no pass running.
  EXPECT_TRUE(animation->animationRoutine.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Members, SimpleFamilyTest,
                         ::testing::Values(SimpleCase{"Move", AddMove, 0.0f}, SimpleCase{"Scale", AddScale, 0.0f},
                                           // A spin of AnimTime 0 never ends; a negative one ends at once.
                                           SimpleCase{"Spin", AddSpin, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class SimpleCaptureTest : public toolkittest::ToolkitTest {};

TEST_F(SimpleCaptureTest, APlainObjectCapturesItsLocalPositionAndAUiElementItsAnchoredOne) {
  GameObject* plain = GameObject::Create("Plain");
  plain->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
  // Adding the component to an inactive object leaves the capture to the activation below.
  plain->SetActive(false);
  auto* plainMove = plain->AddComponent<SimpleMoveAnimation>();
  plain->SetActive(true);
  // InitPos is a Vector2, so the z of 3 is not kept.
  EXPECT_EQ(plainMove->InitPos(), engine::Vector2(1.0f, 2.0f));
  EXPECT_EQ(plainMove->rectTransform, nullptr);
  EXPECT_EQ(plainMove->cachedTransform, plain->GetTransform());

  engine::RectTransform* rect = InactiveElement("Ui");
  rect->SetAnchoredPosition({30.0f, 40.0f});
  rect->SetLocalScale({2.0f, 2.0f, 2.0f});
  auto* uiMove = rect->GetGameObject()->AddComponent<SimpleMoveAnimation>();
  rect->GetGameObject()->SetActive(true);
  EXPECT_EQ(uiMove->InitPos(), engine::Vector2(30.0f, 40.0f));
  EXPECT_EQ(uiMove->InitScale(), Vector3(2.0f, 2.0f, 2.0f));
  EXPECT_EQ(uiMove->rectTransform, rect);
}

TEST_F(SimpleCaptureTest, AnInitBeforeTheFirstActivationStands) {
  GameObject* coin = GameObject::Create("Coin");
  coin->SetActive(false);
  auto* move = coin->AddComponent<SimpleMoveAnimation>();
  move->Init({5.0f, 6.0f, 7.0f}, {1.0f, 1.0f, 1.0f});
  // Without the earlier Init this activation would capture the object's own position; the given
  // (5, 6) must survive it.
  coin->SetActive(true);
  EXPECT_EQ(move->InitPos(), engine::Vector2(5.0f, 6.0f));
  EXPECT_EQ(move->DeltaPos, engine::Vector2(1.0f, 1.0f));
}

}  // namespace

/*
 * Checks which animation type a Stickman gets, the heading that goes with it, and the animator
 * state it ends in. TriggerGraph uses each type's name for a trigger, a state and the condition
 * between them, so firing a trigger leads to the state of the same name. Init settles type,
 * heading and angles; StartMove and one engine step then carry the type into the animator. Where
 * the outcome of a draw matters, the random integers are scripted before Init.
 */
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/Stickman.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// One state per animation type, entered from any state by its trigger.
std::shared_ptr<engine::AnimatorController> TriggerGraph() {
  auto controller = std::make_shared<engine::AnimatorController>("Stickman");
  const int base = controller->AddLayer("Base");
  // Idle stands for no animation type and no transition leads into it, so once a trigger has fired
  // nothing here returns to it.
  controller->AddState(base, engine::AnimatorState{"Idle", "", 1.0f, {}});
  // Count ends the enumeration, so a type inserted before it gets its trigger, state and
  // transition without a change here.
  for (int type = 0; type < static_cast<int>(StickmanAnimType::Count); ++type) {
    const std::string name(StickmanAnimTriggerName(static_cast<StickmanAnimType>(type)));
    engine::AnimatorControllerParameter trigger;
    trigger.name = name;
    trigger.type = engine::AnimatorControllerParameterType::Trigger;
    controller->AddParameter(trigger);
    controller->AddState(base, engine::AnimatorState{name, "", 1.0f, {}});
    engine::AnimatorStateTransition transition;
    transition.destinationState = name;
    transition.conditions = {{engine::AnimatorConditionMode::If, name, 0.0f}};
    controller->AddAnyStateTransition(base, transition);
  }
  // No transition depends on this parameter. It is there for code that writes a speed to the
  // animators, as SetMoveSpeed does.
  engine::AnimatorControllerParameter speed;
  speed.name = "MoveSpeed";
  controller->AddParameter(speed);
  return controller;
}

class StickmanTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = GameObject::Create("Stickman");
    object->AddComponent<engine::SphereCollider>();
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    animator = object->AddComponent<engine::Animator>();
    animator->SetController(TriggerGraph());
    // Added last, after the collider, the body and the animator with its controller, so that they
    // are all present when it looks for them.
    stickman = object->AddComponent<Stickman>();
  }

  GameObject* object = nullptr;
  engine::Animator* animator = nullptr;
  Stickman* stickman = nullptr;
};

struct MoveDirectionCase {
  StickmanAnimType type;
  Vector2 heading;
};

// GetMoveDirection is static and needs no scene, so this does without the engine fixture.
class StickmanMoveDirectionTest : public ::testing::TestWithParam<MoveDirectionCase> {};

TEST_P(StickmanMoveDirectionTest, HeadingOfEachType) {
  EXPECT_EQ(Stickman::GetMoveDirection(GetParam().type), GetParam().heading);
}

// Swim2 is the one type that heads up. Dive, the end marker Count and a number outside the
// enumeration all fall back to a zero heading.
INSTANTIATE_TEST_SUITE_P(
    Types, StickmanMoveDirectionTest,
    ::testing::Values(MoveDirectionCase{StickmanAnimType::Swim1, {1, 0}}, MoveDirectionCase{StickmanAnimType::Swim2, {0, 1}},
                      MoveDirectionCase{StickmanAnimType::Swim3, {1, 0}}, MoveDirectionCase{StickmanAnimType::Swim4, {1, 0}},
                      MoveDirectionCase{StickmanAnimType::Swim5, {1, 0}}, MoveDirectionCase{StickmanAnimType::Work, {1, 0}},
                      MoveDirectionCase{StickmanAnimType::Dive, {0, 0}}, MoveDirectionCase{StickmanAnimType::Count, {0, 0}},
                      MoveDirectionCase{static_cast<StickmanAnimType>(42), {0, 0}}));

TEST_F(StickmanTest, AGroundStickmanWorks) {
  // The last argument is the ground flag. With it set the type is Work whatever a draw would give,
  // so no random numbers are scripted.
  stickman->Init(Vector3(2, -30, 0), false, true);
  EXPECT_EQ(stickman->animType, StickmanAnimType::Work);
  EXPECT_EQ(stickman->direction, Vector2(1, 0));
  EXPECT_EQ(object->GetTransform()->LocalEulerAngles(), Vector3(0, 0, 0));

  stickman->StartMove();
  // The state changes while the engine steps, so the name is read only after a step has followed
  // StartMove.
  engine::Runtime::Step(0.02f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Work"));
}

// Dive and Work are drawn again until a swimming style comes up.
TEST_F(StickmanTest, ASwimmerRedrawsDivingAndWorking) {
  // 5 and 6 are the two types refused to a swimmer, so four draws are thrown away and the fifth,
  // 1, gives Swim2.
  engine::Random::ScriptInts({5, 6, 6, 5, 1});
  stickman->Init(Vector3(0, -30, 0), false, false);
  EXPECT_EQ(stickman->animType, StickmanAnimType::Swim2);
  EXPECT_EQ(stickman->direction, Vector2(0, 1));
  // Facing up at once, without a turn.
  const Vector3 angles = object->GetTransform()->LocalEulerAngles();
  EXPECT_NEAR(angles.z, 90.0f, 1e-3f);

  stickman->StartMove();
  engine::Runtime::Step(0.02f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Swim2"));
}

TEST_F(StickmanTest, SwimmingStylesAreEquallyLikely) {
  std::array<int, static_cast<int>(StickmanAnimType::Count)> counts{};
  constexpr int draws = 5000;
  for (int i = 0; i < draws; ++i) {
    stickman->ChooseAnimType();
    ++counts[static_cast<std::size_t>(stickman->animType)];
  }
  EXPECT_EQ(counts[static_cast<std::size_t>(StickmanAnimType::Dive)], 0);
  EXPECT_EQ(counts[static_cast<std::size_t>(StickmanAnimType::Work)], 0);
  for (int type = 0; type <= static_cast<int>(StickmanAnimType::Swim5); ++type) {
    // Each style should come up about 1000 times in 5000, and 850 to 1150 passes. Chance alone
    // spreads the share by roughly 0.006, well inside 0.03. Mapping the two refused types onto one
    // style instead of drawing again would give that style 3/7, about 0.43, and fail.
    EXPECT_NEAR(counts[static_cast<std::size_t>(type)] / static_cast<double>(draws), 0.2, 0.03) << type;
  }
}

TEST_F(StickmanTest, InitDrawsTheTypeAnewEachTime) {
  // A type left over from earlier use, and one a swimmer may not have; Init has to replace it with
  // the scripted draw, 3 for Swim4.
  stickman->animType = StickmanAnimType::Dive;
  engine::Random::ScriptInts({3});
  stickman->Init(Vector3(0, -30, 0), false, false);
  EXPECT_EQ(stickman->animType, StickmanAnimType::Swim4);
  // The second Init must not keep Swim4 from the first: the ground flag decides anew.
  stickman->Init(Vector3(0, -30, 0), false, true);
  EXPECT_EQ(stickman->animType, StickmanAnimType::Work);
}

}  // namespace

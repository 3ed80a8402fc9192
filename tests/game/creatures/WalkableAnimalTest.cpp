/*
 * Checks how an animal picks its kind, side, facing and speed, and that it then moves accordingly.
 * Random draws are scripted just before the call that uses them: an integer for the side in Init,
 * a float for the speed in StartMove. Init therefore comes before StartMove, and frames are
 * stepped only after both. One test leaves the draws unscripted to check the spread of sides.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/creatures/WalkableAnimal.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using AnimType = WalkableAnimal::AnimType;

constexpr float kStep = 0.02f;
constexpr float kNear = 1e-3f;

// Scripted draws left over by one test must not steer the next.
class ScriptedRandomTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::ResetForTests();
  }
  void TearDown() override {
    // Cleared at the end as well, so suites that do not use this fixture also start without
    // leftover draws.
    engine::Random::ResetForTests();
    EngineTest::TearDown();
  }
};

class WalkableAnimalTest : public ScriptedRandomTest {
 protected:
  void SetUp() override {
    ScriptedRandomTest::SetUp();
    object = GameObject::Create("Animal");
    object->AddComponent<engine::SphereCollider>();
    // Without gravity the height changes only if the animal itself moves up or down, which the
    // walking test relies on.
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto controller = std::make_shared<engine::AnimatorController>("Animal");
    engine::AnimatorControllerParameter speed;
    // The parameter has to exist under this name for a test to read back the speed that StartMove
    // hands to the animator.
    speed.name = "MoveSpeed";
    controller->AddParameter(speed);
    controller->AddLayer("Base");
    controller->AddState(0, engine::AnimatorState{"Paddle", "", 1.0f, {}});
    animator = object->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // Added last, when the collider, body and animator are already on the object.
    animal = object->AddComponent<WalkableAnimal>();
    animal->baseMoveSpeed = 2.0f;
  }

  GameObject* object = nullptr;
  engine::Animator* animator = nullptr;
  WalkableAnimal* animal = nullptr;
};

struct PlacementCase {
  bool ground;
  // The scripted integer that decides the side: 0 is right, 1 is left.
  int draw;
  AnimType type;
  Vector2 direction;
};

class WalkableAnimalPlacementTest : public WalkableAnimalTest, public ::testing::WithParamInterface<PlacementCase> {};

// Walks on the ground, swims in the water, left or right by one draw.
TEST_P(WalkableAnimalPlacementTest, InitChoosesItsKindAndSide) {
  const PlacementCase& c = GetParam();
  // Queued before Init, which takes the draw while choosing the direction.
  engine::Random::ScriptInts({c.draw});
  animal->Init(Vector3(2, -20, 0), false, c.ground);
  EXPECT_EQ(animal->animType, c.type);
  EXPECT_EQ(animal->direction, c.direction);
  EXPECT_TRUE(animal->IsAlive);
  EXPECT_EQ(object->GetTransform()->Position(), Vector3(2, -20, 0));
}

// All four pairs of place and draw: ground alone decides Walk or Swim, and the draw alone decides
// the side, so draw 1 gives {-1, 0} in both places.
INSTANTIATE_TEST_SUITE_P(Places, WalkableAnimalPlacementTest,
                         ::testing::Values(PlacementCase{true, 0, AnimType::Walk, {1, 0}},
                                           PlacementCase{true, 1, AnimType::Walk, {-1, 0}},
                                           PlacementCase{false, 0, AnimType::Swim, {1, 0}},
                                           PlacementCase{false, 1, AnimType::Swim, {-1, 0}}));

TEST_F(WalkableAnimalTest, StillKindsHaveNoHeading) {
  EXPECT_EQ(WalkableAnimal::GetRandomDirection(AnimType::Idle), Vector2::Zero());
  // Count is no real kind, yet it also yields a zero vector instead of a side.
  EXPECT_EQ(WalkableAnimal::GetRandomDirection(AnimType::Count), Vector2::Zero());
}

TEST_F(WalkableAnimalTest, NeverStartsUpOrDown) {
  int left = 0;
  constexpr int draws = 2000;
  for (int i = 0; i < draws; ++i) {
    // Alternates ground and water, so both kinds share the same 2000 unscripted draws.
    animal->Init(Vector3(0, -20, 0), false, i % 2 == 0);
    ASSERT_EQ(animal->direction.y, 0.0f);
    ASSERT_EQ(engine::Mathf::Abs(animal->direction.x), 1.0f);
    if (animal->direction.x < 0.0f) ++left;
  }
  // Allows 920 to 1080 lefts out of 2000. The standard deviation of a fair draw is about 22, so a
  // margin of 80 rarely fails by chance, yet a clear bias shows.
  EXPECT_NEAR(left / static_cast<double>(draws), 0.5, 0.04);
}

// The facing jumps to the heading inside StartMove, without a turn.
TEST_F(WalkableAnimalTest, StartMoveFacesItsHeadingAtOnce) {
  engine::Random::ScriptInts({1});
  animal->Init(Vector3(0, -20, 0), false, false);
  // The draw already chose left, but Init does not turn the body; that is left to StartMove.
  EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().y, 0.0f, kNear);

  engine::Random::ScriptFloats({1.0f});
  // No frame is stepped between this call and the checks, so a gradual turn would fail them. Left
  // is a yaw of 180 degrees, and a draw of 1.0 leaves the speed at the base value of 2.
  animal->StartMove();
  const Vector3 angles = object->GetTransform()->LocalEulerAngles();
  EXPECT_NEAR(angles.x, 0.0f, kNear);
  EXPECT_NEAR(angles.y, 180.0f, kNear);
  EXPECT_NEAR(angles.z, 0.0f, kNear);
  EXPECT_FLOAT_EQ(animal->moveSpeed, 2.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 2.0f);
}

TEST_F(WalkableAnimalTest, WalksAlongItsHeading) {
  engine::Random::ScriptInts({1});
  animal->Init(Vector3(0, -20, 0), false, false);
  engine::Random::ScriptFloats({1.0f});
  animal->StartMove();
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(kStep);
  // Ten steps of 0.02 s at speed 2 cover 0.4 units, to the left because of draw 1, so x ends near
  // -0.4 while y keeps its starting height.
  EXPECT_NEAR(object->GetTransform()->Position().x, -10 * kStep * 2.0f, kNear);
  EXPECT_NEAR(object->GetTransform()->Position().y, -20.0f, kNear);
}

}  // namespace

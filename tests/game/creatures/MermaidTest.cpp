/*
 * Checks which way a Mermaid faces, how fast she swims and how she reacts to a bump, on the ground
 * and in water. The fixtures give her a body, a collider and a small animator graph, and clear
 * scripted random draws around each test. Tests script the draws first, then call Init and
 * StartMove, and advance 0.02 s frames to watch position and yaw. A ground mermaid is held still
 * facing right, while a water mermaid keeps her drawn side until something turns her.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/creatures/Mermaid.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kNear = 1e-3f;

// Angles are compared as plain numbers without wrapping, so 359.99 would not pass for a yaw of 0.
void ExpectFacing(const Vector3& angles, float yaw) {
  EXPECT_NEAR(angles.x, 0.0f, kNear);
  EXPECT_NEAR(angles.y, yaw, kNear);
  EXPECT_NEAR(angles.z, 0.0f, kNear);
}

// Scripted draws left over by one test must not steer the next.
class ScriptedRandomTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::ResetForTests();
  }
  void TearDown() override {
    engine::Random::ResetForTests();
    EngineTest::TearDown();
  }
};

class MermaidTest : public ScriptedRandomTest {
 protected:
  void SetUp() override {
    ScriptedRandomTest::SetUp();
    object = GameObject::Create("Mermaid");
    collider = object->AddComponent<engine::SphereCollider>();
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto controller = std::make_shared<engine::AnimatorController>("Mermaid");
    engine::AnimatorControllerParameter speed;
    speed.name = "MoveSpeed";
    // The default is not zero, so reading 0 later proves that the mermaid wrote the parameter
    // herself.
    speed.defaultFloat = 1.0f;
    controller->AddParameter(speed);
    engine::AnimatorControllerParameter ground;
    ground.name = "IsGround";
    ground.type = engine::AnimatorControllerParameterType::Bool;
    controller->AddParameter(ground);
    controller->AddLayer("Base");
    controller->AddState(0, engine::AnimatorState{"Swim", "", 1.0f, {}});
    animator = object->AddComponent<engine::Animator>();
    animator->SetController(controller);
    mermaid = object->AddComponent<Mermaid>();
    // The random draw multiplies this base speed: a draw of 0.9 gives 2.0 * 0.9 = 1.8.
    mermaid->baseMoveSpeed = 2.0f;
  }

  static void Steps(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(kStep);
  }

  GameObject* object = nullptr;
  engine::SphereCollider* collider = nullptr;
  engine::Animator* animator = nullptr;
  Mermaid* mermaid = nullptr;
};

struct FacingCase {
  Vector2 direction;
  // Yaw 0 faces right and 180 faces left. Only a positive x gives 0, so (0.1, 0.9) faces right
  // while the zero vector faces left.
  float yaw;
};

class MermaidFacingTest : public MermaidTest, public ::testing::WithParamInterface<FacingCase> {};

// Only the side counts: straight up or down faces left.
TEST_P(MermaidFacingTest, FacesBySideOnly) {
  mermaid->direction = GetParam().direction;
  const Vector3 angles = mermaid->GetFacingAngles();
  EXPECT_FLOAT_EQ(angles.x, 0.0f);
  EXPECT_FLOAT_EQ(angles.y, GetParam().yaw);
  EXPECT_FLOAT_EQ(angles.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Headings, MermaidFacingTest,
                         ::testing::Values(FacingCase{{1, 0}, 0}, FacingCase{{-1, 0}, 180}, FacingCase{{0.1f, 0.9f}, 0},
                                           FacingCase{{0, 1}, 180}, FacingCase{{0, -1}, 180},
                                           FacingCase{{0, 0}, 180}));

// The speed drawn by the unit's start is dropped at once on the ground.
TEST_F(MermaidTest, AGroundMermaidSitsStillFacingRight) {
  mermaid->Init(Vector3(0, -20, 0), false, true);
  // Starts her facing left, so the later check for (1, 0) shows that StartMove itself turned her
  // right.
  mermaid->direction = Vector2(-1, 0);
  engine::Random::ScriptFloats({1.1f});
  mermaid->StartMove();

  EXPECT_FLOAT_EQ(mermaid->moveSpeed, 0.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);
  EXPECT_TRUE(animator->GetBool("IsGround"));
  EXPECT_EQ(mermaid->direction, Vector2(1, 0));
  ExpectFacing(object->GetTransform()->LocalEulerAngles(), 0.0f);
}

struct WaterCase {
  // The scripted integer picks the side: 1 swims right, 0 swims left.
  int draw;
  Vector2 direction;
  float yaw;
};

class MermaidWaterTest : public MermaidTest, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(MermaidWaterTest, AWaterMermaidSwimsToASideAtItsSpeed) {
  const WaterCase& c = GetParam();
  mermaid->Init(Vector3(0, -20, 0), false, false);
  // Draws must be scripted before StartMove, which takes both the speed factor and the side.
  engine::Random::ScriptFloats({0.9f});
  engine::Random::ScriptInts({c.draw});
  mermaid->StartMove();

  EXPECT_FLOAT_EQ(mermaid->moveSpeed, 1.8f);
  EXPECT_FALSE(animator->GetBool("IsGround"));
  EXPECT_EQ(mermaid->direction, c.direction);
  ExpectFacing(object->GetTransform()->LocalEulerAngles(), c.yaw);

  Steps(10);
  // Ten frames of 0.02 s at speed 1.8 cover 0.36 units, to the right or to the left.
  EXPECT_NEAR(object->GetTransform()->Position().x, c.direction.x * 10 * kStep * 1.8f, kNear);
  ExpectFacing(object->GetTransform()->LocalEulerAngles(), c.yaw);
}

INSTANTIATE_TEST_SUITE_P(Sides, MermaidWaterTest,
                         ::testing::Values(WaterCase{1, {1, 0}, 0.0f}, WaterCase{0, {-1, 0}, 180.0f}));

// A bump turns her away for one frame; the next frame snaps her back and
// replaces the one-second turn.
TEST_F(MermaidTest, ABumpedGroundMermaidFacesRightAgainWithinAFrame) {
  mermaid->Init(Vector3(0, -20, 0), false, true);
  mermaid->StartMove();
  mermaid->OnCollisionEnter(engine::Collision());
  // The bump reverses the direction at once, before any frame has run.
  EXPECT_EQ(mermaid->direction, Vector2(-1, 0));

  Steps(1);
  EXPECT_EQ(mermaid->direction, Vector2(1, 0));
  ExpectFacing(object->GetTransform()->LocalEulerAngles(), 0.0f);
  // 60 frames are 1.2 s, longer than the one-second turn, so a turn that was still running would
  // show in the yaw or the position.
  Steps(60);
  ExpectFacing(object->GetTransform()->LocalEulerAngles(), 0.0f);
  EXPECT_NEAR(object->GetTransform()->Position().x, 0.0f, kNear);
}

TEST_F(MermaidTest, ABumpedWaterMermaidTurnsAroundOverASecond) {
  mermaid->Init(Vector3(0, -20, 0), false, false);
  engine::Random::ScriptInts({1});
  mermaid->StartMove();
  // Her own collider serves as the argument, so the turn does not depend on what she touched.
  mermaid->OnTriggerEnter(*collider);
  EXPECT_EQ(mermaid->direction, Vector2(-1, 0));

  // Half of the one-second turn. One frame turns her by 180 * 0.02 = 3.6 degrees, so the tolerance
  // of 1 degree would catch a turn that is a whole frame early or late.
  Steps(25);
  EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().y, 90.0f, 1.0f);
  // This brings the total to 1.1 s, just past the end of the turn. The direction flipped at the
  // bump, and only the visible yaw takes the second.
  Steps(30);
  ExpectFacing(object->GetTransform()->LocalEulerAngles(), 180.0f);
  EXPECT_EQ(mermaid->direction, Vector2(-1, 0));
}

}  // namespace

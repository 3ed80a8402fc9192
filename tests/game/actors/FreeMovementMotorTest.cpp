/*
 * Puts a motor and a move controller on one rigid body and checks how it turns, brakes, jumps,
 * swims and steers. The motor turns the requested movement and facing into velocities, while the
 * controller limits that request and keeps the jumping, swimming and underwater flags. Tests that
 * call FixedUpdate or Update directly look at one component alone; those that use Runtime::Step
 * let input, scripts and physics work together. Input is static state, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/headless/ScriptedInputSource.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/FreeMovementMotor.h"
#include "game/actors/PlayerMoveController.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Fifty steps a second; the limits below that count steps, such as the one on the rising speed,
// are worked out from this value.
constexpr float kStep = 0.02f;

struct AngleCase {
  Vector3 from;
  Vector3 to;
  float expected;
};

class SignedAngleTest : public ::testing::TestWithParam<AngleCase> {};

// Seen from above, forward to right is +90; height does not count.
TEST_P(SignedAngleTest, MeasuresAboutTheAxis) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(FreeMovementMotor::SignedAngleAboutAxis(c.from, c.to, Vector3::Up()), c.expected, 1e-3f);
}

// Both directions are flattened onto the plane across the axis before they are measured: (1, 5, 0)
// counts as (1, 0, 0) and gives 90. A direction straight up has nothing left after that and gives
// 0. The last case swaps the ends of the first, and the sign turns with them.
INSTANTIATE_TEST_SUITE_P(Directions, SignedAngleTest,
                         ::testing::Values(AngleCase{{0, 0, 1}, {1, 0, 0}, 90.0f}, AngleCase{{0, 0, 1}, {-1, 0, 0}, -90.0f},
                                           AngleCase{{0, 0, 1}, {0, 0, 1}, 0.0f}, AngleCase{{0, 0, 1}, {1, 5, 0}, 90.0f},
                                           AngleCase{{0, 0, 1}, {1, 0, 1}, 45.0f}, AngleCase{{0, 0, 1}, {0, 1, 0}, 0.0f},
                                           AngleCase{{1, 0, 0}, {0, 0, 1}, -90.0f}));

// A body with the motor and its move controller under a main camera that
// looks along +z, and no water in the scene unless a test adds it.
class FreeMovementMotorTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::ResetForTests();
    input = std::make_shared<backend::headless::ScriptedInputSource>();
    engine::Input::SetSource(input);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    body = GameObject::Create("Body");
    rigid = body->AddComponent<engine::Rigidbody>();
    controller = body->AddComponent<PlayerMoveController>();
    motor = body->AddComponent<FreeMovementMotor>();
    // The motor is added after the controller, so the link is made by hand once both exist and
    // before the first step runs.
    controller->motor = motor;
    ground = GameObject::Create("Ground");
    ground->SetTag("Terrain");
    // The ground lies far below and the body has no collider, so the body's contacts in these
    // tests come from direct calls to the motor's collision methods.
    ground->GetTransform()->SetPosition(Vector3(0, -100, 0));
    groundCollider = ground->AddComponent<engine::BoxCollider>();
  }

  void TearDown() override {
    engine::Input::ResetForTests();
    EngineTest::TearDown();
  }

  // Carries the ground's collider and otherwise null, zero and empty values. What sets it apart
  // from the wall used further down is the object behind the collider, which has the Terrain tag.
  engine::Collision GroundContact() const { return engine::Collision(groundCollider, nullptr, Vector3::Zero(), {}); }

  std::shared_ptr<backend::headless::ScriptedInputSource> input;
  GameObject* body = nullptr;
  engine::Rigidbody* rigid = nullptr;
  PlayerMoveController* controller = nullptr;
  FreeMovementMotor* motor = nullptr;
  GameObject* ground = nullptr;
  engine::BoxCollider* groundCollider = nullptr;
};

TEST_F(FreeMovementMotorTest, TurnsTowardTheMovementWithTheAngleInDegrees) {
  motor->movementDirection = Vector3(1, 0, 0);
  motor->FixedUpdate();
  // The body faces +z, so +x is 90 degrees away, and 27 is 0.3 for each degree. The same angle in
  // radians would give only about 0.47.
  EXPECT_NEAR(rigid->AngularVelocity().y, 27.0f, 1e-3f);
  EXPECT_NEAR(rigid->AngularVelocity().x, 0.0f, 1e-6f);
}

TEST_F(FreeMovementMotorTest, FacesTheRequestedFacingFirst) {
  motor->movementDirection = Vector3(1, 0, 0);
  // Facing and movement point opposite ways, so the sign of the turn shows which one was used: -27
  // for the facing, +27 for the movement.
  motor->facingDirection = Vector3(-1, 0, 0);
  motor->FixedUpdate();
  EXPECT_NEAR(rigid->AngularVelocity().y, -27.0f, 1e-3f);
}

TEST_F(FreeMovementMotorTest, StopsTurningWithNoDirection) {
  // The spin is set by hand to show that the motor writes zero when it has no direction, instead
  // of leaving the old value.
  rigid->SetAngularVelocity(Vector3(0, 5, 0));
  motor->FixedUpdate();
  EXPECT_EQ(rigid->AngularVelocity(), Vector3::Zero());
}

// With gravity the correction brakes only the horizontal motion.
TEST_F(FreeMovementMotorTest, BrakesHorizontallyAndKeepsTheFall) {
  engine::Runtime::Step(kStep);
  rigid->SetVelocity(Vector3(3, -2, 0));
  engine::Runtime::Step(kStep);
  EXPECT_TRUE(rigid->UseGravity());
  // One step must take away more than half of the sideways 3, while the fall has to get faster
  // than 2. A brake on the whole vector would have slowed the fall too.
  EXPECT_LT(std::abs(rigid->Velocity().x), 3.0f * 0.5f);
  EXPECT_LT(rigid->Velocity().y, -2.0f);
}

TEST_F(FreeMovementMotorTest, PullsTheVelocityTowardTheWalkingSpeed) {
  body->SendMessage("underWater");
  engine::Runtime::Step(kStep);
  for (int i = 0; i < 20; ++i) {
    // Requested anew before each step, so nothing a frame does to the field can carry over into
    // the next one.
    motor->movementDirection = Vector3(1, 0, 0);
    engine::Runtime::Step(kStep);
  }
  EXPECT_NEAR(rigid->Velocity().x, 5.0f, 0.1f);
}

// On the ground above water a press jumps once; a second press in the air does nothing.
TEST_F(FreeMovementMotorTest, JumpsOnceFromTheGround) {
  engine::Runtime::Step(kStep);
  // The contact has to come before the key press, since a jump needs the ground under the body.
  motor->OnCollisionEnter(GroundContact());
  input->PressKey(engine::KeyCode::Space);
  engine::Runtime::Step(kStep);
  engine::Runtime::Step(kStep);
  const float rising = rigid->Velocity().y;
  EXPECT_GT(rising, 500.0f);
  motor->OnCollisionExit(GroundContact());
  EXPECT_TRUE(controller->IsJumping());
  // Released for a whole step, so that the next press counts as a new one and not as the same key
  // still held.
  input->ReleaseKey(engine::KeyCode::Space);
  engine::Runtime::Step(kStep);
  input->PressKey(engine::KeyCode::Space);
  engine::Runtime::Step(kStep);
  engine::Runtime::Step(kStep);
  // A second jump would have added speed; in the air the upward speed may only shrink.
  EXPECT_LT(rigid->Velocity().y, rising);
}

TEST_F(FreeMovementMotorTest, OtherContactsLeaveTheJumpingFlag) {
  GameObject* wall = GameObject::Create("Wall");
  auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
  // Raised by hand, so the test can tell a contact that leaves the flag alone from one that clears
  // it.
  controller->SetJumping(true);
  motor->OnCollisionEnter(engine::Collision(wallCollider, nullptr, Vector3::Zero(), {}));
  EXPECT_TRUE(controller->IsJumping());
  motor->OnCollisionEnter(GroundContact());
  EXPECT_FALSE(controller->IsJumping());
}

// Under water there is no gravity; space lifts by 80 per second squared and never jumps.
TEST_F(FreeMovementMotorTest, RisesUnderWaterWhileSpaceIsHeld) {
  // With no water object in the scene the depth rule has nothing to measure, so the flag set by
  // this message stays through the steps.
  body->SendMessage("underWater");
  engine::Runtime::Step(kStep);
  input->PressKey(engine::KeyCode::Space);
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(kStep);
  EXPECT_FALSE(rigid->UseGravity());
  EXPECT_GT(rigid->Velocity().y, 0.0f);
  // 80 * 10 * 0.02 = 16 is what ten steps of pure lift would add; braking can only bring the speed
  // below that.
  EXPECT_LT(rigid->Velocity().y, 80.0f * 10 * kStep + 0.01f);
  EXPECT_GT(body->GetTransform()->Position().y, 0.0f);
}

// The axes slide the body in the camera's view at 9 units a second.
TEST_F(FreeMovementMotorTest, TheAxesSlideTheBodyInTheCamerasView) {
  body->SendMessage("underWater");
  engine::Runtime::Step(kStep);
  input->PressKey(engine::KeyCode::D);
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(kStep);
  // The camera looks along +z, so its right is +x and z should hardly change. At 9 units a second,
  // 60 steps could cover 10.8 units; the check asks only for a clear move.
  EXPECT_GT(body->GetTransform()->Position().x, 1.0f);
  EXPECT_NEAR(body->GetTransform()->Position().z, 0.0f, 0.05f);
}

struct LengthCase {
  Vector3 direction;
  float length;
};

class MoveControllerLengthTest : public FreeMovementMotorTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MoveControllerLengthTest, KeepsTheRequestedMovementNoLongerThanOne) {
  engine::Runtime::Step(kStep);
  motor->movementDirection = GetParam().direction;
  controller->Update();
  EXPECT_NEAR(motor->movementDirection.Magnitude(), GetParam().length, 1e-5f);
}

// The limit shortens but does not stretch: 0.8 stays 0.8, while (3, 0, 4) with length 5 comes down
// to 1.
INSTANTIATE_TEST_SUITE_P(Lengths, MoveControllerLengthTest,
                         ::testing::Values(LengthCase{{0.8f, 0, 0}, 0.8f}, LengthCase{{2, 0, 0}, 1.0f},
                                           LengthCase{{0, 0, 1}, 1.0f}, LengthCase{{3, 0, 4}, 1.0f}));

struct DepthCase {
  float depth;
  bool underwater;
};

class MoveControllerDepthTest : public FreeMovementMotorTest, public ::testing::WithParamInterface<DepthCase> {};

// The depth below the water object decides every frame, whatever the messages said.
TEST_P(MoveControllerDepthTest, IsUnderWaterDeeperThanItsDepth) {
  GameObject* water = GameObject::Create("Water");
  water->SetTag("Water");
  water->GetTransform()->SetPosition(Vector3(0, 2, 0));
  GameObject* swimmer = GameObject::Create("Swimmer");
  auto* own = swimmer->AddComponent<PlayerMoveController>();
  // The water exists before this step, in which the swimmer's controller finds it; the assertion
  // below stops the test if it did not.
  engine::Runtime::Step(kStep);
  ASSERT_EQ(own->WaterObject(), water);
  swimmer->GetTransform()->SetPosition(Vector3(0, 2 - GetParam().depth, 0));
  // The message claims the opposite of the expected result, so a pass can come only from the depth
  // measured in Update.
  swimmer->SendMessage(GetParam().underwater ? "aboveWater" : "underWater");
  own->Update();
  EXPECT_EQ(own->IsUnderwater(), GetParam().underwater);
}

// The limit itself still counts as above water: 3.6 is not under, 3.61 is. A negative depth places
// the swimmer over the surface.
INSTANTIATE_TEST_SUITE_P(Depths, MoveControllerDepthTest,
                         ::testing::Values(DepthCase{3.6f, false}, DepthCase{3.61f, true}, DepthCase{0.0f, false},
                                           DepthCase{10.0f, true}, DepthCase{-1.0f, false}));

TEST_F(FreeMovementMotorTest, TheControllerStartsStillAndFollowsItsOwnBody) {
  GameObject* other = GameObject::Create("Other");
  // While the object is inactive the startup code of its components waits, which leaves time to
  // set the motor and the two directions. Activating it then runs that code, which clears the
  // directions and takes the body's own transform as the character.
  other->SetActive(false);
  auto* otherMotor = other->AddComponent<FreeMovementMotor>();
  otherMotor->movementDirection = Vector3(1, 0, 0);
  otherMotor->facingDirection = Vector3(0, 0, 1);
  auto* otherController = other->AddComponent<PlayerMoveController>();
  EXPECT_EQ(otherController->character.Get(), nullptr);
  otherController->motor = otherMotor;
  other->SetActive(true);
  EXPECT_EQ(otherMotor->movementDirection, Vector3::Zero());
  EXPECT_EQ(otherMotor->facingDirection, Vector3::Zero());
  EXPECT_EQ(otherController->character.Get(), other->GetTransform());
  EXPECT_FALSE(otherController->IsJumping());
  EXPECT_FALSE(otherController->IsSwimming());
  EXPECT_EQ(otherController->WaterObject(), nullptr);
}

TEST_F(FreeMovementMotorTest, WaterMessagesSetTheFlags) {
  EXPECT_TRUE(body->SendMessage("inWater"));
  EXPECT_TRUE(controller->IsSwimming());
  body->SendMessage("outOfWater");
  EXPECT_FALSE(controller->IsSwimming());
  body->SendMessage("underWater");
  EXPECT_TRUE(controller->IsUnderwater());
  body->SendMessage("aboveWater");
  EXPECT_FALSE(controller->IsUnderwater());
}

// While the right button is held the body takes the camera's yaw, nothing else.
TEST_F(FreeMovementMotorTest, TurnsWithTheCameraWhileSteering) {
  engine::Camera::Main()->GetTransform()->SetRotation(engine::Quaternion::Euler(30, 70, 0));
  engine::Runtime::Step(kStep);
  controller->Update();
  EXPECT_EQ(body->GetTransform()->Rotation(), engine::Quaternion::Identity());
  input->PressMouseButton(1);
  // The step brings the scripted press into the input state before the direct Update reads it.
  engine::Runtime::Step(kStep);
  controller->Update();
  const Vector3 angles = body->GetTransform()->Rotation().EulerAngles();
  EXPECT_NEAR(angles.y, 70.0f, 0.01f);
  // The camera is also pitched by 30 degrees, and none of that may reach the body.
  EXPECT_NEAR(angles.x, 0.0f, 0.01f);
}

TEST_F(FreeMovementMotorTest, TheCursorPlaneFollowsTheCharacter) {
  controller->cursorPlaneHeight = 1.5f;
  engine::Runtime::Step(kStep);
  body->GetTransform()->SetPosition(Vector3(0, 4, 0));
  controller->Update();
  EXPECT_EQ(controller->CursorPlane().normal, Vector3::Up());
  EXPECT_FLOAT_EQ(controller->CursorPlane().distance, 1.5f - 4.0f);
}

TEST(PlaneRayIntersectionTest, MeetsThePlaneAlongTheRay) {
  const engine::Plane floor(Vector3::Up(), Vector3(0, 2, 0));
  EXPECT_EQ(PlayerMoveController::PlaneRayIntersection(floor, engine::Ray(Vector3(1, 5, 0), Vector3(0, -1, 0))),
            Vector3(1, 2, 0));
  // This ray runs parallel to the plane and does not meet it; the result is then the ray's own
  // origin.
  EXPECT_EQ(PlayerMoveController::PlaneRayIntersection(floor, engine::Ray(Vector3(0, 5, 0), Vector3(0, 0, 1))),
            Vector3(0, 5, 0));
}

}  // namespace

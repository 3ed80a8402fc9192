/*
 * Checks how a rigidbody turns its settings into motion, step by step: gravity, drag, force modes,
 * constraints, teleports, kinematic moves and rejected input. Nearly all tests start from
 * FreeBall, a ball with nothing to hit, so the expected numbers follow from the step length alone;
 * a few add a ground, a plank or a pusher for contacts. Setters are called first, then Steps runs
 * the simulation, and the results are read from the body or from its transform.
 */
#include <cmath>
#include <string>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Time;
using engine::Vector3;

// A constant that does not follow SetFixedDeltaTime, so it fits only tests that keep the default
// step.
constexpr float kDt = Time::kDefaultFixedDeltaTime;

// A free ball far from everything.
class RigidbodyTest : public physicstest::PhysicsTest {
 protected:
  // Gravity is off by default here, unlike in Body, so a velocity once set changes through nothing
  // but what the test applies.
  Rigidbody* FreeBall(bool gravity = false) {
    ball = Make("Ball", Vector3(0, 10, 0));
    Sphere(ball, 0.5f);
    return Body(ball, false, gravity);
  }
  // The top face lies at y = 0, so the ball of radius 0.5 rests with its centre at y = 0.5.
  GameObject* Ground() {
    GameObject* ground = Make("Ground", Vector3(0, -0.5f, 0));
    Box(ground, Vector3(40, 1, 40));
    return ground;
  }

  GameObject* ball = nullptr;
};

TEST_F(RigidbodyTest, GravityIsReadAtEveryStep) {
  EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
  Rigidbody* body = FreeBall(true);
  Steps(1);
  // With steps of 0.02 s this is -0.1962. It stays there while gravity is off, and the new gravity
  // then adds 0.02 along x without touching y.
  EXPECT_FLOAT_EQ(body->Velocity().y, -9.81f * kDt);
  body->SetUseGravity(false);
  Steps(1);
  EXPECT_FLOAT_EQ(body->Velocity().y, -9.81f * kDt);
  body->SetUseGravity(true);
  Physics::SetGravity(Vector3(1, 0, 0));
  Steps(1);
  EXPECT_FLOAT_EQ(body->Velocity().x, kDt);
  EXPECT_FLOAT_EQ(body->Velocity().y, -9.81f * kDt);
}

TEST_F(RigidbodyTest, TheStepFollowsTheFixedStepLength) {
  Rigidbody* body = FreeBall(true);
  Time::SetFixedDeltaTime(0.01f);
  Steps(1);
  EXPECT_FLOAT_EQ(body->Velocity().y, -9.81f * 0.01f);
  // Velocity is updated before position, so the first step already moves the ball, by 0.0981 *
  // 0.01 = 0.000981.
  EXPECT_NEAR(ball->GetTransform()->Position().y, 10.0f - 9.81f * 0.01f * 0.01f, 1e-5f);
  // A frame of 0.02 s now holds two steps, each simulated once.
  engine::Runtime::Step(0.02f);
  // Three steps of 0.01 s have now run in all, which gives -0.2943.
  EXPECT_NEAR(body->Velocity().y, -9.81f * 0.03f, 1e-5f);
}

struct DragCase {
  const char* name;
  float drag;
  float angularDrag;
  int steps;
};

class RigidbodyDragTest : public RigidbodyTest, public ::testing::WithParamInterface<DragCase> {};

// Each step scales the velocities by 1 / (1 + drag * dt).
TEST_P(RigidbodyDragTest, ScalesVelocitiesEachStep) {
  const DragCase& c = GetParam();
  Rigidbody* body = FreeBall();
  body->SetDrag(c.drag);
  body->SetAngularDrag(c.angularDrag);
  body->SetVelocity(Vector3(10, 0, 0));
  body->SetAngularVelocity(Vector3(0, 4, 0));
  Steps(c.steps);
  // For the strong case the factor is 1 / (1 + 5 * 0.02) = 1 / 1.1 per step; after ten steps about
  // 0.386 is left, so 10 units/s fall to about 3.86.
  const float linear = std::pow(1.0f / (1.0f + c.drag * kDt), static_cast<float>(c.steps));
  const float angular = std::pow(1.0f / (1.0f + c.angularDrag * kDt), static_cast<float>(c.steps));
  EXPECT_NEAR(body->Velocity().x, 10.0f * linear, 1e-4f);
  EXPECT_NEAR(body->AngularVelocity().y, 4.0f * angular, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, RigidbodyDragTest,
    ::testing::Values(DragCase{"None", 0.0f, 0.0f, 10}, DragCase{"Default", 0.0f, 0.05f, 10},
                      DragCase{"Strong", 5.0f, 2.0f, 10}, DragCase{"OneStep", 1.0f, 1.0f, 1}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

struct ForceCase {
  ForceMode mode;
  // Force gives 10 / 2 * 0.02 = 0.1, Acceleration leaves out the mass for 0.2, Impulse leaves out
  // the time for 5, and VelocityChange leaves out both for 10.
  float expectedSpeed;
};

class RigidbodyForceTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// A push of 10 on a body of mass 2, for one step of 0.02 s.
TEST_P(RigidbodyForceTest, AppliesItsModeOnceAtTheNextStep) {
  Rigidbody* body = FreeBall();
  body->SetMass(2.0f);
  body->AddForce(Vector3(10, 0, 0), GetParam().mode);
  // AddForce only queues the push; the velocity must not show it before a step has run.
  EXPECT_EQ(body->Velocity(), Vector3());
  Steps(1);
  EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-5f);
  // A second step without a new call must add nothing, which shows that the push was used up by
  // the first.
  Steps(1);
  EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2.0f * kDt},
                                           ForceCase{ForceMode::Acceleration, 10.0f * kDt},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, AKinematicBodyIgnoresForcesAndGravity) {
  Rigidbody* body = FreeBall(true);
  body->SetIsKinematic(true);
  // The push must be dropped and not saved: had it waited for the switch to dynamic, the velocity
  // checked below would be near 100 and not -0.1962.
  body->AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
  Steps(3);
  EXPECT_EQ(ball->GetTransform()->Position(), Vector3(0, 10, 0));
  // Turned dynamic, it starts at rest and falls.
  body->SetIsKinematic(false);
  Steps(1);
  EXPECT_FLOAT_EQ(body->Velocity().y, -9.81f * kDt);
  // And it moves, however long it was kinematic in the world before.
  Steps(10);
  EXPECT_LT(ball->GetTransform()->Position().y, 10.0f);
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(5, 0, 0));
  Steps(1);
  // One step at 5 units/s covers 0.1, twice the limit asked for here.
  EXPECT_GT(ball->GetTransform()->Position().x, 0.05f);
}

TEST_F(RigidbodyTest, AngularVelocityIsNeverClamped) {
  Rigidbody* body = FreeBall();
  body->SetAngularDrag(0.0f);
  body->SetAngularVelocity(Vector3(0, 27, 0));
  Steps(5);
  EXPECT_FLOAT_EQ(body->AngularVelocity().y, 27.0f);
  // 54 rad/s turns further in one step than Bullet integrates on its own.
  body->SetAngularVelocity(Vector3(0, 54, 0));
  // At 54 rad/s a step of 0.02 s turns 1.08 rad, about 61.9 degrees, beyond the quarter of pi to
  // which Bullet limits a step's turn. At 27 rad/s it is 0.54 rad, still below that limit.
  const Quaternion before = ball->GetTransform()->Rotation();
  Steps(1);
  EXPECT_FLOAT_EQ(body->AngularVelocity().y, 54.0f);
  // Multiplying by the inverse of the old rotation leaves just the turn made in this step,
  // whatever the ball had turned before.
  const Quaternion turn = ball->GetTransform()->Rotation() * Quaternion::Inverse(before);
  float degrees = 0.0f;
  Vector3 axis;
  turn.ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 54.0f * kDt * engine::Mathf::Rad2Deg, 0.05f);
  EXPECT_NEAR(axis.y, 1.0f, 1e-4f);
}

struct ConstraintCase {
  const char* name;
  RigidbodyConstraints constraints;
  Vector3 velocity;
  Vector3 angularVelocity;
  // A frozen axis must read back as exactly zero, while the free axes keep what was set.
  Vector3 expectedVelocity;
  Vector3 expectedAngularVelocity;
};

class RigidbodyConstraintTest : public RigidbodyTest,
                                public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(RigidbodyConstraintTest, FrozenAxesNeitherMoveNorTurn) {
  const ConstraintCase& c = GetParam();
  Rigidbody* body = FreeBall();
  body->SetAngularDrag(0.0f);
  body->SetConstraints(c.constraints);
  body->SetVelocity(c.velocity);
  body->SetAngularVelocity(c.angularVelocity);
  Steps(5);
  EXPECT_EQ(body->Velocity(), c.expectedVelocity);
  EXPECT_EQ(body->AngularVelocity(), c.expectedAngularVelocity);
  // Five steps make 0.1 s, so the PlayPlane case with (1, 2, 0) left ends at (0.1, 10.2, 0).
  const Vector3 expectedPosition = Vector3(0, 10, 0) + c.expectedVelocity * (5 * kDt);
  EXPECT_NEAR(Vector3::Distance(ball->GetTransform()->Position(), expectedPosition), 0.0f, 1e-4f);
  // The rotation is compared only where no turn is expected; the other cases are checked by their
  // angular velocity.
  if (c.expectedAngularVelocity == Vector3()) {
    EXPECT_EQ(ball->GetTransform()->Rotation(), Quaternion::Identity());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, RigidbodyConstraintTest,
    ::testing::Values(
        ConstraintCase{"None", RigidbodyConstraints::None, Vector3(1, 2, 3), Vector3(0, 1, 0),
                       Vector3(1, 2, 3), Vector3(0, 1, 0)},
        ConstraintCase{"PlayPlane", RigidbodyConstraints::FreezePositionZ, Vector3(1, 2, 3),
                       Vector3(), Vector3(1, 2, 0), Vector3()},
        ConstraintCase{"AllPosition", RigidbodyConstraints::FreezePosition, Vector3(1, 2, 3),
                       Vector3(), Vector3(), Vector3()},
        ConstraintCase{"RotationY", RigidbodyConstraints::FreezeRotationY, Vector3(),
                       Vector3(1, 2, 0), Vector3(), Vector3(1, 0, 0)},
        ConstraintCase{"AllRotation", RigidbodyConstraints::FreezeRotation, Vector3(),
                       Vector3(1, 2, 3), Vector3(), Vector3()},
        ConstraintCase{"PlaneAndRotation",
                       RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation,
                       Vector3(1, 0, 3), Vector3(3, 2, 1), Vector3(1, 0, 0), Vector3()}),
    [](const ::testing::TestParamInfo<ConstraintCase>& info) { return info.param.name; });

TEST_F(RigidbodyTest, FrozenRotationHoldsAgainstAnOffCentreHit) {
  GameObject* plank = Make("Plank", Vector3(0, 0, 0));
  Box(plank, Vector3(4, 0.2f, 1));
  Rigidbody* plankBody = Body(plank, false, false);
  plankBody->SetConstraints(RigidbodyConstraints::FreezeRotation |
                            RigidbodyConstraints::FreezePositionZ);
  Rigidbody* hammer = FreeBall();
  // Above the plank's right end, which reaches to x = 2. The gap of 1.4 closes at 0.4 per step, so
  // the hit falls in the fourth of the ten steps.
  hammer->SetPosition(Vector3(1.8f, 2, 0));
  hammer->SetVelocity(Vector3(0, -20, 0));
  Steps(10);
  EXPECT_EQ(plank->GetTransform()->Rotation(), Quaternion::Identity());
  // Shows that the hit really pushed the plank down; without it the unchanged rotation would mean
  // nothing.
  EXPECT_LT(plankBody->Velocity().y, -0.1f);
}

TEST_F(RigidbodyTest, ATeleportTakesEffectAtTheNextStepAndKeepsTheVelocity) {
  Rigidbody* body = FreeBall();
  body->SetVelocity(Vector3(1, 0, 0));
  Steps(1);
  ball->GetTransform()->SetPosition(Vector3(50, 0, 0));
  Steps(1);
  // The step starts from the new place and still applies the velocity: 50 + 1 * 0.02.
  EXPECT_NEAR(ball->GetTransform()->Position().x, 50.0f + kDt, 1e-4f);
  EXPECT_EQ(body->Velocity(), Vector3(1, 0, 0));
  body->SetPosition(Vector3(-50, 0, 0));
  // Reads back at once, although the simulation goes on from there only in the next step.
  EXPECT_EQ(body->Position(), Vector3(-50, 0, 0));
  Steps(1);
  EXPECT_NEAR(body->Position().x, -50.0f + kDt, 1e-4f);
  body->SetRotation(Quaternion::Euler(0, 90, 0));
  Steps(1);
  EXPECT_EQ(body->Rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(RigidbodyTest, AGroundedBallReadsTheSolversVelocity) {
  Ground();
  Rigidbody* body = FreeBall(true);
  body->SetPosition(Vector3(0, 0.5f, 0));
  Steps(30);
  // Gravity alone would have built up about -5.9 in 30 steps, so a value near zero must include
  // the contact's answer.
  EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, AKinematicMovePositionArrivesAfterTheStepAndPushes) {
  Ground();
  GameObject* pusher = Make("Pusher", Vector3(-2, 0.5f, 0));
  Box(pusher, Vector3(1, 1, 1));
  Rigidbody* pusherBody = Body(pusher, true, false);
  Rigidbody* body = FreeBall(true);
  body->SetPosition(Vector3(0, 0.5f, 0));
  Steps(5);
  // The target advances 0.05 per step from x = -2 to 0. The box's front face is half a unit ahead
  // and meets the ball's edge at x = -0.5 around step 20, leaving the other half of the way to
  // push it.
  for (int i = 1; i <= 40; ++i) {
    pusherBody->MovePosition(Vector3(-2.0f + 0.05f * static_cast<float>(i), 0.5f, 0));
    // MovePosition only sets a target, so until the step runs the transform still shows the
    // previous one.
    EXPECT_NEAR(pusher->GetTransform()->Position().x, -2.0f + 0.05f * static_cast<float>(i - 1),
                1e-5f);
    Steps(1);
    EXPECT_NEAR(pusher->GetTransform()->Position().x, -2.0f + 0.05f * static_cast<float>(i), 1e-5f);
  }
  // Moving at 2.5 units/s, the box reached the ball and drove it along.
  EXPECT_GT(ball->GetTransform()->Position().x, 0.8f);
  EXPECT_GT(body->Velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, AKinematicMoveRotationTurnsAfterTheStep) {
  Rigidbody* body = FreeBall();
  body->SetIsKinematic(true);
  body->MoveRotation(Quaternion::Euler(0, 0, 30));
  EXPECT_EQ(body->Rotation(), Quaternion::Identity());
  Steps(1);
  EXPECT_EQ(body->Rotation(), Quaternion::Euler(0, 0, 30));
  // A turn alone must not set a position target as well.
  EXPECT_EQ(body->Position(), Vector3(0, 10, 0));
}

TEST_F(RigidbodyTest, ADynamicMovePositionTeleportsAtTheNextStep) {
  Rigidbody* body = FreeBall();
  body->SetVelocity(Vector3(0, 1, 0));
  body->MovePosition(Vector3(3, 3, 3));
  EXPECT_EQ(body->Position(), Vector3(0, 10, 0));
  Steps(1);
  // Unlike the kinematic move there is no sweep: the body jumps to the target, then adds one step
  // of its unchanged velocity, giving y = 3.02.
  EXPECT_NEAR(Vector3::Distance(body->Position(), Vector3(3, 3 + kDt, 3)), 0.0f, 1e-4f);
  EXPECT_EQ(body->Velocity(), Vector3(0, 1, 0));
}

TEST_F(RigidbodyTest, BadSettingsAreLoggedAndIgnored) {
  Rigidbody* body = FreeBall();
  // Created before the bad calls, so that it catches their five lines, one for each rejected
  // value.
  engine::LogCapture capture;
  body->SetMass(0.0f);
  body->SetDrag(-1.0f);
  body->SetAngularDrag(std::nanf(""));
  body->SetVelocity(Vector3(engine::Mathf::Infinity, 0, 0));
  body->AddForce(Vector3(std::nanf(""), 0, 0));
  EXPECT_EQ(capture.Lines().size(), 5u);
  // Each getter still gives the value the body started with: mass 1, drag 0, angular drag 0.05.
  EXPECT_EQ(body->Mass(), 1.0f);
  EXPECT_EQ(body->Drag(), 0.0f);
  EXPECT_EQ(body->AngularDrag(), 0.05f);
  // The step would bring out a stored NaN force or infinite velocity, so the body must still be at
  // rest after it.
  Steps(1);
  EXPECT_EQ(body->Velocity(), Vector3());
}

}  // namespace

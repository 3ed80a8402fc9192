/*
 * Steps a swimming creature through a test sea and checks its velocity, height, heading and
 * effects, with the surface lying at height 0. Swimmer builds the sea and an actor whose speed is
 * under the test's control, Head gives it input, orientation and velocity that agree, and Step
 * lets the movement code act on them. Velocities set by hand count only until the next step works
 * on them, so the number of steps before a check matters. The last tests need no sea and check the
 * spin of the model alone.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/actors/ContinueArea.h"
#include "game/actors/PlayerTestSupport.h"

namespace {

using engine::Vector3;
using playertest::PlayerSceneTest;
using playertest::TestActor;

constexpr float kSpeed = 10.0f;

// A local-style actor (no automatic input) swimming in the sea of MakeSea,
// with its speed eased not at all, so that a step keeps the speed it is given.
class PlayerSwimTest : public PlayerSceneTest {
 protected:
  // The speeds are overwritten after StartGame, so nothing it sets up can replace them. Tests that
  // need easing set moveSmoothSpeed again themselves.
  TestActor* Swimmer(const Vector3& position) {
    MakeSea();
    TestActor* actor = Spawn(position, true, 0);
    actor->StartGame();
    actor->moveSmoothSpeed = 0.0f;
    actor->curMoveSpeed = kSpeed;
    return actor;
  }

  // Heads the actor along the direction at the given speed.
  static void Head(TestActor& actor, const Vector3& direction, float speed) {
    // The joystick gets the direction as given, while turn and velocity use its unit vector, so
    // the body moves at exactly the given speed. Setting only the velocity would leave input and
    // heading pointing elsewhere. A zero direction has no heading and is not meant to be passed.
    actor.MoveJoystick(direction);
    actor.TurnImmediately(direction.Normalized());
    actor.SetVelocity(direction.Normalized() * speed);
  }
};

// speedRatio is a fraction of kSpeed, which Swimmer also makes the actor's current speed. The
// direction's y part is its steepness, as the directions used are of unit length.
struct SurfaceCase {
  const char* name;
  Vector3 direction;
  float speedRatio;
  bool jumps;
};

class PlayerSurfaceTest : public PlayerSwimTest, public ::testing::WithParamInterface<SurfaceCase> {};

// At the surface a creature jumps out only when fast and steep enough;
// otherwise it rides along the surface.
TEST_P(PlayerSurfaceTest, JumpsOnlyFastAndSteep) {
  const SurfaceCase& c = GetParam();
  // The start lies just under the surface, so a single step is enough to meet it.
  TestActor* actor = Swimmer({0.0f, -0.1f, 0.0f});
  Head(*actor, c.direction, kSpeed * c.speedRatio);
  int jumps = 0;
  actor->JumpAction.Add([&jumps] { ++jumps; });

  Step();

  EXPECT_EQ(actor->IsJumping(), c.jumps);
  EXPECT_EQ(jumps, c.jumps ? 1 : 0);
  EXPECT_FLOAT_EQ(actor->SurfaceHeight(), 0.0f);
  const Vector3 velocity = actor->Body()->Velocity();
  if (c.jumps) {
    // The jump speed does not depend on the swimming speed. The cases at 8.1 and 9.0 rise with
    // 6.48 and 7.2 before the step, yet both leave at 8 + 52 / 15, about 11.47.
    EXPECT_NEAR(velocity.y, 8.0f + 52.0f / 15.0f, 1e-3f);
    EXPECT_FALSE(actor->SurfaceParticles()->IsPlaying());
  } else {
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
    EXPECT_TRUE(actor->SurfaceParticles()->IsPlaying());
    EXPECT_LE(actor->Height(), 0.0f);
  }
}

// The jump needs more than about 0.8 of the current speed, bracketed by 0.79 and 0.81, and a y
// part above 0.5; exactly 0.5 still rides along. SteepLeft shows that the side does not matter.
// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Approaches, PlayerSurfaceTest,
    ::testing::Values(SurfaceCase{"FastAndSteep", {0.6f, 0.8f, 0.0f}, 0.81f, true},
                      SurfaceCase{"TooSlow", {0.6f, 0.8f, 0.0f}, 0.79f, false},
                      SurfaceCase{"HalfSteep", {std::sqrt(0.75f), 0.5f, 0.0f}, 0.95f, false},
                      SurfaceCase{"SteepLeft", {-0.6f, 0.8f, 0.0f}, 0.9f, true}),
    [](const ::testing::TestParamInfo<SurfaceCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerSwimTest, HalfSteepIsExactlyAHalf) {
  // The HalfSteep case above relies on the direction staying exactly at 0.5.
  EXPECT_EQ(Vector3(std::sqrt(0.75f), 0.5f, 0.0f).Normalized().y, 0.5f);
}

// The actor is above the water without being marked as jumping. One step has to bring it to the
// surface or less than a thousandth below it, not push it deep down.
TEST_F(PlayerSwimTest, AboveTheSurfaceWithoutAJumpItIsPutBackUnder) {
  TestActor* actor = Swimmer({0.0f, 0.15f, 0.0f});
  Head(*actor, {1.0f, 0.0f, 0.0f}, kSpeed);

  Step();

  EXPECT_FALSE(actor->IsJumping());
  EXPECT_LE(actor->Height(), 0.0f);
  EXPECT_GT(actor->Height(), -1e-3f);
}

TEST_F(PlayerSwimTest, RidingTheSurfaceMovesTheFoamToTheLeadingSide) {
  TestActor* actor = Swimmer({0.0f, -0.1f, 0.0f});
  // At half speed the actor rides the surface although a y part of 0.6 would be steep enough for a
  // jump. The foam's local x takes the sign of the movement, here -0.435 * 0.4 = -0.174.
  Head(*actor, {-0.8f, 0.6f, 0.0f}, kSpeed * 0.5f);
  Step();
  const float foamX = actor->SurfaceParticles()->GetTransform()->LocalPosition().x;
  EXPECT_NEAR(foamX, -0.435f * 0.4f, 1e-3f);
}

struct SplashCase {
  float verticalSpeed;
  bool splashes;
};

class PlayerSplashTest : public PlayerSwimTest, public ::testing::WithParamInterface<SplashCase> {};

// Falling back into the water makes both splash effects only when faster than 2 down.
TEST_P(PlayerSplashTest, SplashesOnlyAFastFall) {
  const SplashCase& c = GetParam();
  TestActor* actor = Swimmer({0.0f, 0.01f, 0.0f});
  actor->SetIsJumping(true);
  // One airborne step adds the level's gravity: -44 at level 1.
  const float gravityStep = (-40.0f - 60.0f / 15.0f) * playertest::kFrame;
  // Gravity is taken off in advance, so that after the airborne step the fall has the speed of the
  // case. For -2.1 the actor starts at -2.1 + 44 * kFrame, and the step brings it back to -2.1.
  actor->SetVelocity({0.0f, c.verticalSpeed - gravityStep, 0.0f});
  std::vector<float> dives;
  actor->DiveAction.Add([&dives](float y) { dives.push_back(y); });

  Step();
  // The first step only carries the body below the surface while it still counts as jumping; the
  // second notices the landing. These assertions make sure the landing falls into the second step.
  ASSERT_TRUE(actor->IsJumping());
  ASSERT_LT(actor->Height(), 0.0f);
  Step();

  EXPECT_NEAR(actor->VerticalSpeed(), c.verticalSpeed, 0.02f);
  EXPECT_FALSE(actor->IsJumping());
  // DiveAction fires once for slow falls as well, and the input is cleared either way. Only the
  // two effects depend on the speed.
  EXPECT_EQ(dives.size(), 1u);
  EXPECT_EQ(actor->InputDirection(), Vector3::Zero());
  const int expected = c.splashes ? 1 : 0;
  EXPECT_EQ(ActiveEffects(Effects::kGroundFoamUpName), expected);
  EXPECT_EQ(ActiveEffects(Effects::kGroundDownBubbleName), expected);
}

INSTANTIATE_TEST_SUITE_P(Falls, PlayerSplashTest,
                         ::testing::Values(SplashCase{-1.9f, false}, SplashCase{-2.1f, true}, SplashCase{-6.0f, true}));

TEST_F(PlayerSwimTest, AFlowZoneVelocityLastsOneStep) {
  TestActor* actor = Swimmer({0.0f, -50.0f, 0.0f});
  Head(*actor, {1.0f, 0.0f, 0.0f}, kSpeed);
  // The flow is added to the swimming velocity and then cleared by the step that used it, so a
  // zone has to set it anew for every step. Here the y part is -2 for one step and 0 in the next.
  actor->FlowZoneVelocity = {0.0f, -2.0f, 0.0f};

  Step();
  EXPECT_EQ(actor->FlowZoneVelocity, Vector3::Zero());
  EXPECT_NEAR(actor->Body()->Velocity().x, kSpeed, 1e-4f);
  EXPECT_NEAR(actor->Body()->Velocity().y, -2.0f, 1e-4f);

  Step();
  EXPECT_NEAR(actor->Body()->Velocity().y, 0.0f, 1e-4f);
}

TEST_F(PlayerSwimTest, ReleasedItKeepsSwimmingAndSnapsItsYawToItsSide) {
  TestActor* actor = Swimmer({0.0f, -50.0f, 0.0f});
  // Easing is switched back on, and the second of stepping gives the angles time to settle.
  // Heading left ends at yaw 90, and the pitch is 90 times the y part of the heading, -72 degrees,
  // even though the joystick has been released.
  actor->moveSmoothSpeed = 5.0f;
  Head(*actor, {-0.6f, -0.8f, 0.0f}, kSpeed);
  Step();
  const Vector3 heading = actor->MoveDirection;
  actor->EndJoystickMove();

  StepSeconds(1.0f);

  EXPECT_EQ(actor->MoveDirection, heading);
  EXPECT_NEAR(actor->Body()->Velocity().Magnitude(), kSpeed, 0.1f);
  EXPECT_NEAR(actor->YawAngles().y, 90.0f, 0.5f);
  // The pitch keeps aiming where the creature last steered.
  EXPECT_NEAR(actor->PitchAngles().x, 90.0f * -0.8f, 0.5f);
}

// A paused actor still raises UpdateInfoAction once per step, so its listeners stay up to date
// while the velocity is held at zero.
TEST_F(PlayerSwimTest, PauseHoldsTheBodyButStillReports) {
  TestActor* actor = Swimmer({0.0f, -50.0f, 0.0f});
  Head(*actor, {1.0f, 0.0f, 0.0f}, kSpeed);
  int reports = 0;
  actor->UpdateInfoAction.Add([&reports](int, Player*) { ++reports; });
  actor->PauseMoving = true;
  Step(3);
  EXPECT_EQ(actor->Body()->Velocity(), Vector3::Zero());
  EXPECT_EQ(reports, 3);
}

// The small jump works 50 units below the surface too, and marks the actor as jumping at once,
// without a step.
TEST_F(PlayerSwimTest, ASmallJumpOfALevel30CreatureStartsAtTheTopSpeed) {
  TestActor* actor = Swimmer({0.0f, -50.0f, 0.0f});
  actor->SetLevel(30);
  actor->SmallJump();
  EXPECT_TRUE(actor->IsJumping());
  EXPECT_FLOAT_EQ(actor->Body()->Velocity().y, actor->maxJumpVelocityY);
  EXPECT_EQ(ActiveEffects(Effects::kFoamUpName), 1);
}

TEST_F(PlayerSwimTest, StopMoveWaitsUntilTheCreatureIsBackInTheWater) {
  TestActor* actor = Swimmer({0.0f, 30.0f, 0.0f});
  actor->SetIsJumping(true);
  // Stopping in the air is only a request. The object stays active and moving until a step finds
  // it no longer jumping, which the call below brings about in place of a real landing.
  actor->StopMove();
  Step(5);
  EXPECT_TRUE(actor->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(actor->IsMoving());

  actor->SetIsJumping(false);
  Step();
  EXPECT_FALSE(actor->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(actor->IsMoving());
}

TEST_F(PlayerSwimTest, TurningRightFacesYawMinus90) {
  TestActor* actor = Swimmer({0.0f, -50.0f, 0.0f});
  actor->TurnImmediately({1.0f, 0.0f, 0.0f});
  EXPECT_EQ(actor->MoveDirection, Vector3(1.0f, 0.0f, 0.0f));
  // The creature faces along its pivot's backward axis, which is why right is yaw -90 and left is
  // yaw 90. Comparing the turned axis instead of the angle avoids the choice between -90 and 270.
  EXPECT_NEAR(Vector3::Distance(actor->Pivot()->Rotation() * Vector3::Back(), {1.0f, 0.0f, 0.0f}), 0.0f, 1e-4f);
  actor->TurnImmediately({-1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(actor->YawAngles().y, 90.0f, 1e-4f);
}

// A speed of 0 gives a spin-down that would never end.
TEST_F(PlayerSceneTest, ASpinWithoutSpeedEndsAtOnce) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  engine::SequenceHandle spin = actor->StartSequence(actor->RotateSequence(0.5f, 0.0f));
  // 0.6 s lies just past the 0.5 s of spinning asked for, which leaves no room for a spin-down.
  StepSeconds(0.6f);
  EXPECT_TRUE(spin.IsFinished());
  EXPECT_EQ(actor->ModelRoot()->LocalRotation(), engine::Quaternion::Identity());
}

TEST_F(PlayerSceneTest, ASpinWithoutTimeOnlyWindsDownOverTwoTurns) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  // Two turns at the starting speed give the length of the spin-down: 720 / 180 = 4 s. The speed
  // falls evenly to 0, so after 2 s the angle is 180 * 2 - 45 * 2 * 2 / 2 = 270, well away from a
  // full turn that would look like no rotation. At the end the model is back at its unrotated
  // pose.
  engine::SequenceHandle spin = actor->StartSequence(actor->RotateSequence(0.0f, 180.0f));
  // 270 degrees wound after 2 of the 4 seconds.
  StepSeconds(2.0f);
  EXPECT_TRUE(spin.IsRunning());
  EXPECT_NE(actor->ModelRoot()->LocalRotation(), engine::Quaternion::Identity());
  StepSeconds(2.1f);
  EXPECT_TRUE(spin.IsFinished());
  EXPECT_EQ(actor->ModelRoot()->LocalRotation(), engine::Quaternion::Identity());
}

}  // namespace

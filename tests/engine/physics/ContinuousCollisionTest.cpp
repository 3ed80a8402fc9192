/*
 * Checks that the continuous modes stop a fast body at an obstacle thinner than its travel in one
 * step, and that the discrete mode lets it through. The main test builds an obstacle and a mover
 * from a FastCase, runs enough steps for the whole flight and then judges position and speed. Two
 * more tests cover the reported collision and the things a sweep has to ignore. Start positions,
 * speeds and thickness are tuned to each other: other values could make a discrete body hit by
 * chance.
 */
#include <string>

#include "PhysicsTestSupport.h"

namespace {

using engine::CollisionDetectionMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

enum class BodyShape { Sphere, Box, Capsule };

struct FastCase {
  const char* name;
  BodyShape shape;
  // Obstacles have no body, so the three continuous modes are all expected to act against static
  // colliders.
  CollisionDetectionMode mode;
  // Horizontal runs go at 450 units/s into a wall 0.1 thick at x = 0; vertical
  // drops at 60 units/s onto ground 0.1 thick at y = 0, from a height whose
  // discrete steps all miss it.
  bool horizontal;
  // True when the body must end on the near side, false when it must have passed.
  bool staysOut;
};

class RigidbodyContinuousTest : public physicstest::PhysicsTest,
                                public ::testing::WithParamInterface<FastCase> {};

// One step of 0.02 s carries the body 9 (or 1.2) units: far past the thin
// obstacle, unless the continuous sweep stops it on the near side.
TEST_P(RigidbodyContinuousTest, ThinObstaclesStopFastBodies) {
  const FastCase& c = GetParam();
  GameObject* obstacle = Make("Obstacle", Vector3(0, 0, 0));
  Box(obstacle, c.horizontal ? Vector3(0.1f, 10, 10) : Vector3(40, 0.1f, 40));
  // Horizontally the mover visits x = -20, -11, -2 and 7, so no step starts or ends near the wall
  // at 0. The offset of 0.3 keeps it off the obstacle's exact centre.
  GameObject* mover =
      Make("Mover", c.horizontal ? Vector3(-20, 0.3f, 0) : Vector3(0.3f, 10.36f, 0));
  switch (c.shape) {
    case BodyShape::Sphere: Sphere(mover, 0.5f); break;
    case BodyShape::Box: Box(mover, Vector3(1, 1, 1)); break;
    // The capsule's long axis is laid across the flight, so it meets the obstacle with its radius.
    // All three shapes are then 0.5 deep, and one expected position serves them all.
    case BodyShape::Capsule: Capsule(mover, 0.5f, 2.0f, c.horizontal ? 1 : 0); break;
  }
  Rigidbody* body = Body(mover, false, !c.horizontal);
  body->SetCollisionDetectionMode(c.mode);
  // A body that turned on impact would rest on a corner or an end and no longer be 0.5 deep.
  body->SetConstraints(RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotation);
  body->SetVelocity(c.horizontal ? Vector3(450, 0, 0) : Vector3(0, -60, 0));
  // The wall is reached in the third step and the ground after about nine; the remaining steps
  // would reveal a body that slips through or bounces away later.
  Steps(20);
  const Vector3 at = mover->GetTransform()->Position();
  const float side = c.horizontal ? at.x : at.y;
  if (!c.staysOut) {
    // Passing means a positive x behind the wall or a negative y below the ground, hence the
    // changed sign.
    EXPECT_GT(c.horizontal ? side : -side, 0.5f) << "the discrete body was expected to pass";
    return;
  }
  // Resting against the near face: half its depth plus half the obstacle's.
  EXPECT_NEAR(side, c.horizontal ? -0.55f : 0.55f, 0.03f);
  const float speed = c.horizontal ? body->Velocity().x : body->Velocity().y;
  // The speed into the obstacle must be gone too. A body that was only put back in place would
  // still carry its 450 units/s and have to be caught again in every step.
  EXPECT_NEAR(speed, 0.0f, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, RigidbodyContinuousTest,
    ::testing::Values(FastCase{"SphereIntoWall", BodyShape::Sphere,
                               CollisionDetectionMode::Continuous, true, true},
                      FastCase{"BoxIntoWall", BodyShape::Box,
                               CollisionDetectionMode::ContinuousDynamic, true, true},
                      FastCase{"CapsuleIntoWall", BodyShape::Capsule,
                               CollisionDetectionMode::ContinuousSpeculative, true, true},
                      FastCase{"SphereOntoGround", BodyShape::Sphere,
                               CollisionDetectionMode::ContinuousDynamic, false, true},
                      FastCase{"BoxOntoGround", BodyShape::Box,
                               CollisionDetectionMode::ContinuousSpeculative, false, true},
                      FastCase{"CapsuleOntoGround", BodyShape::Capsule,
                               CollisionDetectionMode::Continuous, false, true},
                      FastCase{"DiscreteSpherePassesTheWall", BodyShape::Sphere,
                               CollisionDetectionMode::Discrete, true, false},
                      FastCase{"DiscreteSpherePassesTheGround", BodyShape::Sphere,
                               CollisionDetectionMode::Discrete, false, false}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return info.param.name; });

// Shares the fixture but runs without a parameter, so GetParam() must not be called here.
TEST_F(RigidbodyContinuousTest, AStoppedBodyReportsTheCollision) {
  GameObject* wall = Make("Wall", Vector3(0, 0, 0));
  Box(wall, Vector3(0.1f, 10, 10));
  Record(wall);
  GameObject* mover = Make("Mover", Vector3(-20, 0, 0));
  Sphere(mover, 0.5f);
  Rigidbody* body = Body(mover, false, false);
  body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  body->SetVelocity(Vector3(450, 0, 0));
  Steps(5);
  ASSERT_FALSE(log.empty());
  // Stay calls may follow within the five steps, so only the first line is compared. The sweep
  // holds the body at the wall's face, and that must still count as a contact.
  EXPECT_EQ(log.front(), "CollisionEnter Wall Mover");
}

TEST_F(RigidbodyContinuousTest, TriggersAndIgnoredLayersDoNotStopTheSweep) {
  GameObject* gate = Make("Gate", Vector3(-5, 0, 0));
  Box(gate, Vector3(0.1f, 10, 10), true);
  GameObject* ghostWall = Make("GhostWall", Vector3(0, 0, 0));
  Box(ghostWall, Vector3(0.1f, 10, 10));
  ghostWall->SetLayer(9);
  // The mover keeps the default layer 0, so this pair of layers takes the ghost wall out of its
  // way. The gate is passed for another reason: it is a trigger.
  engine::Physics::IgnoreLayerCollision(0, 9);
  GameObject* mover = Make("Mover", Vector3(-20, 0, 0));
  Sphere(mover, 0.5f);
  Rigidbody* body = Body(mover, false, false);
  body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  body->SetVelocity(Vector3(450, 0, 0));
  Steps(5);
  // Five free steps lead from -20 to 25. The speed is compared as well, because a sweep that
  // stopped the body for part of a step could still let it get past 10.
  EXPECT_GT(mover->GetTransform()->Position().x, 10.0f);
  EXPECT_FLOAT_EQ(body->Velocity().x, 450.0f);
}

}  // namespace

/*
 * Drops a sphere onto a box and checks that it settles there and that a downward ray hits it.
 */
#include "PhysicsTestSupport.h"

namespace {
using namespace engine;
class PhysicsSmokeTest : public physicstest::PhysicsTest {};

TEST_F(PhysicsSmokeTest, BallFallsOntoGround) {
  // Centre -0.5 and height 1 put the top at y = 0, so the ball rests at its radius.
  GameObject* ground = Make("Ground", Vector3(0, -0.5f, 0));
  Box(ground, Vector3(20, 1, 20));
  GameObject* ball = Make("Ball", Vector3(0, 2, 0));
  Sphere(ball, 0.5f);
  Rigidbody* body = Body(ball);
  Record(ball);
  Record(ground);
  for (int i = 0; i < 100; ++i) Steps(1);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
  for (auto& l : log) if (l.find("Stay") == std::string::npos) printf("%s\n", l.c_str());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.gameObject, ball);
  // From y = 5 to the ball's top at 1.
  EXPECT_NEAR(hit.distance, 4.0f, 0.03f);
}
}  // namespace

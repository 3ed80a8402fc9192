/*
 * Checks that two layers marked as ignoring each other make no contact in the simulation, while
 * other pairs still do. Most tests place a ball inside a trigger zone, step the physics and
 * compare the recorded enter and exit events. Others read the pair table back or let a ball drop
 * through ignored ground.
 */
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Vector3;
using Log = std::vector<std::string>;

struct LayerCase {
  const char* name;
  int zoneLayer;
  int foodLayer;
  std::vector<std::pair<int, int>> ignored;
  bool touches;
};

class PhysicsLayerTest : public physicstest::PhysicsTest,
                         public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayerTest, TheMatrixDecidesWhichLayersMeet) {
  const LayerCase& c = GetParam();
  // Pairs are set before either collider exists, so the very first step already runs under the
  // case's matrix.
  for (const auto& [a, b] : c.ignored) Physics::IgnoreLayerCollision(a, b);
  GameObject* zone = Make("Zone", Vector3(0, 0, 0));
  Sphere(zone, 1.0f, true);
  zone->SetLayer(c.zoneLayer);
  Record(zone);
  // Centres are 0.5 apart and the radii sum to 1.5, so a missing event can come from the layers
  // but not from a gap.
  GameObject* food = Make("Food", Vector3(0.5f, 0, 0));
  Sphere(food, 0.5f);
  food->SetLayer(c.foodLayer);
  Steps(1);
  EXPECT_EQ(TakeLog(), c.touches ? Log{"TriggerEnter Zone Food"} : Log{});
}

// Layer 31 is the highest valid one. The last case shows that ignoring 8 with 9 leaves 8 against 8
// colliding.
INSTANTIATE_TEST_SUITE_P(
    Matrix, PhysicsLayerTest,
    ::testing::Values(LayerCase{"AllCollideByDefault", 8, 9, {}, true},
                      LayerCase{"IgnoredPair", 8, 9, {{8, 9}}, false},
                      LayerCase{"IgnoredEitherWayRound", 8, 9, {{9, 8}}, false},
                      LayerCase{"OtherPairIgnored", 8, 9, {{8, 10}, {9, 11}}, true},
                      LayerCase{"SameLayerIgnored", 31, 31, {{31, 31}}, false},
                      LayerCase{"SameLayerOfAnIgnoredPair", 8, 8, {{8, 9}}, true}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

class PhysicsLayerMatrixTest : public physicstest::PhysicsTest {};

TEST_F(PhysicsLayerMatrixTest, ReadsBackSymmetricallyAndRejectsBadLayers) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  Physics::IgnoreLayerCollision(3, 4);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 4));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  // Clearing with the arguments swapped must also clear the pair as it was set.
  Physics::IgnoreLayerCollision(4, 3, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  engine::LogCapture capture;
  Physics::IgnoreLayerCollision(-1, 4);
  Physics::IgnoreLayerCollision(2, 32);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(40, 0));
  // One line for each bad index: -1, 32 and 40.
  EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST_F(PhysicsLayerMatrixTest, ChangingTheMatrixOrALayerWhileTouchingEndsOrStartsTheContact) {
  GameObject* zone = Make("Zone", Vector3(0, 0, 0));
  Sphere(zone, 1.0f, true);
  zone->SetLayer(8);
  Record(zone);
  GameObject* food = Make("Food", Vector3(0.5f, 0, 0));
  Sphere(food, 0.5f);
  food->SetLayer(9);
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Zone Food"});
  Physics::IgnoreLayerCollision(8, 9);
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerExit Zone Food"});
  Physics::IgnoreLayerCollision(8, 9, false);
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Zone Food"});
  // Food is still on layer 9 here, so this pair has no effect until SetLayer(10) below ends the
  // contact.
  Physics::IgnoreLayerCollision(8, 10);
  food->SetLayer(10);
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerExit Zone Food"});
  food->SetLayer(11);
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Zone Food"});
}

TEST_F(PhysicsLayerMatrixTest, ABallFallsThroughGroundOnAnIgnoredLayer) {
  GameObject* ground = Make("Ground", Vector3(0, -0.5f, 0));
  Box(ground, Vector3(20, 1, 20));
  ground->SetLayer(12);
  GameObject* ball = Make("Ball", Vector3(0, 1, 0));
  Sphere(ball, 0.5f);
  ball->SetLayer(13);
  Body(ball);
  Physics::IgnoreLayerCollision(12, 13);
  Steps(50);
  // The ground's top is at y = 0, so a ball held by it would rest near y = 0.5.
  EXPECT_LT(ball->GetTransform()->Position().y, -2.0f);
  // Queries go by their mask alone.
  engine::RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, 10.0f, 1 << 12));
}

}  // namespace

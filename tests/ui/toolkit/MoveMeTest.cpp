/*
 * Checks a component that carries its object back and forth along the object's own z axis. Each
 * frame first compares the depth with the turning points 0 and -260 and then steps in the
 * resulting direction, so a turn and the first step back share a frame.
 */
#include "engine/core/TimeScaleRequest.h"
#include "ui/toolkit/MoveMe.h"

#include <string>

#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

struct ShuttleCase {
  const char* name;
  float startZ;
  bool movingForward;
  int frames;
  float expectedZ;
  bool expectedForward;
};

class MoveMeTest : public toolkittest::ToolkitTest {};

class ShuttleTest : public MoveMeTest, public ::testing::WithParamInterface<ShuttleCase> {};

// Half a unit every frame, whatever the frame's length or the time scale.
TEST_P(ShuttleTest, ShuttlesBetweenTheTwoDepths) {
  const ShuttleCase& c = GetParam();
  engine::GameObject* object = engine::GameObject::Create("Shuttle");
  object->GetTransform()->SetPosition({0.0f, 0.0f, c.startZ});
  // The step must stay half a unit on a scaled object too.
  object->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});
  auto* move = object->AddComponent<MoveMe>();
  move->movingForward = c.movingForward;
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(0.0f);
  Step(c.frames);
  EXPECT_FLOAT_EQ(object->GetTransform()->Position().z, c.expectedZ);
  EXPECT_EQ(move->movingForward, c.expectedForward);
}

// From -100, 321 steps of 0.5 end at -260.5, still going backwards; the next frame finds the depth
// below -260, turns and steps to -260. The comparisons are strict, so exactly 0 or exactly -260
// still goes one step further.
INSTANTIATE_TEST_SUITE_P(
    Depths, ShuttleTest,
    ::testing::Values(ShuttleCase{"DownToTheFarDepth", -100, false, 321, -260.5f, false},
                      ShuttleCase{"TurnsBelowTheFarDepth", -100, false, 322, -260.0f, true},
                      // A turning point is passed only when it is crossed.
                      ShuttleCase{"AtZeroGoesOnForwards", 0, true, 1, 0.5f, true},
                      ShuttleCase{"AboveZeroTurns", 0, true, 2, 0.0f, false},
                      ShuttleCase{"AtTheFarDepthGoesOnBackwards", -260, false, 1, -260.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveMeTest, MovesAlongItsOwnZAxis) {
  engine::GameObject* object = engine::GameObject::Create("Turned");
  // A quarter turn about y points the local z along the world's x. movingForward keeps its
  // default, which moves backwards.
  object->GetTransform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  object->AddComponent<MoveMe>();
  Step();
  EXPECT_NEAR(object->GetTransform()->Position().x, -0.5f, 1e-5f) << "backwards along its z, the world's x";
  EXPECT_NEAR(object->GetTransform()->Position().z, 0.0f, 1e-5f);
}

}  // namespace

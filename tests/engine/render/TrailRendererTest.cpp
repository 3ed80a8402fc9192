/*
 * Moves an object by one unit per 0.1 s frame and checks which points its TrailRenderer keeps, how
 * their age and the trail time limit them, and what box surrounds them.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

class TrailRendererTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = GameObject::Create("Key");
    trail = object->AddComponent<TrailRenderer>();
    // Lies between two multiples of the 0.1 s frame, so the number of points kept does not hang on
    // rounding.
    trail->SetTime(0.45f);
  }

  // One frame of 0.1 s with the object moved one unit right first.
  void MoveFrame() {
    Transform* t = object->GetTransform();
    // Moving before the step means the frame records the new place: the first point is at x = 1,
    // not 0.
    t->SetPosition(t->Position() + Vector3(1, 0, 0));
    Runtime::Step(0.1f);
  }

  GameObject* object = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, KeepsThePointsOfItsTime) {
  for (int i = 0; i < 3; ++i) MoveFrame();
  ASSERT_EQ(trail->PositionCount(), 3);
  EXPECT_EQ(trail->Points().front().position, Vector3(1, 0, 0));
  EXPECT_EQ(trail->Points().back().position, Vector3(3, 0, 0));
  // After ten frames the points aged 0 to 0.4 s remain, the five from x = 6 to x = 10.
  for (int i = 0; i < 7; ++i) MoveFrame();
  // Points older than the trail time are gone.
  EXPECT_EQ(trail->PositionCount(), 5);
  EXPECT_EQ(trail->Points().back().position, Vector3(10, 0, 0));
}

TEST_F(TrailRendererTest, AnObjectAtRestAddsNoPoints) {
  MoveFrame();
  Runtime::Step(0.1f);
  Runtime::Step(0.1f);
  // The point is 0.2 s old, well within 0.45 s, so it has not expired and the resting frames added
  // none.
  EXPECT_EQ(trail->PositionCount(), 1);
}

TEST_F(TrailRendererTest, TimeZeroHidesTheTrail) {
  MoveFrame();
  MoveFrame();
  // Takes effect at once, without a step; later movement adds nothing, and a negative time is
  // stored as zero.
  trail->SetTime(0.0f);
  EXPECT_EQ(trail->PositionCount(), 0);
  MoveFrame();
  EXPECT_EQ(trail->PositionCount(), 0);
  trail->SetTime(-1.0f);
  EXPECT_FLOAT_EQ(trail->Time(), 0.0f);
}

TEST_F(TrailRendererTest, ClearStartsAFreshTrailAndBoundsHoldThePoints) {
  trail->SetStartWidth(2.0f);
  trail->SetEndWidth(0.5f);
  MoveFrame();
  MoveFrame();
  const Bounds bounds = trail->GetBounds();
  // The points lie at x = 1 and 2, and half of the larger width, 1, is added on both sides, giving
  // 0 to 3.
  EXPECT_NEAR(bounds.Min().x, 0.0f, 1e-5f);
  EXPECT_NEAR(bounds.Max().x, 3.0f, 1e-5f);
  trail->Clear();
  EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace

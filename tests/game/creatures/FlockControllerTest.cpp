/*
 * Builds a flock on a fresh object for each test, lets Init make its fish, and checks them through
 * FishCount and FishAt. Fields such as fishCount and fishPrefab are set before Init, and movement
 * comes from stepping the runtime by hand.
 */
#include "game/creatures/FlockController.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class FlockControllerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::ResetForTests();
    root = GameObject::Create("Flock");
    // Away from the origin on purpose: a fish placed near the world origin would have a local x
    // around -10, far outside the limit of 3.
    root->GetTransform()->SetPosition(Vector3(10.0f, -5.0f, 0.0f));
    flock = root->AddComponent<FlockController>();
    flock->fishCount = 5;
    flock->boxSize = Vector3(6.0f, 4.0f, 2.0f);
  }

  // The limits are half of boxSize, as the box is centred on the flock's object: 6, 4 and 2 give
  // 3, 2 and 1, plus a little for float rounding. An empty flock passes unchecked, so callers
  // assert the count themselves.
  void ExpectInsideTheBox() const {
    for (int i = 0; i < flock->FishCount(); ++i) {
      const Vector3 at = flock->FishAt(i)->GetTransform()->LocalPosition();
      EXPECT_LE(std::abs(at.x), 3.0f + 1e-4f) << i;
      EXPECT_LE(std::abs(at.y), 2.0f + 1e-4f) << i;
      EXPECT_LE(std::abs(at.z), 1.0f + 1e-4f) << i;
    }
  }

  GameObject* root = nullptr;
  FlockController* flock = nullptr;
};

TEST_F(FlockControllerTest, InitMakesTheSchoolUnderItsObjectInsideTheBox) {
  flock->Init();
  ASSERT_EQ(flock->FishCount(), 5);
  EXPECT_EQ(root->GetTransform()->ChildCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(flock->FishAt(i)->GetTransform()->Parent(), root->GetTransform());
  ExpectInsideTheBox();
}

TEST_F(FlockControllerTest, TheFishCircleAndStayInTheBox) {
  flock->Init();
  const Vector3 before = flock->FishAt(0)->GetTransform()->LocalPosition();
  for (int i = 0; i < 30; ++i) {
    engine::Runtime::Step(0.1f);
    ExpectInsideTheBox();
  }
  EXPECT_GT(Vector3::Distance(before, flock->FishAt(0)->GetTransform()->LocalPosition()), 0.1f);
}

TEST_F(FlockControllerTest, InitAgainReplacesTheSchool) {
  flock->Init();
  GameObject* first = flock->FishAt(0);
  flock->fishCount = 3;
  flock->Init();
  engine::Runtime::Step(0.1f);
  EXPECT_EQ(flock->FishCount(), 3);
  EXPECT_EQ(root->GetTransform()->ChildCount(), 3);
  // The old pointer is only compared, never followed, since its fish has been replaced.
  for (int i = 0; i < 3; ++i) EXPECT_NE(flock->FishAt(i), first);
}

TEST_F(FlockControllerTest, ANegativeCountMakesNoFish) {
  flock->fishCount = -2;
  flock->Init();
  EXPECT_EQ(flock->FishCount(), 0);
  EXPECT_EQ(flock->FishAt(0), nullptr);
}

TEST_F(FlockControllerTest, FishAreCopiesOfTheTemplate) {
  GameObject* model = GameObject::CreateTemplate("Minnow");
  flock->fishPrefab = model;
  flock->Init();
  ASSERT_EQ(flock->FishCount(), 5);
  // A set drops repeated pointers, so a size of 5 proves that no two slots share a fish.
  std::set<GameObject*> distinct;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(flock->FishAt(i)->Name(), "Minnow(Clone)");
    distinct.insert(flock->FishAt(i));
  }
  EXPECT_EQ(distinct.size(), 5u);
}

}  // namespace

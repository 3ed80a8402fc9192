#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "common/ObjectManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ShoalTestSupport.h"
#include "game/actors/Entity.h"
#include "game/flow/App.h"

namespace {

using engine::Vector3;

class AppTest : public shoaltest::ShoalTest {};

// Numbered from 0, in the bounds' rectangle in the plane, handed the bounds,
// alive and awake; a second call adds as many more, numbered from 0 again.
TEST_F(AppTest, SpawnFishesPlacesNumberedFishInTheBounds) {
  bounds->GetTransform()->SetPosition({5.0f, -3.0f, 2.0f});
  bounds->GetTransform()->SetLocalScale({10.0f, 4.0f, 1.0f});
  app->numberOfEntities = 20;
  app->SpawnFishes();
  ASSERT_EQ(app->theFlock.size(), 20u);
  EXPECT_EQ(app->SpawnCount(), 20);
  std::set<int> ids;
  for (const auto& member : app->theFlock) {
    const Entity* fish = member.Get();
    ASSERT_NE(fish, nullptr);
    ids.insert(fish->ID());
    const Vector3 at = fish->GetTransform()->Position();
    EXPECT_GE(at.x, 0.0f);
    EXPECT_LE(at.x, 10.0f);
    EXPECT_GE(at.y, -5.0f);
    EXPECT_LE(at.y, -1.0f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(fish->GetTransform()->Parent(), app->GetTransform());
    EXPECT_EQ(fish->ShoalBounds(), bounds);
    EXPECT_TRUE(fish->IsAlive);
    EXPECT_TRUE(fish->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(fish->GetComponent<engine::BoxCollider>()->Enabled());
    // Side-on to the camera: heading in the plane, the flank toward the screen.
    EXPECT_NEAR(fish->GetTransform()->Forward().z, 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(fish->GetTransform()->Right().z), 1.0f, 1e-5f);
  }
  EXPECT_EQ(ids.size(), 20u);
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), 19);

  app->SpawnFishes();
  EXPECT_EQ(app->theFlock.size(), 40u);
  EXPECT_EQ(app->theFlock.back().Get()->ID(), 19);
}

struct SpawnHeadingCase {
  int turn;
  float tilt;
  Vector3 forward;
};

class AppSpawnHeadingTest : public ::testing::TestWithParam<SpawnHeadingCase> {};

// Both draws keep the fish in the play plane, upright and side-on: the turn
// picks left or right, the tilt climbs or dives by that many degrees, up to
// straight up or down.
TEST_P(AppSpawnHeadingTest, HeadsInThePlayPlane) {
  const SpawnHeadingCase& c = GetParam();
  const engine::Quaternion rotation = App::SpawnRotation(c.turn, c.tilt);
  const Vector3 forward = rotation * Vector3::Forward();
  EXPECT_NEAR(forward.x, c.forward.x, 1e-5f);
  EXPECT_NEAR(forward.y, c.forward.y, 1e-5f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs((rotation * Vector3::Right()).z), 1.0f, 1e-5f);
  EXPECT_GE((rotation * Vector3::Up()).y, -1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, AppSpawnHeadingTest,
    ::testing::Values(SpawnHeadingCase{1, 0.0f, {1.0f, 0.0f, 0.0f}}, SpawnHeadingCase{0, 0.0f, {-1.0f, 0.0f, 0.0f}},
                      SpawnHeadingCase{1, 30.0f, {0.8660254f, 0.5f, 0.0f}},
                      SpawnHeadingCase{0, -30.0f, {-0.8660254f, -0.5f, 0.0f}},
                      SpawnHeadingCase{1, 90.0f, {0.0f, 1.0f, 0.0f}}, SpawnHeadingCase{0, -90.0f, {0.0f, -1.0f, 0.0f}}));

class AppEmptySpawnTest : public AppTest, public ::testing::WithParamInterface<int> {};

TEST_P(AppEmptySpawnTest, NoEntitiesToSpawnLeavesTheShoalAsItWas) {
  Member(Vector3::Zero(), Vector3::Right(), 0);
  app->numberOfEntities = GetParam();
  app->SpawnFishes();
  EXPECT_EQ(app->theFlock.size(), 1u);
  EXPECT_EQ(app->SpawnCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, AppEmptySpawnTest, ::testing::Values(0, -3));

// Ten units from the final position, one physics step of 0.02 s moves the
// shoal 0.006 units toward it; a tenth of a unit away it slows down in
// proportion; without moveShoal it never moves.
TEST_F(AppTest, TheShoalDriftsTowardItsFinalPosition) {
  engine::GameObject* target = engine::GameObject::Create("Final", app->GetTransform());
  target->GetTransform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
  app->finalPositionObject = target;
  Frames(1);
  EXPECT_FALSE(target->ActiveSelf());
  EXPECT_EQ(app->FinalPosition(), Vector3(10.0f, 0.0f, 0.0f));
  EXPECT_EQ(app->MoveDirection(), Vector3::Right());
  EXPECT_EQ(app->GetTransform()->Position(), Vector3::Zero());

  app->Drift(0.02f);
  EXPECT_NEAR(app->GetTransform()->Position().x, 0.006f, 1e-6f);
  app->GetTransform()->SetPosition({9.9f, 0.0f, 0.0f});
  app->Drift(0.02f);
  EXPECT_NEAR(app->GetTransform()->Position().x, 9.9f + 0.1f * 0.02f, 1e-5f);

  app->moveShoal = true;
  Frames(5);
  EXPECT_GT(app->GetTransform()->Position().x, 9.902f);
}

TEST_F(AppTest, WithoutMoveShoalTheDriverStaysPut) {
  engine::GameObject* target = engine::GameObject::Create("Final");
  target->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
  app->finalPositionObject = target;
  Frames(50);
  EXPECT_EQ(app->GetTransform()->Position(), Vector3::Zero());
}

// The fish still in the shoal go back to the pool; one eaten and taken by
// another shoal since is left alone.
TEST_F(AppTest, ClearFishesGivesBackOnlyTheShoalsOwnFish) {
  app->ClearFishes();
  EXPECT_TRUE(app->theFlock.empty());
  app->numberOfEntities = 3;
  app->SpawnFishes();
  Entity* moved = app->theFlock[1].Get();
  ObjectManager::Push(moved->GetGameObject());
  ASSERT_EQ(ObjectManager::Pull(fishPrefab), moved->GetGameObject());
  App* other = Shoal("Other");
  moved->GetTransform()->SetParent(other->GetTransform(), true);
  moved->GetGameObject()->SetActive(true);

  app->ClearFishes();
  EXPECT_TRUE(app->theFlock.empty());
  EXPECT_TRUE(moved->GetGameObject()->ActiveSelf());
  EXPECT_EQ(moved->GetTransform()->Parent(), other->GetTransform());
  EXPECT_EQ(ObjectManager::FindGroup(fishPrefab->Name())->Objects.size(), 2u) << "the other two wait in the pool";
}

TEST_F(AppTest, InstanceIsTheDriverThatStartedLast) {
  EXPECT_EQ(App::Instance(), nullptr);
  Frames(1);
  EXPECT_EQ(App::Instance(), app);
  App* later = Shoal("Later");
  Frames(1);
  EXPECT_EQ(App::Instance(), later);
}

}  // namespace

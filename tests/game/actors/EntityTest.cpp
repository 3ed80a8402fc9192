#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ShoalTestSupport.h"
#include "game/actors/Entity.h"
#include "game/actors/MatchState.h"
#include "game/flow/App.h"

namespace {

using engine::Vector3;
using shoaltest::kFrame;

class EntityTest : public shoaltest::ShoalTest {};

TEST_F(EntityTest, AFishWithoutNeighboursKeepsItsHeadingAtFullSpeed) {
  Entity* fish = Member({-5.0f, 1.0f, 0.0f}, Vector3::Right(), 0);
  for (int frame = 1; frame <= 20; ++frame) {
    fish->MoveStep(kFrame);
    EXPECT_FLOAT_EQ(fish->Velocity().x, fish->maxVelocity);
    EXPECT_NEAR(fish->GetTransform()->Position().x, -5.0f + fish->maxVelocity * kFrame * frame, 1e-4f);
    EXPECT_FLOAT_EQ(fish->GetTransform()->Position().y, 1.0f);
  }
  EXPECT_FALSE(fish->IsTurning());
}

// A neighbour one unit to the right heading up: separation pushes left,
// cohesion pulls right, alignment turns up, each unit pull by its weight.
TEST_F(EntityTest, SteeringWeighsTheThreeRules) {
  Entity* fish = Member(Vector3::Zero(), Vector3::Right(), 0);
  Member({1.0f, 0.0f, 0.0f}, Vector3::Up(), 1);
  const Vector3 steer = fish->ComputeFlockSteering();
  EXPECT_NEAR(steer.x, -app->separationWeight + app->cohesionWeight, 1e-5f);
  EXPECT_NEAR(steer.y, app->alignmentWeight, 1e-5f);
  EXPECT_NEAR(steer.z, 0.0f, 1e-5f);
}

struct NeighbourCase {
  int otherId;
  Vector3 otherAt;
  bool steers;
};

class EntityNeighbourTest : public EntityTest, public ::testing::WithParamInterface<NeighbourCase> {};

// Same id, the very same point, or no nearer than the squared distance 5:
// no pull at all.
TEST_P(EntityNeighbourTest, OnlyCloseFishOfAnotherIdSteer) {
  Entity* fish = Member(Vector3::Zero(), Vector3::Right(), 0);
  Member(GetParam().otherAt, Vector3::Up(), GetParam().otherId);
  EXPECT_EQ(fish->ComputeFlockSteering().SqrMagnitude() > 0.0f, GetParam().steers);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, EntityNeighbourTest,
                         ::testing::Values(NeighbourCase{1, {1.0f, 1.0f, 0.0f}, true},
                                           NeighbourCase{0, {1.0f, 1.0f, 0.0f}, false},
                                           NeighbourCase{1, {0.0f, 0.0f, 0.0f}, false},
                                           NeighbourCase{1, {2.0f, 1.0f, 0.0f}, false},
                                           NeighbourCase{1, {2.2f, 0.0f, 0.0f}, true}));

TEST_F(EntityTest, AFishBackInThePoolNoLongerSteersItsShoal) {
  Entity* fish = Member(Vector3::Zero(), Vector3::Right(), 0);
  Entity* eaten = Member({1.0f, 0.0f, 0.0f}, Vector3::Up(), 1);
  ObjectManager::Push(eaten->GetGameObject());
  EXPECT_EQ(fish->ComputeFlockSteering().SqrMagnitude(), 0.0f);
}

// Out through the right wall: it turns toward the box's centre no faster than
// 60 degrees a second, and flocks again at full speed once the centre lies in
// its cone.
TEST_F(EntityTest, AFishLeavingTheBoxTurnsBackAtSixtyDegreesASecond) {
  Entity* fish = Member({9.9f, 1.0f, 0.0f}, Vector3::Right(), 0);
  Vector3 heading = fish->GetTransform()->Forward();
  bool turned = false;
  int frames = 0;
  for (; frames < 400 && !(turned && !fish->IsTurning()); ++frames) {
    fish->MoveStep(kFrame);
    turned = turned || fish->IsTurning();
    const Vector3 now = fish->GetTransform()->Forward();
    EXPECT_LE(Vector3::Angle(heading, now), Entity::TurnSpeed * kFrame + 0.01f) << "frame " << frames;
    heading = now;
    EXPECT_EQ(fish->GetTransform()->Position().z, 0.0f);
  }
  ASSERT_TRUE(turned);
  EXPECT_FALSE(fish->IsTurning());
  // About 150 degrees at 60 a second.
  EXPECT_GT(frames * kFrame, 2.0f);
  EXPECT_TRUE(Entity::IsInViewCone(*fish->GetTransform(), Vector3::Zero(), Entity::ViewConeAngle));
  fish->MoveStep(kFrame);
  EXPECT_FLOAT_EQ(fish->Velocity().Magnitude(), fish->maxVelocity);
}

struct ConeCase {
  float degrees;
  bool inside;
};

class EntityConeTest : public scenetest::EngineTest, public ::testing::WithParamInterface<ConeCase> {};

// A 20-degree cone takes points whose direction's dot with the heading is at
// least 8/9, about 27 degrees off.
TEST_P(EntityConeTest, TheConeIsMeasuredByTheDotProduct) {
  engine::GameObject* object = engine::GameObject::Create("Viewer");
  const float radians = GetParam().degrees * 0.017453292f;
  EXPECT_EQ(Entity::IsInViewCone(*object->GetTransform(), {std::sin(radians), 0.0f, std::cos(radians)}, 20.0f),
            GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Angles, EntityConeTest,
                         ::testing::Values(ConeCase{0.0f, true}, ConeCase{26.0f, true}, ConeCase{28.5f, false},
                                           ConeCase{90.0f, false}, ConeCase{180.0f, false}));

// Outside a running match, or outside any shoal, the fish stays where it is
// and its collider as it was; in a match it swims and the collider goes on.
TEST_F(EntityTest, StartMoveSwimsOnlyInAMatchAndInAShoal) {
  Entity* fish = Member({-5.0f, 0.0f, 0.0f}, Vector3::Right(), 0);
  auto* collider = fish->GetComponent<engine::BoxCollider>();
  collider->SetEnabled(false);
  MatchState::MarkSetUp();
  fish->StartMove();
  Frames(10);
  EXPECT_FALSE(fish->IsMoving());
  EXPECT_FALSE(collider->Enabled());
  EXPECT_EQ(fish->GetTransform()->Position(), Vector3(-5.0f, 0.0f, 0.0f));

  MatchState::MarkPlaying();
  engine::GameObject* loose = engine::Instantiate(*fishPrefab);
  auto* stray = loose->GetComponent<Entity>();
  stray->SetShoalBounds(bounds);
  stray->StartMove();
  EXPECT_FALSE(stray->IsMoving());

  fish->StartMove();
  EXPECT_TRUE(collider->Enabled());
  Frames(10);
  EXPECT_GT(fish->GetTransform()->Position().x, -4.0f);
  fish->StopMove();
  const Vector3 stopped = fish->GetTransform()->Position();
  Frames(10);
  EXPECT_EQ(fish->GetTransform()->Position(), stopped);
  EXPECT_TRUE(collider->Enabled());
}

// Facing into the screen, as half the spawned fish do, a fish near another
// still swims in the plane, every frame.
TEST_F(EntityTest, EveryFrameLeavesTheFishInThePlane) {
  MatchState::MarkPlaying();
  Entity* fish = Member(Vector3::Zero(), Vector3::Forward(), 0);
  Member({1.0f, 0.5f, 0.0f}, Vector3::Forward(), 1);
  Member({-0.5f, 1.0f, 0.0f}, Vector3::Up(), 2);
  fish->StartMove();
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    for (const auto& member : app->theFlock) EXPECT_EQ(member.Get()->GetTransform()->Position().z, 0.0f);
  }
  EXPECT_GT(fish->GetTransform()->Position().Magnitude(), 0.5f);
}

// A fish eaten in one shoal and taken from the pool by another swims in the
// new one from where it was placed, not from where it last swam.
TEST_F(EntityTest, APooledFishJoinsTheShoalThatTakesItAgain) {
  Entity* fish = Member({3.0f, 2.0f, 0.0f}, Vector3::Right(), 0);
  EXPECT_EQ(fish->App(), static_cast<ShoalDriver*>(app));
  ObjectManager::Push(fish->GetGameObject());
  App* other = Shoal("Other", {40.0f, 0.0f, 0.0f});
  fish->GetTransform()->SetParent(other->GetTransform(), true);
  fish->GetTransform()->SetPosition({41.0f, -1.0f, 0.0f});
  fish->SetShoalBounds(other->shoalBounds);
  fish->GetGameObject()->SetActive(true);
  EXPECT_EQ(fish->App(), static_cast<ShoalDriver*>(other));
  EXPECT_EQ(fish->SimulatedPosition(), Vector3(41.0f, -1.0f, 0.0f));
  fish->MoveStep(kFrame);
  EXPECT_NEAR(fish->GetTransform()->Position().x, 41.0f + fish->maxVelocity * kFrame, 1e-4f);
}

}  // namespace

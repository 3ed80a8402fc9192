#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameTestSupport.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

using WorldTest = gametest::CreatureTest;

engine::BoxCollider* StartArea(const Vector3& position, const Vector3& size, GameObject* parent = nullptr) {
  GameObject* object = GameObject::Create("Start", parent != nullptr ? parent->GetTransform() : nullptr);
  object->GetTransform()->SetPosition(position);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  return box;
}

TEST_F(WorldTest, IsTheOneInstanceAndOwnsTheCamera) {
  EXPECT_EQ(World::Instance(), world);
  EXPECT_EQ(world->Camera(), camera);
  EXPECT_EQ(camera->curWorld, world);

  GameObject* second = GameObject::Create("SecondWorld");
  second->AddComponent<World>();
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(World::Instance(), world);
}

TEST_F(WorldTest, AWorldWithoutACameraIsLogged) {
  world->GetGameObject()->SetActive(false);
  engine::DestroyImmediate(world->GetGameObject());
  engine::LogCapture log;
  GameObject* bare = GameObject::Create("Bare");
  World* alone = bare->AddComponent<World>();
  EXPECT_TRUE(log.Contains("World: Bare has no MainCamera child"));
  EXPECT_EQ(alone->Camera(), nullptr);
  EXPECT_EQ(World::LocalPlayerLevel(), 0);
}

struct StartPointCase {
  float u;
  float v;
  Vector2 expected;
};

class WorldStartPointTest : public WorldTest, public ::testing::WithParamInterface<StartPointCase> {};

// Around the area object's world position, within half its box either way.
TEST_P(WorldStartPointTest, DrawsInsideTheAreasBox) {
  GameObject* parent = GameObject::Create("Areas");
  parent->GetTransform()->SetPosition(Vector3(100, 0, 0));
  engine::BoxCollider* area = StartArea(Vector3(110, -30, 0), Vector3(20, 10, 1), parent);
  engine::Random::ScriptFloats({GetParam().u, GetParam().v});
  EXPECT_EQ(World::GetRandomStartPoint(*area), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Draws, WorldStartPointTest,
                         ::testing::Values(StartPointCase{0, 0, {110, -30}}, StartPointCase{-10, -5, {100, -35}},
                                           StartPointCase{10, 5, {120, -25}}, StartPointCase{3, -2, {113, -32}}));

TEST_F(WorldTest, PicksOneStartAreaAtRandom) {
  std::vector<engine::BoxCollider*> areas = {StartArea({0, 0, 0}, {2, 2, 1}), StartArea({50, 0, 0}, {2, 2, 1})};
  engine::Random::ScriptInts({1});
  EXPECT_EQ(World::GetRandomStartArea(areas), areas[1]);
  engine::Random::ScriptInts({1, 0});
  engine::Random::ScriptFloats({0, 0});
  EXPECT_EQ(World::GetRandomStartPoint(areas), Vector2(50, 0));
}

TEST_F(WorldTest, NoStartAreaGivesTheOriginAndALogLine) {
  engine::LogCapture log;
  EXPECT_EQ(World::GetRandomStartPoint(std::vector<engine::BoxCollider*>{}), Vector2::Zero());
  EXPECT_TRUE(log.Contains("World.GetRandomStartArea: no start areas"));
  EXPECT_EQ(world->GetRandomStartPoint(), Vector2::Zero());
  EXPECT_TRUE(log.Contains("World.GetRandomStartPoint: no stage"));
}

TEST_F(WorldTest, InitTakesTheFirstActiveStageAndResetsTheFlags) {
  Stage* hidden = MakeStage({}, "Hidden");
  hidden->GetGameObject()->SetActive(false);
  Stage* played = MakeStage({}, "Played");
  MakeStage({}, "Later");
  World::IsPlay = true;
  World::IsOver = true;

  world->Init();

  EXPECT_EQ(world->CurStage(), played);
  EXPECT_EQ(played->Camera(), camera);
  EXPECT_FALSE(World::IsPlay);
  EXPECT_FALSE(World::IsOver);
  engine::Random::ScriptFloats({-10, 5});
  EXPECT_EQ(world->GetRandomStartPoint(), Vector2(-10, -25));
}

TEST_F(WorldTest, LocalPlayerSleepIsPlainState) {
  EXPECT_FALSE(world->LocalPlayerSleep());
  world->SetLocalPlayerSleep(true);
  EXPECT_TRUE(world->LocalPlayerSleep());
}

}  // namespace

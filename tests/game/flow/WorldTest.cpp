/*
 * Checks the World component in a live test scene: which instance counts as current, how it finds
 * its camera and stage, how start points are drawn, and how the local player's level feeds into
 * creature scale and camera length. Random draws are scripted just before the calls that use them,
 * so the expected points are exact. WorldTest cases work on the world and camera that the shared
 * creature fixture has set up. Where a differently built world is needed, the fixture's own is
 * switched off and destroyed first, because a World added beside a living one only gets its object
 * deactivated.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Destroy.h"
#include "game/GameTestSupport.h"
#include "data/PlayerPrefsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Unit.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

using WorldTest = gametest::CreatureTest;

// The object is parented first and then placed in world space, so the position passed in is where
// the area ends up, wherever the parent stands.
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

  // A later World yields to the first: it switches off its own object and leaves Instance() as it
  // was.
  GameObject* second = GameObject::Create("SecondWorld");
  second->AddComponent<World>();
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(World::Instance(), world);
}

TEST_F(WorldTest, AWorldWithoutACameraIsLogged) {
  // The current world has to be gone at once, not at the end of the frame, or the bare one would
  // count as a second world and be switched off.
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
  // The parent stands away from the origin so that a draw based on the area's local position would
  // miss: locally the area is at x 10, in the world at x 110.
  GameObject* parent = GameObject::Create("Areas");
  parent->GetTransform()->SetPosition(Vector3(100, 0, 0));
  engine::BoxCollider* area = StartArea(Vector3(110, -30, 0), Vector3(20, 10, 1), parent);
  // The two scripted floats serve as offsets from the centre, x first and then y.
  engine::Random::ScriptFloats({GetParam().u, GetParam().v});
  EXPECT_EQ(World::GetRandomStartPoint(*area), GetParam().expected);
}

// The box is 20 by 10, so offsets run to 10 and 5 either way. From the centre (110, -30), the draw
// (-10, -5) gives the corner (100, -35) and (10, 5) the opposite one, (120, -25).
INSTANTIATE_TEST_SUITE_P(Draws, WorldStartPointTest,
                         ::testing::Values(StartPointCase{0, 0, {110, -30}}, StartPointCase{-10, -5, {100, -35}},
                                           StartPointCase{10, 5, {120, -25}}, StartPointCase{3, -2, {113, -32}}));

TEST_F(WorldTest, PicksOneStartAreaAtRandom) {
  std::vector<engine::BoxCollider*> areas = {StartArea({0, 0, 0}, {2, 2, 1}), StartArea({50, 0, 0}, {2, 2, 1})};
  engine::Random::ScriptInts({1});
  EXPECT_EQ(World::GetRandomStartArea(areas), areas[1]);
  // The list overload draws twice, an integer for the area and then two floats for the point, so
  // both queues need a value. Index 1 with no offset gives the second area's centre, (50, 0).
  engine::Random::ScriptInts({1});
  engine::Random::ScriptFloats({0, 0});
  EXPECT_EQ(World::GetRandomStartPoint(areas), Vector2(50, 0));
}

TEST_F(WorldTest, NoStartAreaGivesTheOriginAndALogLine) {
  engine::LogCapture log;
  EXPECT_EQ(World::GetRandomStartPoint(std::vector<engine::BoxCollider*>{}), Vector2::Zero());
  EXPECT_TRUE(log.Contains("World.GetRandomStartArea: no start areas"));
  // The overload without arguments goes through the current stage. None has been taken up before
  // Init, so it logs a message of its own and also gives the origin.
  EXPECT_EQ(world->GetRandomStartPoint(), Vector2::Zero());
  EXPECT_TRUE(log.Contains("World.GetRandomStartPoint: no stage"));
}

TEST_F(WorldTest, InitTakesTheFirstActiveStageAndResetsTheFlags) {
  // The inactive stage is made first and a further active one last, so only a search that skips
  // inactive stages and stops at the first match picks the middle one.
  Stage* hidden = MakeStage({}, "Hidden");
  hidden->GetGameObject()->SetActive(false);
  Stage* played = MakeStage({}, "Played");
  MakeStage({}, "Later");
  // Both flags are raised beforehand, otherwise the checks for false would pass without any reset.
  World::IsPlay = true;
  World::IsOver = true;

  world->Init();

  EXPECT_EQ(world->CurStage(), played);
  EXPECT_EQ(played->Camera(), camera);
  EXPECT_FALSE(World::IsPlay);
  EXPECT_FALSE(World::IsOver);
  // The offset (-10, 5) landing on (-10, -25) puts the centre of the stage's start area at (0,
  // -30).
  engine::Random::ScriptFloats({-10, 5});
  EXPECT_EQ(world->GetRandomStartPoint(), Vector2(-10, -25));
}

// A world made with a local player template: the copy, and what grows with its level.
class WorldLocalPlayerTest : public gametest::CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    world->GetGameObject()->SetActive(false);
    engine::DestroyImmediate(world->GetGameObject());
    localTemplate = GameObject::CreateTemplate("LocalPlayerTemplate");
    localTemplate->AddComponent<LocalPlayer>();

    GameObject* worldObject = GameObject::Create("World");
    // The world object stays inactive until the camera rig and the player template are in place,
    // so the World component wakes up with both already there.
    worldObject->SetActive(false);
    GameObject* rig = GameObject::Create("MainCamera", worldObject->GetTransform());
    GameObject* length = GameObject::Create("LengthController", rig->GetTransform());
    GameObject::Create("Camera", length->GetTransform())->AddComponent<engine::Camera>();
    camera = rig->AddComponent<MainCamera>();
    // The inherited pointer still refers to the destroyed world until it is replaced here.
    world = worldObject->AddComponent<World>();
    world->localPlayerPrefab = localTemplate;
    worldObject->SetActive(true);
  }
  GameObject* localTemplate = nullptr;
};

TEST_F(WorldLocalPlayerTest, MakesTheLocalPlayerOnceAsItsChild) {
  LocalPlayer* local = world->LocalPlayer();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->GetGameObject()->Name(), "LocalPlayer");
  EXPECT_EQ(local->GetTransform()->Parent(), world->GetTransform());
  EXPECT_EQ(local->GetTransform()->Position(), Vector3::Zero());
}

TEST_F(WorldLocalPlayerTest, TheLocalPlayersLevelUpsGrowTheCamera) {
  camera->initLength = 10.0f;
  camera->Init(world->LocalPlayer(), {}, {100, 100}, engine::Color::Black());
  // The event is raised by hand, after Init has tied the camera to the player. This one level-up
  // takes the length from 10 to 11.
  world->LocalPlayer()->LevelUpAction.Invoke(2, 0);
  EXPECT_FLOAT_EQ(camera->GameLength(), 11.0f);
}

TEST_F(WorldLocalPlayerTest, FishAndUnitsGrowWithTheLocalPlayersLevel) {
  world->LocalPlayer()->Level = 5;
  EXPECT_EQ(World::LocalPlayerLevel(), 5);

  Fish* fish = LoneFish();
  GameObject* unitObject = GameObject::Create("Unit");
  unitObject->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  Unit* unit = unitObject->AddComponent<Unit>();
  unit->Init(Vector3(0, -20, 0), false, false);
  // The scale is applied during a step, so a changed level or tuning value shows only after the
  // next one. Level 5 gives 1 + 5 * 0.1 = 1.5.
  Steps(1);
  // Fish by a fixed 0.1 a level, units by the saved tuning value (0.1 by default).
  EXPECT_EQ(fish->GetTransform()->LocalScale(), Vector3::One() * 1.5f);
  EXPECT_EQ(unitObject->GetTransform()->LocalScale(), Vector3::One() * 1.5f);

  // A tuning value of zero tells the two sources apart: at level 1 the fish still gets 1.1 while
  // the unit stays at 1. Both come down from 1.5, so the scale is worked out anew and not added
  // up.
  PlayerPrefsManager::SetFishAndStickmanScaleUpValue(0.0f);
  world->LocalPlayer()->Level = 1;
  Steps(1);
  EXPECT_EQ(fish->GetTransform()->LocalScale(), Vector3::One() * 1.1f);
  EXPECT_EQ(unitObject->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(WorldTest, WithoutALocalPlayerTemplateThereIsNoLocalPlayer) {
  // With no template the accessor gives null, so its callers have to allow for that, while the
  // static level query answers 0.
  EXPECT_EQ(world->LocalPlayer(), nullptr);
  EXPECT_EQ(World::LocalPlayerLevel(), 0);
}

TEST_F(WorldTest, LocalPlayerSleepIsPlainState) {
  EXPECT_FALSE(world->LocalPlayerSleep());
  world->SetLocalPlayerSleep(true);
  EXPECT_TRUE(world->LocalPlayerSleep());
}

}  // namespace

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Vector3;

struct LayerNameCase {
  const char* name;
  int layer;
};

class GameLayersNameTest : public scenetest::EngineTest, public ::testing::WithParamInterface<LayerNameCase> {};

TEST_P(GameLayersNameTest, NamesEveryLayer) {
  GameLayers::Setup();
  EXPECT_EQ(LayerMask::NameToLayer(GetParam().name), GetParam().layer);
  EXPECT_EQ(LayerMask::LayerToName(GetParam().layer), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Layers, GameLayersNameTest,
                         ::testing::Values(LayerNameCase{"Obstacle", GameLayers::Obstacle},
                                           LayerNameCase{"BattleArea", GameLayers::BattleArea},
                                           LayerNameCase{"AirArea", GameLayers::AirArea},
                                           LayerNameCase{"WaterArea", GameLayers::WaterArea},
                                           LayerNameCase{"Food", GameLayers::Food},
                                           LayerNameCase{"PlayerBody", GameLayers::PlayerBody},
                                           LayerNameCase{"Player", GameLayers::Player},
                                           LayerNameCase{"LocalPlayer", GameLayers::LocalPlayer},
                                           // The engine's own stay as they are.
                                           LayerNameCase{"Default", 0}, LayerNameCase{"UI", 5}));

struct PairCase {
  int a;
  int b;
  bool collide;
};

class GameLayersMatrixTest : public scenetest::EngineTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(GameLayersMatrixTest, LetsOnlyTheRightLayersTouch) {
  GameLayers::Setup();
  GameLayers::Setup();
  EXPECT_EQ(!Physics::GetIgnoreLayerCollision(GetParam().a, GetParam().b), GetParam().collide);
  EXPECT_EQ(!Physics::GetIgnoreLayerCollision(GetParam().b, GetParam().a), GetParam().collide);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, GameLayersMatrixTest,
    ::testing::Values(
        // Bodies pass through one another and through food.
        PairCase{GameLayers::PlayerBody, GameLayers::PlayerBody, false},
        PairCase{GameLayers::PlayerBody, GameLayers::Food, false},
        PairCase{GameLayers::Food, GameLayers::Food, false},
        // Mouths bite food, stickmen and rival bodies, but not each other.
        PairCase{GameLayers::Player, GameLayers::Food, true}, PairCase{GameLayers::LocalPlayer, GameLayers::Food, true},
        PairCase{GameLayers::Player, GameLayers::PlayerBody, true},
        PairCase{GameLayers::LocalPlayer, GameLayers::PlayerBody, true},
        PairCase{GameLayers::Player, GameLayers::Player, false}, PairCase{GameLayers::Player, GameLayers::LocalPlayer, false},
        PairCase{GameLayers::LocalPlayer, GameLayers::LocalPlayer, false},
        // Walls and water areas still stop and turn whatever swims.
        PairCase{GameLayers::PlayerBody, GameLayers::Obstacle, true},
        PairCase{GameLayers::PlayerBody, GameLayers::BattleArea, true},
        PairCase{GameLayers::Food, GameLayers::Obstacle, true}, PairCase{GameLayers::Food, GameLayers::WaterArea, true},
        PairCase{GameLayers::PlayerBody, GameLayers::WaterArea, true},
        PairCase{GameLayers::PlayerBody, GameLayers::AirArea, true}));

// Records the trigger and collision calls it gets.
class ContactLog : public engine::ComponentClone<ContactLog> {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(engine::Collider& other) override { Write("trigger", other); }
  void OnCollisionEnter(const engine::Collision& /*collision*/) override {
    if (log != nullptr) log->push_back(GetGameObject()->Name() + " collision");
  }

 private:
  void Write(const char* what, engine::Collider& other) {
    if (log != nullptr) log->push_back(GetGameObject()->Name() + " " + what + " " + other.GetGameObject()->Name());
  }
};

class GameLayersContactTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameLayers::Setup();
  }
  GameObject* Ball(const std::string& name, const Vector3& position, int layer, bool trigger, bool dynamic) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(position);
    auto* collider = object->AddComponent<engine::SphereCollider>();
    collider->SetRadius(0.5f);
    collider->SetIsTrigger(trigger);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(!dynamic);
    object->AddComponent<ContactLog>()->log = &log;
    return object;
  }
  std::vector<std::string> log;
};

TEST_F(GameLayersContactTest, AMouthBitesAFishWhileBodiesPassThroughIt) {
  Ball("Mouth", {0, 0, 0}, GameLayers::Player, true, true);
  Ball("Fish", {0.5f, 0, 0}, GameLayers::Food, false, false);
  Ball("Body", {-0.5f, 0, 0}, GameLayers::PlayerBody, false, true);
  Ball("Rival", {-0.8f, 0, 0}, GameLayers::PlayerBody, false, true);
  // Far away, a body against a rock: solid layers that do meet.
  Ball("Diver", {20, 0, 0}, GameLayers::PlayerBody, false, true);
  Ball("Rock", {20.5f, 0, 0}, GameLayers::Obstacle, false, false);
  engine::Runtime::Step(engine::Time::FixedDeltaTime());

  const auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  EXPECT_TRUE(has("Mouth trigger Fish"));
  EXPECT_TRUE(has("Mouth trigger Body"));
  EXPECT_FALSE(has("Body collision"));
  EXPECT_FALSE(has("Rival collision"));
  EXPECT_FALSE(has("Fish collision"));
  EXPECT_TRUE(has("Diver collision"));
}

}  // namespace

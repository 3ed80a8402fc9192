#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/ActorTemplate.h"
#include "app/content/CharacterContent.h"
#include "app/content/Effects.h"
#include "app/content/GameLayers.h"
#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "data/DataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/GameTestSupport.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/actors/Unit.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Fish.h"
#include "game/creatures/FishFlock.h"
#include "game/flow/GameManager.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"

namespace playertest {

// One frame is one physics step.
constexpr float kFrame = 0.02f;

// The actor with its inner steps within reach of the tests.
class TestActor : public engine::ComponentClone<TestActor, Player> {
 public:
  using Player::FindFishToChase;
  using Player::ProbeMouth;
  using Player::ScanNearbyPlayers;
};

// A clean engine on the headless platform with the game's layers, the pool,
// the game manager (for sequences that outlive an actor), the registry of
// creatures and effects, the level-design tuning, and a world whose local
// player sleeps out of the way (its level gates what opponents earn). Actors
// come from the shared actor template and live under "Players".
class PlayerSceneTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    GameLayers::Setup();
    engine::LogCapture quiet;

    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* registryObject = engine::GameObject::Create("ResourceManager");
    registryObject->SetActive(false);
    registry = registryObject->AddComponent<ResourceManager>();
    CharacterContent::Fill(*registry);
    Effects::Fill(*registry);
    registryObject->SetActive(true);

    tuning = engine::GameObject::Create("LevelDesignTool")->AddComponent<LevelDesignTool>();

    engine::GameObject* worldObject = engine::GameObject::Create("World");
    worldObject->SetActive(false);
    engine::GameObject* rig = engine::GameObject::Create("MainCamera", worldObject->GetTransform());
    engine::GameObject* length = engine::GameObject::Create("LengthController", rig->GetTransform());
    engine::GameObject::Create("Camera", length->GetTransform())->AddComponent<engine::Camera>();
    rig->AddComponent<MainCamera>();
    world = worldObject->AddComponent<World>();
    world->localPlayerPrefab = ActorTemplate::Build<LocalPlayer>("LocalPlayer", true)->GetGameObject();
    worldObject->SetActive(true);
    worldLocal = world->LocalPlayer();
    if (worldLocal != nullptr) worldLocal->GetGameObject()->SetActive(false);

    actorTemplate = ActorTemplate::Build<TestActor>("Actor", false)->GetGameObject();
    home = engine::GameObject::Create("Players")->GetTransform();
    World::IsPlay = true;
  }

  // An actor set up for a match at the position; opponents draw their name,
  // country and colour.
  TestActor* Spawn(const engine::Vector3& position, bool isLocal = false, int index = 1) {
    engine::GameObject* copy = engine::Instantiate(*actorTemplate, home);
    auto* actor = copy->GetComponent<TestActor>();
    actor->Init(home, position, 0, isLocal, isLocal ? 0 : index, 0, 0);
    return actor;
  }

  // The level the world's local player stands at.
  void SetLocalLevel(int level) {
    ASSERT_NE(worldLocal, nullptr);
    worldLocal->Level = level;
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
  }
  static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Active particle effects that came from the template of that name.
  static int ActiveEffects(const std::string& name) {
    int count = 0;
    for (engine::ParticleSystem* particles : engine::FindObjectsOfType<engine::ParticleSystem>()) {
      if (particles->GetGameObject()->Name() == name) ++count;
    }
    return count;
  }

  // A static trigger volume on the layer.
  static engine::BoxCollider* Volume(const std::string& name, const engine::Vector3& centre,
                                     const engine::Vector3& size, int layer, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(centre);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
  }

  // The sea of the movement tests: water below y = 0, and above it an air
  // band whose parent stands at the surface and which reaches just below it.
  void MakeSea() {
    engine::GameObject* surface = engine::GameObject::Create("Surface");
    surface->GetTransform()->SetPosition(engine::Vector3::Zero());
    Volume("AirArea", {0.0f, 10.0f - 0.1f, 0.0f}, {400.0f, 20.2f, 2.0f}, GameLayers::AirArea, surface->GetTransform());
    Volume("WaterArea", {0.0f, -50.0f, 0.0f}, {400.0f, 100.0f, 2.0f}, GameLayers::WaterArea);
  }

  // A lone fish, or one of the flock, at the position.
  Fish* MakeFish(const engine::Vector3& position, FishFlock* flock = nullptr, bool special = false) {
    if (fishPrefab == nullptr) fishPrefab = gametest::FishTemplate("TestFish");
    engine::GameObject* object = engine::Instantiate(*fishPrefab);
    object->GetTransform()->SetPosition(position);
    Fish* fish = object->GetComponent<Fish>();
    fish->Init(flock, false);
    fish->Special = special;
    return fish;
  }

  // A flock object at the position, its fish added by MakeFish.
  static FishFlock* MakeFlock(const engine::Vector3& position) {
    engine::GameObject* object = engine::GameObject::Create("Flock");
    object->GetTransform()->SetPosition(position);
    return object->AddComponent<FishFlock>();
  }

  // A stickman-like unit tagged "Stickman" on the food layer.
  static Unit* MakeUnit(const engine::Vector3& position) {
    engine::GameObject* object = engine::GameObject::Create("Stickman");
    object->SetTag("Stickman");
    object->SetLayer(GameLayers::Food);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<engine::CapsuleCollider>();
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    Unit* unit = object->AddComponent<Unit>();
    unit->Init(position, false, false);
    return unit;
  }

  // Plain food: a collider tagged "Food" with no fish on it.
  static engine::BoxCollider* MakeFood(const std::string& name, const engine::Vector3& position) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetTag("Food");
    object->SetLayer(GameLayers::Food);
    object->GetTransform()->SetPosition(position);
    return object->AddComponent<engine::BoxCollider>();
  }

  backend::headless::HeadlessPlatform platform;
  ResourceManager* registry = nullptr;
  LevelDesignTool* tuning = nullptr;
  World* world = nullptr;
  LocalPlayer* worldLocal = nullptr;
  engine::GameObject* actorTemplate = nullptr;
  engine::GameObject* fishPrefab = nullptr;
  engine::Transform* home = nullptr;
};

}  // namespace playertest

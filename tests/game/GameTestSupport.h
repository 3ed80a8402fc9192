#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorState.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Fish.h"
#include "game/creatures/FishFlock.h"
#include "game/creatures/FishFlockArea.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"

namespace gametest {

constexpr float kStep = 0.02f;

// A graph with the one parameter every fish model has.
inline std::shared_ptr<engine::AnimatorController> FishGraph() {
  auto controller = std::make_shared<engine::AnimatorController>("Fish");
  engine::AnimatorControllerParameter speed;
  speed.name = "MoveSpeed";
  controller->AddParameter(speed);
  controller->AddLayer("Base");
  controller->AddState(0, engine::AnimatorState{"Swim", "", 1.0f, {}});
  return controller;
}

// A fish model template laid out like the game's: the Fish on the root, the
// model as the first child with an animator, a box collider tagged "Food".
inline engine::GameObject* FishTemplate(const std::string& name) {
  engine::GameObject* root = engine::GameObject::CreateTemplate(name);
  root->SetTag("Food");
  root->SetLayer(GameLayers::Food);
  engine::GameObject* model = engine::GameObject::Create("Model", root->GetTransform());
  model->AddComponent<engine::Animator>()->SetController(FishGraph());
  root->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.5f, 0.5f});
  root->AddComponent<Fish>();
  return root;
}

// A clean engine with the game's layers, the object pool, a registry that
// hands out one fish model, and a world whose follow camera stands at the
// origin with a portrait view 10 high and 5 wide.
class CreatureTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameLayers::Setup();
    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    registry = engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    fishPrefab = FishTemplate("TestFish");
    registry->fishModelList = {fishPrefab};
    flockPrefab = engine::GameObject::CreateTemplate("TestFlock");
    flockPrefab->AddComponent<FishFlock>()->Type = {1};
    registry->fishFlockPrefab = flockPrefab;

    engine::GameObject* worldObject = engine::GameObject::Create("World");
    worldObject->SetActive(false);
    engine::GameObject* rig = engine::GameObject::Create("MainCamera", worldObject->GetTransform());
    engine::GameObject* length = engine::GameObject::Create("LengthController", rig->GetTransform());
    engine::GameObject* lens = engine::GameObject::Create("Camera", length->GetTransform());
    lensCamera = lens->AddComponent<engine::Camera>();
    lensCamera->SetAspect(0.5f);
    camera = rig->AddComponent<MainCamera>();
    world = worldObject->AddComponent<World>();
    worldObject->SetActive(true);
    // A vertical field of view of 60 degrees at this length shows 10 units.
    camera->SetCamLength(5.0f / std::tan(30.0f * 0.017453292f));
  }

  static void Steps(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(kStep);
  }
  static void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

  // A lone fish (no flock), set up and placed deep below the surface.
  Fish* LoneFish(const engine::Vector3& position = {0.0f, -50.0f, 0.0f}) {
    engine::GameObject* object = engine::Instantiate(*fishPrefab);
    object->GetTransform()->SetPosition(position);
    Fish* fish = object->GetComponent<Fish>();
    fish->Init(nullptr, false);
    return fish;
  }

  // A flock of count fish built from the test template at the position,
  // all of them still asleep.
  FishFlock* Flock(int count, const engine::Vector3& position = {0.0f, -50.0f, 0.0f},
                   engine::Vector2 size = engine::Vector2::Zero()) {
    engine::GameObject* object = ObjectManager::Pull(flockPrefab);
    object->GetTransform()->SetPosition(position);
    object->SetActive(true);
    FishFlock* flock = object->GetComponent<FishFlock>();
    flock->TotalFishNum = count;
    flock->Size = size;
    flock->Init(nullptr, nullptr);
    return flock;
  }

  // Wakes the fish as the camera check would.
  static void Wake(Fish* fish) {
    fish->GetGameObject()->SetActive(true);
    fish->StartMove();
  }

  // A solid ball on the layer, where the fish's watch can see it.
  static engine::GameObject* Body(const std::string& name, const engine::Vector3& position, int layer) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    return object;
  }

  struct AreaSpec {
    engine::Vector3 position;
    engine::Vector2 size;
    engine::Vector2 flockSize{4.0f, 2.0f};
  };

  // A stage under the world laid out like the game's templates: one start
  // area 20 x 10 at (0, -30), the fish flock areas given, and "FishFlocks".
  Stage* MakeStage(const std::vector<AreaSpec>& flockAreas, const std::string& name = "Stage") {
    engine::GameObject* root = engine::GameObject::Create(name, world->GetTransform());
    root->SetActive(false);
    engine::GameObject* starts = engine::GameObject::Create("StartAreas", root->GetTransform());
    engine::GameObject* start = engine::GameObject::Create("Start", starts->GetTransform());
    start->GetTransform()->SetPosition({0.0f, -30.0f, 0.0f});
    start->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 10.0f, 1.0f});
    engine::GameObject* areas = engine::GameObject::Create("FishFlockAreas", root->GetTransform());
    for (const AreaSpec& spec : flockAreas) {
      engine::GameObject* object = engine::GameObject::Create("Area", areas->GetTransform());
      object->GetTransform()->SetPosition(spec.position);
      auto* area = object->AddComponent<FishFlockArea>();
      area->Size = spec.size;
      area->FishType = {1};
      area->FlockSize = spec.flockSize;
      area->MinFishNum = 2;
      area->MaxFishNum = 2;
    }
    engine::GameObject::Create("FishFlocks", root->GetTransform());
    Stage* stage = root->AddComponent<Stage>();
    root->SetActive(true);
    return stage;
  }

  ResourceManager* registry = nullptr;
  engine::GameObject* fishPrefab = nullptr;
  engine::GameObject* flockPrefab = nullptr;
  engine::Camera* lensCamera = nullptr;
  MainCamera* camera = nullptr;
  World* world = nullptr;
};

}  // namespace gametest

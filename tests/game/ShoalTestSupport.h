#pragma once

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/GameTestSupport.h"
#include "game/actors/Entity.h"
#include "game/actors/MatchState.h"
#include "game/flow/App.h"
#include "support/SceneTestSupport.h"

namespace shoaltest {

constexpr float kFrame = 0.02f;

// A clean engine with the pool, a registry whose one fish model carries an
// Entity, and a shoal driver whose bounds box is 20 wide and 10 high around
// the origin.
class ShoalTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameLayers::Setup();
    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    registry = engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    fishPrefab = gametest::FishTemplate("ShoalFish");
    fishPrefab->AddComponent<Entity>();
    registry->fishModelList = {fishPrefab};
    app = Shoal("Shoal");
    bounds = app->shoalBounds;
  }

  // A driver with its bounds (20 x 10 x 10 around its own position).
  static App* Shoal(const char* name, const engine::Vector3& at = engine::Vector3::Zero()) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->GetTransform()->SetPosition(at);
    engine::GameObject* box = engine::GameObject::Create("Bounds", root->GetTransform());
    box->GetTransform()->SetLocalScale({20.0f, 10.0f, 10.0f});
    App* driver = root->AddComponent<App>();
    driver->shoalBounds = box;
    return driver;
  }

  // A fish of the shoal at the point, heading along forward.
  Entity* Member(const engine::Vector3& at, const engine::Vector3& forward, int id, App* shoal = nullptr) {
    App* owner = shoal != nullptr ? shoal : app;
    engine::GameObject* object = engine::Instantiate(*fishPrefab, engine::Inactive, owner->GetTransform());
    object->GetTransform()->SetPosition(at);
    object->GetTransform()->SetRotation(engine::Quaternion::LookRotation(forward));
    auto* entity = object->GetComponent<Entity>();
    entity->SetID(id);
    entity->SetShoalBounds(owner->shoalBounds);
    owner->theFlock.emplace_back(entity);
    object->SetActive(true);
    return entity;
  }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(kFrame);
  }

  ResourceManager* registry = nullptr;
  engine::GameObject* fishPrefab = nullptr;
  App* app = nullptr;
  engine::GameObject* bounds = nullptr;
};

}  // namespace shoaltest

#pragma once

#include <gtest/gtest.h>

#include "app/content/CharacterContent.h"
#include "app/content/Effects.h"
#include "app/content/GameLayers.h"
#include "app/content/LocalPlayerTemplate.h"
#include "app/content/OpponentTemplate.h"
#include "common/ObjectManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "support/SceneTestSupport.h"

namespace localplayertest {

// Frames of the fixed step length, so one frame is one physics step.
constexpr float kFrame = 0.02f;

// A scene with the pool, the registry of creatures and effects, and the
// local player and opponent templates; actors are placed far apart in empty
// space, so nothing touches unless a test moves it.
class ActorSceneTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::InitState(20240611);
    GameLayers::Setup();
    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    engine::GameObject* object = engine::GameObject::Create("ResourceManager");
    object->SetActive(false);
    registry = object->AddComponent<ResourceManager>();
    CharacterContent::Fill(*registry);
    Effects::Fill(*registry);
    LocalPlayerTemplate::Fill(*registry);
    object->SetActive(true);
    opponentTemplate = OpponentTemplate::Build();
    home = engine::GameObject::Create("Players")->GetTransform();
  }

  LocalPlayer* SpawnLocal(const engine::Vector3& position = engine::Vector3::Zero()) {
    engine::GameObject* copy = engine::Instantiate(*registry->playerPrefab, home);
    auto* player = copy->GetComponent<LocalPlayer>();
    player->Init(home, position, 0, true, 0, 0, 0);
    return player;
  }

  Player* SpawnOpponent(const engine::Vector3& position, int index = 1) {
    engine::GameObject* copy = engine::Instantiate(*opponentTemplate, home);
    auto* player = copy->GetComponent<Player>();
    player->Init(home, position, 1, false, index, 0, 0);
    return player;
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
  }
  // Frames covering the seconds of game time, rounded to the nearest frame.
  static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  ResourceManager* registry = nullptr;
  engine::GameObject* opponentTemplate = nullptr;
  engine::Transform* home = nullptr;
};

}  // namespace localplayertest

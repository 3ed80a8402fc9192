#include "game/flow/World.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Instantiate.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/flow/Stage.h"

bool World::IsPlay = false;
bool World::IsOver = false;

namespace {

const bool registered = (engine::StaticResets::Register([] { World::ResetForTests(); }), true);

}  // namespace

World* World::Instance() { return engine::Singleton<World>::Instance(); }

void World::ResetForTests() {
  IsPlay = false;
  IsOver = false;
}

void World::Awake() {
  if (!engine::Singleton<World>::ClaimInstance(this)) return;
  localPlayer = nullptr;
  curStage = nullptr;
  engine::Transform* cameraObject = GetTransform()->Find("MainCamera");
  mainCamera = cameraObject != nullptr ? cameraObject->GetGameObject()->GetComponent<MainCamera>() : nullptr;
  if (mainCamera == nullptr) {
    engine::Log::Error("World: " + GetGameObject()->Name() + " has no MainCamera child");
  } else {
    mainCamera->curWorld = this;
  }
  CreateLocalPlayer();
}

void World::CreateLocalPlayer() {
  if (localPlayerPrefab == nullptr) {
    engine::Log::Error("World: no local player template");
    return;
  }
  engine::GameObject* copy =
      engine::Instantiate(*localPlayerPrefab, engine::Vector3::Zero(), engine::Quaternion::Identity());
  if (copy == nullptr) return;
  copy->SetName("LocalPlayer");
  copy->GetTransform()->SetParent(GetTransform(), true);
  localPlayer = copy->GetComponent<::LocalPlayer>();
  if (localPlayer == nullptr) {
    engine::Log::Error("World: the local player template has no LocalPlayer");
    return;
  }
  if (mainCamera != nullptr) {
    MainCamera* camera = mainCamera;
    localPlayer->LevelUpAction.Add([camera](int level, int exp) { camera->LevelUpAnim(level, exp); });
  }
}

void World::OnDestroy() { engine::Singleton<World>::ReleaseInstance(this); }

void World::Init() {
  curStage = nullptr;
  engine::Transform* own = GetTransform();
  for (int i = 0; i < own->ChildCount(); ++i) {
    engine::GameObject* child = own->GetChild(i)->GetGameObject();
    if (!child->ActiveInHierarchy()) continue;
    if (Stage* stage = child->GetComponent<Stage>()) {
      curStage = stage;
      break;
    }
  }
  if (curStage == nullptr) {
    engine::Log::Error("World.Init: no active stage");
  } else {
    curStage->Init(mainCamera, localPlayer);
  }
  IsPlay = false;
  IsOver = false;
}

int World::LocalPlayerLevel() {
  const World* world = Instance();
  if (world == nullptr || world->localPlayer == nullptr) return 0;
  return world->localPlayer->Level;
}

engine::BoxCollider* World::GetRandomStartArea(const std::vector<engine::BoxCollider*>& areas) {
  if (areas.empty()) {
    engine::Log::Error("World.GetRandomStartArea: no start areas");
    return nullptr;
  }
  return areas[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(areas.size())))];
}

engine::Vector2 World::GetRandomStartPoint(const engine::BoxCollider& area) {
  const engine::Vector3 centre = area.GetTransform()->Position();
  const engine::Vector3 size = area.Size();
  const float u = engine::Random::Range(-size.x * 0.5f, size.x * 0.5f);
  const float v = engine::Random::Range(-size.y * 0.5f, size.y * 0.5f);
  return {centre.x + u, centre.y + v};
}

engine::Vector2 World::GetRandomStartPoint(const std::vector<engine::BoxCollider*>& areas) {
  const engine::BoxCollider* area = GetRandomStartArea(areas);
  return area != nullptr ? GetRandomStartPoint(*area) : engine::Vector2::Zero();
}

engine::Vector2 World::GetRandomStartPoint() const {
  if (curStage == nullptr) {
    engine::Log::Error("World.GetRandomStartPoint: no stage");
    return engine::Vector2::Zero();
  }
  return GetRandomStartPoint(curStage->StartAreas());
}

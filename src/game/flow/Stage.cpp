#include "game/flow/Stage.h"

#include <string>

#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/FishFlock.h"
#include "game/creatures/FishFlockArea.h"
#include "game/flow/ObjectManager.h"

namespace {

// Where each slot spawns, in view sizes from the camera: upper left, up,
// upper right, left, right, lower left, down, lower right.
constexpr engine::Vector2 kSlotDirections[Stage::FishFlockSlotCount] = {
    {-1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, 0.0f},
    {1.0f, 0.0f},  {-1.0f, -1.0f}, {0.0f, -1.0f}, {1.0f, -1.0f},
};

}  // namespace

void Stage::Awake() {
  engine::Transform* own = GetTransform();
  const auto child = [&](const char* name) -> engine::GameObject* {
    engine::Transform* found = own->Find(name);
    if (found == nullptr) {
      engine::Log::Error("Stage: " + GetGameObject()->Name() + " has no child " + name);
      return nullptr;
    }
    return found->GetGameObject();
  };
  startAreas.clear();
  fishFlockAreas.clear();
  if (engine::GameObject* areas = child("StartAreas")) areas->GetComponentsInChildren(startAreas);
  if (engine::GameObject* areas = child("FishFlockAreas")) areas->GetComponentsInChildren(fishFlockAreas);
  fishFlockParent = child("FishFlocks");
  fishFlocks.fill(nullptr);
  mainCamera = nullptr;
  localPlayer = nullptr;
  candidateAreas.reserve(fishFlockAreas.size());
}

void Stage::Init(MainCamera* camera, Player* player) {
  StopAllSequences();
  mainCamera = camera;
  localPlayer = player;
  for (int slot = 0; slot < FishFlockSlotCount; ++slot) {
    if (fishFlocks[static_cast<std::size_t>(slot)] != nullptr) ReleaseFishFlock(slot);
  }
}

bool Stage::ValidSlot(int slot, const char* caller) {
  if (slot >= 0 && slot < FishFlockSlotCount) return true;
  engine::Log::Error(std::string("Stage.") + caller + ": no flock slot " + std::to_string(slot));
  return false;
}

FishFlock* Stage::FishFlockAt(int slot) const {
  if (slot < 0 || slot >= FishFlockSlotCount) return nullptr;
  return fishFlocks[static_cast<std::size_t>(slot)];
}

void Stage::TrySpawnFishFlock(int slot) {
  if (!ValidSlot(slot, "TrySpawnFishFlock")) return;
  if (fishFlocks[static_cast<std::size_t>(slot)] != nullptr) return;
  if (mainCamera == nullptr) {
    engine::Log::Error("Stage.TrySpawnFishFlock: no camera; Init was not called");
    return;
  }
  const engine::Vector2 view = mainCamera->ScreenSize();
  const engine::Vector2 toward = kSlotDirections[slot];
  spawnOffset = engine::Vector3(toward.x * FlockSpawnDistance * view.x, toward.y * FlockSpawnDistance * view.y, 0.0f);
  spawnPoint = mainCamera->GetTransform()->Position() + spawnOffset;
  SpawnFishFlockAt(spawnPoint, slot);
}

void Stage::SpawnFishFlockAt(const engine::Vector3& point, int slot) {
  if (!ValidSlot(slot, "SpawnFishFlockAt")) return;
  const int areaIndex = PickFishFlockArea(point);
  if (areaIndex < 0) return;
  FishFlock* flock = CreateFishFlock(point, areaIndex);
  if (flock == nullptr) return;
  if (fishFlocks[static_cast<std::size_t>(slot)] != nullptr) ReleaseFishFlock(slot);
  fishFlocks[static_cast<std::size_t>(slot)] = flock;
}

int Stage::PickFishFlockArea(const engine::Vector3& point) {
  candidateAreas.clear();
  for (std::size_t i = 0; i < fishFlockAreas.size(); ++i) {
    if (fishFlockAreas[i]->CheckPosInsideArea(point)) candidateAreas.push_back(static_cast<int>(i));
  }
  if (candidateAreas.empty()) return -1;
  return candidateAreas[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidateAreas.size())))];
}

FishFlock* Stage::CreateFishFlock(const engine::Vector3& point, int areaIndex) {
  engine::GameObject* object = ObjectManager::Pull(ResourceManager::FishFlockPrefab());
  if (object == nullptr) return nullptr;
  FishFlock* flock = object->GetComponent<FishFlock>();
  if (flock == nullptr) {
    engine::Log::Error("Stage.CreateFishFlock: " + object->Name() + " has no FishFlock");
    ObjectManager::Push(object);
    return nullptr;
  }
  FishFlockArea* area = areaIndex >= 0 && areaIndex < static_cast<int>(fishFlockAreas.size())
                            ? fishFlockAreas[static_cast<std::size_t>(areaIndex)]
                            : nullptr;
  object->GetTransform()->SetPosition(point);
  object->SetActive(true);
  flock->Init(this, area);
  if (fishFlockParent != nullptr) object->GetTransform()->SetParent(fishFlockParent->GetTransform(), true);
  flock->StartMoveFishes();
  return flock;
}

void Stage::ReleaseFishFlock(int slot) {
  if (!ValidSlot(slot, "ReleaseFishFlock")) return;
  FishFlock* flock = fishFlocks[static_cast<std::size_t>(slot)];
  if (flock == nullptr) return;
  fishFlocks[static_cast<std::size_t>(slot)] = nullptr;
  flock->ClearFishes();
  ObjectManager::Push(flock->GetGameObject());
}

void Stage::RemoveFishFlock(const FishFlock* flock) {
  if (flock == nullptr) return;
  for (FishFlock*& held : fishFlocks) {
    if (held == flock) {
      held = nullptr;
      return;
    }
  }
}

bool Stage::CheckPosInFishFlockArea(const engine::Vector3& point) const {
  for (const FishFlockArea* area : fishFlockAreas) {
    if (area->CheckPosInsideArea(point)) return true;
  }
  return false;
}

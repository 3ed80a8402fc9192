#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

class FishFlock;
class FishFlockArea;
class MainCamera;
class Player;

// One playable world of the game: its start areas, its fish flock areas and
// the fish flocks that it keeps spawned in eight slots around the camera.
class Stage : public engine::ComponentClone<Stage> {
 public:
  static constexpr int FishFlockSlotCount = 8;
  // How far beyond the view, in view sizes, flocks are spawned.
  static constexpr float FlockSpawnDistance = 0.8f;

  // Finds the stage's areas and flock parent; a copy finds its own.
  void Awake() override;

  // Prepares the stage for a match with the world's camera and local player.
  void Init(MainCamera* camera, Player* player);

  // Fills the slot, when it is empty, with a flock beside the camera's view.
  void TrySpawnFishFlock(int slot);
  void SpawnFishFlockAt(const engine::Vector3& point, int slot);
  // A random one of the areas containing the point; -1 when none does.
  int PickFishFlockArea(const engine::Vector3& point);
  FishFlock* CreateFishFlock(const engine::Vector3& point, int areaIndex);
  // The slot's flock and its fish back to the pool; the slot emptied.
  void ReleaseFishFlock(int slot);
  // Empties the first slot holding the flock; nothing when none does.
  void RemoveFishFlock(const FishFlock* flock);
  bool CheckPosInFishFlockArea(const engine::Vector3& point) const;

  // The slot's flock, or none.
  FishFlock* FishFlockAt(int slot) const;
  const std::vector<engine::BoxCollider*>& StartAreas() const { return startAreas; }
  const std::vector<FishFlockArea*>& FishFlockAreas() const { return fishFlockAreas; }
  MainCamera* Camera() const { return mainCamera; }
  engine::Vector3 SpawnOffset() const { return spawnOffset; }
  engine::Vector3 SpawnPoint() const { return spawnPoint; }

 private:
  static bool ValidSlot(int slot, const char* caller);

  std::vector<engine::BoxCollider*> startAreas;
  std::vector<FishFlockArea*> fishFlockAreas;
  engine::GameObject* fishFlockParent = nullptr;
  std::array<FishFlock*, FishFlockSlotCount> fishFlocks{};
  MainCamera* mainCamera = nullptr;
  Player* localPlayer = nullptr;
  engine::Vector3 spawnOffset;
  engine::Vector3 spawnPoint;
  std::vector<int> candidateAreas;
};

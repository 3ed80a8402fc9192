#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class BoxCollider;
class GameObject;
class Material;
class ParticleSystem;
}  // namespace engine

class ContinueArea;
class FishFlock;
class FishFlockArea;
class MainCamera;
class Player;
class FlockController;
class StickmanArea;

// The scene data of a Stage, copied whole with it.
struct StageSettings {
  engine::Vector2 ViewSize;
  engine::Vector2 SpawnAreaCenter;
  engine::Vector2 SpawnAreaSize;
  // One-based fish model numbers of the world's background fish groups.
  std::vector<int> FishModels;
  // None: the follow camera clears to a solid colour.
  std::shared_ptr<engine::Material> SkyboxMaterial;
  engine::Color FogColor;
  float FogDensity = 0.0f;
  engine::Color CameraBackgroundColor;
  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::GameObject> waterSurface;
  engine::Ref<engine::GameObject> waterCaustic;
  // Where the key boxes stand at the start of every match.
  std::vector<engine::Vector2> KeyBoxPoints;
};

// One playable world of the game: its look, its start areas, its stickman
// and fish flock areas, its level-up item, and the fish flocks that it keeps
// spawned in eight slots around the camera while a match runs.
class Stage : public engine::ComponentClone<Stage>, public StageSettings {
 public:
  static constexpr int FishFlockSlotCount = 8;
  // How far beyond the view, in view sizes, flocks are spawned.
  static constexpr float FlockSpawnDistance = 0.8f;
  // God rays show from this camera height up, fully from GodRaysFullHeight.
  static constexpr float GodRaysLowHeight = -75.0f;
  static constexpr float GodRaysFullHeight = -7.0f;

  Stage() = default;
  // A copy takes the scene data; what it finds and spawns is its own.
  Stage(const Stage& other);

  // Finds the stage's areas and flock parent; a copy finds its own.
  void Awake() override;
  void Update() override;

  // Prepares the stage for a match with the world's camera and local player.
  void Init(MainCamera* camera, Player* player);
  void ReadyToStart(bool hideAreas);
  // The flag is the world's "after an intro"; the stage has no use for it.
  void StartGame(bool afterIntro);
  void StopGame();
  void GameOver();
  void StartSpawnFish();
  void StopSpawnFish();
  void StartSpawnStickman();
  void StopSpawnStickman();
  // Only while the item is active in the hierarchy.
  void SetLevelUpItemPosition(const engine::Vector3& position);
  // The local player's bulk-up: the item at half the scale.
  void SetItemAndKeyScale(float scale);
  // Inside the spawn rectangle, edges included; z ignored.
  bool CheckPosInsideArea(const engine::Vector3& point) const;
  // None (logged) without start areas.
  engine::BoxCollider* GetRandomStartArea() const;
  void UpdateGodRays();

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
  const std::vector<engine::GameObject*>& Surfaces() const { return surfaces; }
  const std::vector<StickmanArea*>& StickmanAreas() const { return stickmanAreas; }
  // The decorative flocks found under the stage by the last Init.
  const std::vector<FlockController*>& FlockControllers() const { return flockControllers; }
  const std::vector<FishFlockArea*>& FishFlockAreas() const { return fishFlockAreas; }
  ::ContinueArea* ContinueArea() const { return continueArea; }
  engine::GameObject* LevelUpItem() const { return levelUpItem; }
  // The key boxes placed for this match (some may have been eaten since).
  const std::vector<engine::GameObject*>& KeyBoxes() const { return keyBoxes; }
  engine::ParticleSystem* GodRays() const { return godRays; }
  MainCamera* Camera() const { return mainCamera; }
  engine::Vector2 SpawnAreaMin() const { return spawnAreaMin; }
  engine::Vector2 SpawnAreaMax() const { return spawnAreaMax; }
  engine::Vector3 SpawnOffset() const { return spawnOffset; }
  engine::Vector3 SpawnPoint() const { return spawnPoint; }
  bool IsSpawningFish() const { return fishFlockSpawnSequence.IsRunning(); }

 private:
  static bool ValidSlot(int slot, const char* caller);
  void PlaceLevelUpItem();
  // Gives back the boxes of the last match still out and places fresh ones.
  void PlaceKeyBoxes();
  // Pooled copies for what the stage's flocks can bring into play at once.
  void ReservePooledFish();
  engine::Sequence FishFlockSpawnSequence();
  engine::Sequence FishFlockCheckSequence();
  engine::Sequence StickmanCheckSequence();
  engine::Sequence StickmanSpawnSequence();

  engine::Vector2 spawnAreaMin;
  engine::Vector2 spawnAreaMax;
  ::ContinueArea* continueArea = nullptr;
  std::vector<engine::BoxCollider*> startAreas;
  std::vector<engine::GameObject*> surfaces;
  std::vector<StickmanArea*> stickmanAreas;
  std::vector<FlockController*> flockControllers;
  engine::GameObject* levelUpItem = nullptr;
  std::vector<engine::GameObject*> keyBoxes;
  std::vector<FishFlockArea*> fishFlockAreas;
  engine::GameObject* fishFlockParent = nullptr;
  std::array<FishFlock*, FishFlockSlotCount> fishFlocks{};
  engine::ParticleSystem* godRays = nullptr;
  engine::Color godRaysColorMax;
  engine::Color godRaysColorMin;
  MainCamera* mainCamera = nullptr;
  Player* localPlayer = nullptr;
  engine::SequenceHandle fishFlockSpawnSequence;
  engine::SequenceHandle stickmanSpawnSequence;
  engine::Vector3 spawnOffset;
  engine::Vector3 spawnPoint;
  std::vector<int> candidateAreas;
  engine::SequenceHandle fishFlockCheckSequence;
  engine::SequenceHandle stickmanCheckSequence;
  bool missingItemReported = false;
};

#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class GameObject;
}  // namespace engine

class Fish;
class FishFlockArea;
class MainCamera;
class Stage;

// The scene data of a FishFlock, copied whole with it.
struct FishFlockSettings {
  // The model picked by Init; every fish of the flock is a copy of it.
  const engine::GameObject* fishPrefab = nullptr;
  // Scene data of the template; Init takes them from its area.
  bool SpecialFish = false;
  std::vector<int> Type;
  engine::Vector2 Size;
  int TotalFishNum = 0;
  engine::Rect debugRect;
};

// A pooled group of fish of one model around its own position: its first fish
// leads, the others follow; a fish is awake only inside the camera's fish
// area; the flock gives itself and its fish back to the pool when its last
// fish is eaten or none of them has been awake for about a second.
class FishFlock : public engine::ComponentClone<FishFlock>, public FishFlockSettings {
 public:
  // Seconds between the flock's looks for an awake fish.
  static constexpr float WatchInterval = 1.0f;
  // Seconds between two of its own camera checks.
  static constexpr float CullInterval = 0.1f;

  // The flock's fish in spawn order.
  std::vector<Fish*> Fishes;
  Fish* Leader = nullptr;

  FishFlock() = default;
  // A copy takes the scene data; fish, stage and sequences are its own.
  FishFlock(const FishFlock& other);

  // The template of one-based fish model number type, special or not; null
  // (and logged by the registry) when there is none.
  static const engine::GameObject* FishModel(bool special, int type);

  // Room for a flock of that many fish, taken before play so that filling
  // the flock later allocates nothing.
  void MakeRoom(int fishCount);
  // Builds the flock's fish, all asleep; without an area the template's own
  // settings stand.
  void Init(Stage* owner, FishFlockArea* area);
  // How a despawned flock leaves its owner's list; the stage installs its own.
  static void SetOwnerRemover(void (*remover)(Stage* owner, const FishFlock* flock));
  void StartMoveFishes();
  // Sleeps the fish outside the camera's fish area and wakes those inside
  // it; true when it woke at least one.
  bool CheckFishesInsideCamera();
  // Gives every fish back to the pool and empties the list.
  void ClearFishes();

  // Called by a dying fish.
  void RemoveFish(Fish* fish);
  // Passed on to every awake, living follower.
  void ChangeDirection(engine::Vector2 direction, bool immediate);
  void SpeedUp(float duration);

  void ChangeLeader();
  bool HasAliveFish() const;
  // The flock's fish and the flock itself back to the pool, its slot freed.
  void DespawnFlock();
  // A random one of the flock's candidate models; none (logged) without one.
  const engine::GameObject* PickFishPrefab() const;
  void Copy(const FishFlock& other);

  Stage* OwnerStage() const { return stage; }
  MainCamera* Camera() const { return mainCamera; }

 private:
  // Whether the fish may be sent a change from its leader.
  static bool Follows(const Fish& fish);
  engine::Sequence CullSequence();
  engine::Sequence WatchSequence(float interval);

  Stage* stage = nullptr;
  MainCamera* mainCamera = nullptr;
  engine::SequenceHandle watchRoutine;
  engine::SequenceHandle cullRoutine;
};

#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class GameObject;
}  // namespace engine

class Entity;
class IngameUI;
class World;

// The scene data of an IngameScene, copied whole with it.
struct IngameSceneSettings {
  // The shoal copied in whenever the scene runs short of shoal fish.
  engine::Ref<engine::GameObject> shoalTestPrefab;
};

// The driver of a scene that holds only a world on its stage and the in-game
// UI: it plays one match from the play screen's countdown on, with no result
// step after it, and keeps the scene's shoal fish topped up while it runs.
class IngameScene : public engine::ComponentClone<IngameScene>, public IngameSceneSettings {
 public:
  static constexpr float PlayTime = 60.0f;
  // Seconds of game time between two counts of the shoal fish.
  static constexpr float FishCountInterval = 10.0f;
  // Below this many shoal fish a count brings in one more shoal.
  static constexpr int MinFishNum = 300;
  static constexpr engine::Vector3 ShoalSpawnPosition{0.0f, -50.0f, 0.0f};

  IngameScene() = default;
  // A copy takes the scene data; what it finds and counts is its own.
  IngameScene(const IngameScene& other) : ComponentClone(other), IngameSceneSettings(other) {}

  void Awake() override;
  void Start() override;

  // The play screen counts down, then starts the round.
  void ReadyToStartRound();
  void StartRound();

  IngameUI* InGameUI() const { return ingameUI; }
  ::World* World() const { return world; }
  // Shoal fish counted at the last check.
  int FishNum() const { return fishNum; }
  // Shoals brought in so far.
  int ShoalCount() const { return shoalCount; }
  // The shoal fish in play under the driver, now.
  int CountFish();

 private:
  engine::Sequence FishCountSequence();
  void AddShoal();

  engine::Ref<IngameUI> ingameUI;
  engine::Ref<::World> world;
  int fishNum = 0;
  int shoalCount = 0;
  std::vector<Entity*> countBuffer;
};

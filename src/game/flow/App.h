#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "game/actors/ShoalDriver.h"

namespace engine {
class GameObject;
}  // namespace engine

class Entity;

// The scene data of an App, copied whole with it.
struct AppSettings {
  // A member template; spawning takes the fish models from the pool instead.
  engine::Ref<Entity> templatePrefab;
  // Its world position and local scale give the rectangle fish appear in;
  // every fish gets it as the box it swims in.
  engine::Ref<engine::GameObject> shoalBounds;
  float separationWeight = 0.75f;
  float alignmentWeight = 0.8f;
  float cohesionWeight = 0.7f;
  // The shoal drifts toward the final position.
  bool moveShoal = false;
  int numberOfEntities = 200;
  // Drift speed per unit of distance to the final position, and its cap.
  float speedPerDistance = 1.0f;
  float maxSpeed = 0.3f;
  // Marks the final position; hidden once the shoal starts.
  engine::Ref<engine::GameObject> finalPositionObject;
};

// The driver of a free-swimming shoal: it fills the shoal with pooled fish at
// random points of its bounds, numbers them and hands them the bounds, holds
// the flocking weights they read, and may drift the whole shoal toward a
// final position.
class App : public engine::ComponentClone<App>, public ShoalDriver, public AppSettings {
 public:
  // The driver that started last; none before the first.
  static App* Instance();

  // The spawned fish in spawn order.
  std::vector<engine::ObjectRef<Entity>> theFlock;

  App() = default;
  // A copy takes the scene data; its fish and its drift are its own.
  App(const App& other) : ComponentClone(other), ShoalDriver(other), AppSettings(other) {}

  void Start() override;
  void FixedUpdate() override;

  // Spawns numberOfEntities more fish, numbered from 0 again.
  void SpawnFishes();
  // Gives every fish still in the shoal back to the pool and empties the list.
  void ClearFishes();

  const std::vector<engine::ObjectRef<Entity>>& Flock() const override { return theFlock; }
  float SeparationWeight() const override { return separationWeight; }
  float AlignmentWeight() const override { return alignmentWeight; }
  float CohesionWeight() const override { return cohesionWeight; }

  int SpawnCount() const { return spawnCount; }
  engine::Vector3 FinalPosition() const { return finalPosition; }
  engine::Vector3 MoveDirection() const { return moveDirection; }
  // One drift step of that length, as the physics step runs it.
  void Drift(float deltaTime);
  // A spawned fish's heading: turn 0 swims left, 1 right, tilted up by tilt
  // degrees (-90 to 90), always in the play plane and upright.
  static engine::Quaternion SpawnRotation(int turn, float tilt);

 private:
  bool SpawnOne();

  int spawnCount = 0;
  engine::Vector3 finalPosition;
  engine::Vector3 moveDirection;
};

#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/actors/FishPrey.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Transform;
}  // namespace engine

class CollisionDetector;
class FishFlock;

// The scene data of a Fish, copied whole with it.
struct FishSettings {
  // Scene data, and the state the flock and the eaters read.
  engine::Vector2 Direction;
  float curMoveSpeed = 5.0f;
  float rotateSpeed = 10.0f;
  float turnSpeed = 5.0f;
  float minReactionDelay = 0.0f;
  float maxReactionDelay = 1.0f;
  float minMoveKeepTime = 2.0f;
  float maxMoveKeepTime = 10.0f;
  // An eater gains 5 experience for it instead of 1.
  bool Special = false;
  // The model always shows its side (yaw +90 or -90).
  bool ShowSide = true;
  float minScale = 0.8f;
  float maxScale = 1.2f;
  // Switch the animators off when the fish starts moving.
  bool skipAnim = false;
};

// One edible fish: it swims at a steady speed along a 2D heading below the
// surface and turns its model to show its side. The leader of a flock picks
// new headings, passes them on and flees from nearby players with its whole
// flock; followers take over each change after their own reaction delay.
class Fish : public engine::ComponentClone<Fish>, public FishPrey, public FishSettings {
 public:
  // Fish keep below this height.
  static constexpr float MaxSwimHeight = -10.0f;
  static constexpr float PlayerDetectRadius = 5.0f;
  static constexpr float FleeBoostTime = 3.0f;
  // Seconds between two looks for players.
  static constexpr float DetectInterval = 0.1f;

  bool IsAlive = false;
  bool IsLeader = false;
  // Keeps a sleeping fish asleep until it has once been out of the camera's area.
  bool BlockActivating = false;

  Fish() = default;
  // A copy takes the scene data; its flock, steps and sequences are its own.
  Fish(const Fish& other);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionStay(const engine::Collision& collision) override;

  // A new life in the flock (or none): alive, collider on, new speed and
  // scale, facing its heading, not moving and kept asleep.
  void Init(FishFlock* newFlock, bool isLeader);
  void StartMove();
  void StopMove();
  bool IsMoving() const { return moving; }
  // Eaten: not alive, out of its flock.
  void Die() override;
  // Out of its flock without dying: the flock gives it back to the pool.
  void LeaveFlock();
  // Where its flock spawned; the fish's own position when it has no flock.
  engine::Vector3 GetFlockPos() const override;
  FishFlock* Flock() const { return flock; }
  bool HasFlock() const override { return flock != nullptr; }
  bool IsSpecialPrey() const override { return Special; }
  engine::Behaviour& PreyBehaviour() override { return *this; }
  void ChangeDirection(engine::Vector2 newDirection, bool immediate, bool propagate);
  void ChangeRandomDirection(bool immediate, bool propagate);
  void SpeedUp(float duration);
  void SpeedUpWithFlock();
  void StartDetectPlayer();
  void TurnDown();

  void SetAnimatorsEnabled(bool enabled);
  void SetAnimatorsFloat(std::string_view name, float value);

  // A unit heading (b, a) from two draws a and b in [-1, 1]; zero when too short.
  static engine::Vector2 GetRandomDirection();

  // What tests and tools read of the running state.
  bool IsSpeedUp() const { return isSpeedUp; }
  float ReactionDelay() const { return reactionDelay; }
  engine::Vector2 CurAngles() const { return curAngles; }
  engine::Vector2 TargetAngles() const { return targetAngles; }
  engine::Vector3 Velocity() const { return velocity; }
  float CurMoveKeepTime() const { return curMoveKeepTime; }
  engine::Transform* Model() const { return model; }
  CollisionDetector* PlayerDetector() const { return playerDetector; }

 private:
  void FindParts();
  void AddPlayerDetector();
  void MoveStep();
  // The fish's centre lies outside the water volume it has just touched.
  bool ComesFromOutside(const engine::Collider& water) const;
  void UpdateRotation(float deltaTime);
  void EndSpeedUp() { isSpeedUp = false; }
  void RestoreSpeed() { curMoveSpeed = speedBeforeBoost; }
  // The fish that steers this one: its flock's leader, or itself.
  Fish* Steerer();
  engine::Sequence DelayedDirection(engine::Vector2 newDirection);
  engine::Sequence DetectPlayerSequence();
  engine::Sequence SpeedUpTimer(float duration);

  engine::Transform* cachedTransform = nullptr;
  engine::Transform* model = nullptr;
  engine::BoxCollider* boxCollider = nullptr;
  std::vector<engine::Animator*> animators;
  float reactionDelay = 0.0f;
  engine::Vector2 curAngles;
  engine::Vector2 targetAngles;
  float curMoveKeepTime = 0.0f;
  bool moving = false;
  FishFlock* flock = nullptr;
  engine::Vector3 velocity;
  bool isSpeedUp = false;
  float moveKeepTimer = 0.0f;
  engine::SequenceHandle directionRoutine;
  CollisionDetector* playerDetector = nullptr;
  engine::SequenceHandle detectRoutine;
  engine::SequenceHandle speedUpRoutine;
  float speedBeforeBoost = 0.0f;
};

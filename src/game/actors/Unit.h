#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

// The scene data of a Unit, copied whole with it.
struct UnitSettings {
  bool IsAlive = false;
  // Scene data; Init and the derived kinds overwrite the first three.
  bool isGround = false;
  bool isSurface = false;
  engine::Vector2 direction;
  float baseMoveSpeed = 1.0f;
  float moveSpeed = 0.0f;
};

// A small creature the players eat (a stickman, or a walking or swimming
// animal): it moves in a straight line in the play plane, turns back at every
// touch, keeps below the surface, grows with the local player and stops for
// good when it dies. Pooled; placed with Init and started with StartMove.
class Unit : public engine::ComponentClone<Unit>, public UnitSettings {
 public:
  // Units never swim higher than this.
  static constexpr float MaxSwimHeight = -4.0f;

  Unit() = default;
  // A copy takes the scene data; what the creation step finds and the
  // running steps are its own.
  Unit(const Unit& other);

  void Awake() override;
  // The every-frame step; a kind that extends it runs this one first.
  void Update() override;
  void FixedUpdate() override;

  virtual void Init(const engine::Vector3& position, bool surface, bool ground);
  // Local Euler angles (degrees) that show the heading.
  virtual engine::Vector3 GetFacingAngles() const;
  virtual void StartMove();

  void Die();
  void SetMoveSpeed(float speed);
  // Turns to the facing of the current heading over the duration (0: at once).
  void StartTimedRoutineB(float duration);
  void SetAnimatorsFloat(std::string_view name, float value);
  void SetAnimatorsBool(std::string_view name, bool value);
  void SetAnimatorsTrigger(std::string_view name);
  void SetAnimatorsEnabled(bool enabled);
  void Land(const engine::Vector3& position);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  bool IsMoving() const { return stepAction != nullptr; }
  bool IsFrameStepRunning() const { return frameAction != nullptr; }
  const std::vector<engine::Animator*>& Animators() const { return animators; }
  engine::Collider* BodyCollider() const { return bodyCollider; }
  engine::Rigidbody* Body() const { return body; }

 protected:
  using Step = void (Unit::*)();

  void FrameStep();
  void MoveStep();
  // Turns back: heading reversed and a one-second turn.
  void Reverse();

  std::vector<engine::Animator*> animators;
  engine::Collider* bodyCollider = nullptr;
  engine::Rigidbody* body = nullptr;
  // Member steps rather than callbacks, so a copied unit never runs its
  // original's steps.
  Step stepAction = nullptr;
  Step frameAction = nullptr;
  engine::Vector2 nextPosition;
  engine::SequenceHandle turnSequence;

 private:
  engine::Sequence TurnSequence(float duration);
};

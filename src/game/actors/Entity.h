#pragma once

#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/actors/ShoalMember.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

class ShoalDriver;

// The scene data of an Entity, copied whole with it.
struct EntitySettings {
  // Squared distance below which another fish counts as a neighbour.
  float neighbourSqrDistance = 5.0f;
  // The speed the fish swims at.
  float maxVelocity = 10.0f;
};

// One fish of a decorative shoal: it swims at full speed in the play plane by
// the three flocking rules (keep apart from close neighbours, move toward
// their centre, take their heading) and turns back when it leaves the box of
// its shoal, until the box's centre is ahead of it.
class Entity : public engine::ComponentClone<Entity, ShoalMember>, public EntitySettings {
 public:
  // Degrees per second a fish turns back toward its box.
  static constexpr float TurnSpeed = 60.0f;
  // Full angle of the cone ahead of the fish in which the box's centre ends a turn.
  static constexpr float ViewConeAngle = 20.0f;

  // Set by the shoal's driver when it places the fish; the fish does not read it.
  bool IsAlive = false;

  Entity() = default;
  // A copy takes the scene data; its shoal, box and movement are its own.
  Entity(const Entity& other) : ComponentClone(other), EntitySettings(other) {}

  int ID() const { return mID; }
  void SetID(int id) { mID = id; }
  engine::GameObject* ShoalBounds() const { return shoalBounds.Get(); }
  void SetShoalBounds(engine::GameObject* bounds) { shoalBounds = bounds; }

  // Only while a match is playing, and only in a shoal: switches the collider
  // on and swims every frame until StopMove.
  void StartMove() override;
  void StopMove() override;
  // Whether a shoal's driver placed it, found as it was last activated.
  bool InShoal() const override { return app.Get() != nullptr; }

  void Awake() override;
  void OnEnable() override;

  // The sum of the three rules' pulls from this frame's neighbours.
  engine::Vector3 ComputeFlockSteering() const;
  // One frame of swimming: flocking unless turning, then the box.
  void MoveStep(float deltaTime);
  // Whether the point lies in the cone of coneAngle degrees ahead of the transform.
  static bool IsInViewCone(const engine::Transform& transform, const engine::Vector3& point, float coneAngle);

  // What tests and tools read of the running state.
  engine::Vector3 Velocity() const { return velocity; }
  engine::Vector3 SimulatedPosition() const { return position; }
  bool IsTurning() const { return turning; }
  bool IsMoving() const { return moveSequence.IsRunning(); }
  ShoalDriver* App() const { return app; }

 private:
  engine::Sequence MoveSequence();
  void KeepInsideBounds(float deltaTime);

  int mID = 0;
  engine::ObjectRef<engine::GameObject> shoalBounds;
  engine::NotCopied<ShoalDriver*> app;
  engine::NotCopied<engine::BoxCollider*> boxCollider;
  engine::Vector3 velocity;
  bool turning = false;
  engine::Vector3 position;
  engine::SequenceHandle moveSequence;
};

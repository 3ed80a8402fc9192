#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Collision;
class Rigidbody;
}

class PlayerMoveController;

// Scene data of the motor, and the directions its move controller requests.
struct FreeMovementMotorSettings {
  // Requested movement; the move controller keeps its length at most 1.
  engine::Vector3 movementDirection;
  // Requested facing; zero means face along movementDirection.
  engine::Vector3 facingDirection;
  // Speed reached when movementDirection has length 1, units per second.
  float walkingSpeed = 5.0f;
  // Acceleration per unit of speed difference.
  float walkingSnappyness = 50.0f;
  float turningSmoothing = 0.3f;
};

// Moves a free-swimming rigid body under keyboard and stick: slides it with
// the input axes in the camera's view, pulls its velocity toward the
// requested movement, turns it toward the requested facing about the world's
// up axis, and lets it jump from the ground and rise under water.
class FreeMovementMotor : public engine::ComponentClone<FreeMovementMotor>, public FreeMovementMotorSettings {
 public:
  static constexpr float kJumpImpulse = 600.0f;
  static constexpr float kUnderwaterLift = 80.0f;
  static constexpr float kAxisSpeed = 9.0f;

  FreeMovementMotor() = default;
  FreeMovementMotor(const FreeMovementMotor& o) : ComponentClone(o), FreeMovementMotorSettings(o) {}

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  // The angle in degrees (-180..180) from `from` to `to` seen about `axis`,
  // both projected on the plane across the axis.
  static float SignedAngleAboutAxis(const engine::Vector3& from, const engine::Vector3& to,
                                    const engine::Vector3& axis);

 private:
  static bool IsGround(const engine::Collision& collision);

  engine::ObjectRef<engine::Rigidbody> body;
  engine::ObjectRef<PlayerMoveController> controller;
};

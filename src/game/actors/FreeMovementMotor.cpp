/*
 * Drives a rigid body from two sources. Update reads the keyboard and axes for jumping and direct
 * sliding, while FixedUpdate turns the requested directions into acceleration and spin. The
 * controller's jumping and underwater flags gate the jump, gravity and lift, and the collision
 * callbacks keep the jumping flag current. Without a controller both flags count as false.
 */
#include "game/actors/FreeMovementMotor.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/PlayerMoveController.h"

namespace {

// Compared with squared lengths, so vectors shorter than 0.00001 count as zero.
constexpr float kZeroSqr = 1e-10f;

bool IsZero(const engine::Vector3& v) { return v.SqrMagnitude() < kZeroSqr; }

}  // namespace

void FreeMovementMotor::Awake() {
  body = GetComponent<engine::Rigidbody>();
  controller = GetComponent<PlayerMoveController>();
}

void FreeMovementMotor::Update() {
  engine::Rigidbody* rigid = body.Get();
  if (rigid == nullptr) return;
  const PlayerMoveController* flags = controller.Get();
  const bool jumping = flags != nullptr && flags->IsJumping();
  const bool underwater = flags != nullptr && flags->IsUnderwater();
  // A key press lasts one rendered frame, so it is read here; a fixed step could miss it.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space) && !jumping && !underwater) {
    rigid->AddForce(engine::Vector3(0.0f, kJumpImpulse, 0.0f), engine::ForceMode::Impulse);
  }
  engine::Vector3 direction(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
  if (IsZero(direction)) return;
  if (const engine::Camera* camera = engine::Camera::Main()) {
    direction = camera->GetTransform()->Rotation() * direction;
  }
  // Half deflection on one axis slides the body at 4.5 units per second, on top of the velocity
  // that FixedUpdate controls.
  rigid->MovePosition(rigid->Position() + direction * (kAxisSpeed * engine::Time::DeltaTime()));
}

void FreeMovementMotor::FixedUpdate() {
  engine::Rigidbody* rigid = body.Get();
  if (rigid == nullptr) return;
  // The push shrinks as the velocity nears the request: wanting 5 while moving at 3 gives 2 * 50 =
  // 100 units per second squared.
  engine::Vector3 difference = movementDirection * walkingSpeed - rigid->Velocity();
  // Under gravity the vertical speed is left alone; otherwise this pull would brake falls and
  // jumps.
  if (rigid->UseGravity()) difference.y = 0.0f;
  rigid->AddForce(difference * walkingSnappyness, engine::ForceMode::Acceleration);

  engine::Vector3 facing = IsZero(facingDirection) ? movementDirection : facingDirection;
  if (IsZero(facing)) {
    // Stops leftover spin, such as from a collision, when no direction is requested.
    rigid->SetAngularVelocity(engine::Vector3::Zero());
  } else {
    const engine::Vector3 up = engine::Vector3::Up();
    const float angle = SignedAngleAboutAxis(GetTransform()->Forward(), facing, up);
    // Degrees go in as they are: the turn is fast for a large angle and fades as the body lines up.
    rigid->SetAngularVelocity(up * (angle * turningSmoothing));
  }

  const PlayerMoveController* flags = controller.Get();
  const bool underwater = flags != nullptr && flags->IsUnderwater();
  // Set after the difference above was computed, so entering or leaving water changes the vertical
  // control from the next fixed step.
  rigid->SetUseGravity(!underwater);
  if (underwater && engine::Input::GetKey(engine::KeyCode::Space)) {
    rigid->AddForce(engine::Vector3(0.0f, kUnderwaterLift, 0.0f), engine::ForceMode::Acceleration);
  }
}

float FreeMovementMotor::SignedAngleAboutAxis(const engine::Vector3& from, const engine::Vector3& to,
                                              const engine::Vector3& axis) {
  const engine::Vector3 a = engine::Vector3::ProjectOnPlane(from, axis);
  const engine::Vector3 b = engine::Vector3::ProjectOnPlane(to, axis);
  const float angle = engine::Vector3::Angle(a, b);
  // The cross product gives the side: from (0, 0, 1) to (1, 0, 0) about up it points up, so the
  // result is +90. Exactly opposite directions give +180.
  return engine::Vector3::Dot(axis, engine::Vector3::Cross(a, b)) < 0.0f ? -angle : angle;
}

bool FreeMovementMotor::IsGround(const engine::Collision& collision) {
  const engine::Collider* other = collision.GetCollider();
  return other != nullptr && (other->CompareTag("Terrain") || other->CompareTag("Obstacle"));
}

void FreeMovementMotor::OnCollisionEnter(const engine::Collision& collision) {
  if (!IsGround(collision)) return;
  if (PlayerMoveController* flags = controller.Get()) flags->SetJumping(false);
}

void FreeMovementMotor::OnCollisionExit(const engine::Collision& collision) {
  if (!IsGround(collision)) return;
  // Leaving the ground sets the flag, not the jump key, so walking off an edge also blocks a jump
  // until the next landing.
  if (PlayerMoveController* flags = controller.Get()) flags->SetJumping(true);
}

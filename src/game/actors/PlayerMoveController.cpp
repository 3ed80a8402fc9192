/*
 * Turns the body with the camera while the player steers, limits the motor's movement request and
 * tracks the cursor plane and water state. Awake must run first, as it finds the water object and
 * settles the character that Update reads.
 */
#include "game/actors/PlayerMoveController.h"

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/actors/FreeMovementMotor.h"

void PlayerMoveController::Awake() {
  m_IsJumping = false;
  m_IsSwimming = false;
  m_IsUnderwater = false;
  if (FreeMovementMotor* m = motor.Get()) {
    m->movementDirection = engine::Vector3::Zero();
    m->facingDirection = engine::Vector3::Zero();
  }
  waterObject = engine::GameObject::FindWithTag("Water");
  if (character.Get() == nullptr) character = GetTransform();
  const engine::Vector3 up = character->Up();
  cursorPlane = engine::Plane(up, character->Position() + up * cursorPlaneHeight);
}

void PlayerMoveController::Update() {
  if (engine::Input::GetMouseButton(1) || engine::Input::GetButton("Vertical")) {
    if (const engine::Camera* camera = engine::Camera::Main()) {
      const float yaw = camera->GetTransform()->Rotation().EulerAngles().y;
      // Only the yaw is taken over, so a camera looking down does not tilt the body.
      GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
  }
  if (FreeMovementMotor* m = motor.Get()) {
    // Shorter requests pass unchanged to allow slow movement; a diagonal (1, 1) of length 1.41 is
    // cut to about (0.71, 0.71).
    if (m->movementDirection.SqrMagnitude() > 1.0f) m->movementDirection = m->movementDirection.Normalized();
  }
  cursorPlane.normal = character->Up();
  cursorPlane.distance = cursorPlaneHeight - character->Position().y;
  if (const engine::GameObject* water = waterObject.Get()) {
    // With the water at height 0, -4 is under water and -3 is not. This overwrites the flag set by
    // messages whenever a water object exists.
    m_IsUnderwater = GetTransform()->Position().y < water->GetTransform()->Position().y - kUnderwaterDepth;
  }
}

bool PlayerMoveController::OnMessage(std::string_view name) {
  if (name == "inWater") {
    m_IsSwimming = true;
  } else if (name == "outOfWater") {
    m_IsSwimming = false;
  } else if (name == "aboveWater") {
    m_IsUnderwater = false;
  } else if (name == "underWater") {
    m_IsUnderwater = true;
  } else {
    return false;
  }
  return true;
}

engine::Vector3 PlayerMoveController::PlaneRayIntersection(const engine::Plane& plane, const engine::Ray& ray) {
  float distance = 0.0f;
  plane.Raycast(ray, distance);
  return ray.GetPoint(distance);
}

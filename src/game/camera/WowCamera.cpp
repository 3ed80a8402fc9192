/*
 * Places the camera behind a point above the target once per frame, after the ordinary updates.
 * Start seeds the angles from the current rotation and all three distances from the configured
 * one. Orbit then turns input into yaw, pitch and desiredDistance, shortens that to
 * correctedDistance if a wall is in the way, and moves currentDistance, the one actually used,
 * towards the result.
 */
#include "game/camera/WowCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::Mathf;
using engine::Vector3;

float WowCamera::ClampPitch(float value, float minLimit, float maxLimit) {
  if (value < -360.0f) value += 360.0f;
  if (value > 360.0f) value -= 360.0f;
  return Mathf::Clamp(value, minLimit, maxLimit);
}

void WowCamera::Start() {
  const Vector3 angles = GetTransform()->EulerAngles();
  yaw = angles.y;
  pitch = angles.x;
  currentDistance = distance;
  desiredDistance = distance;
  correctedDistance = distance;
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    // Added to the constraints already set, so that physics does not turn the camera against
    // Orbit.
    body->SetConstraints(body->Constraints() | engine::RigidbodyConstraints::FreezeRotation);
  }
}

void WowCamera::LateUpdate() { Orbit(engine::Time::DeltaTime()); }

void WowCamera::Orbit(float dt) {
  engine::GameObject* followed = target.Get();
  if (followed == nullptr) return;
  engine::Transform* self = GetTransform();
  const engine::Transform* targetTransform = followed->GetTransform();
  if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1)) {
    yaw += engine::Input::GetAxis("Mouse X") * xSpeed * 0.02f;
    pitch -= engine::Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
  } else if (engine::Input::GetAxis("Vertical") != 0.0f || engine::Input::GetAxis("Horizontal") != 0.0f) {
    // Without a mouse button held, moving swings the yaw towards the target's own heading.
    yaw = Mathf::LerpAngle(self->EulerAngles().y, targetTransform->EulerAngles().y, rotationDampening * dt);
  }
  // The step grows with the distance: at distance 5 with the default rates, a scroll of 0.1 over
  // 0.02 s gives 0.1 * 0.02 * 40 * 5 * 5 = 2, so 5 becomes 3.
  desiredDistance -= engine::Input::GetAxis("Mouse ScrollWheel") * dt * static_cast<float>(zoomRate) *
                     std::fabs(desiredDistance) * speedDistance;
  desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
  pitch = ClampPitch(pitch, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

  const engine::Quaternion rotation = engine::Quaternion::Euler(pitch, yaw, 0.0f);
  correctedDistance = desiredDistance;
  const Vector3 lookAt = targetTransform->Position() + Vector3(0.0f, targetHeight, 0.0f);
  const Vector3 wanted = lookAt - rotation * Vector3::Forward() * desiredDistance;

  float next = 0.0f;
  engine::RaycastHit hit;
  const Vector3 line = wanted - lookAt;
  const float length = line.Magnitude();
  // The ray runs from the target outwards, so it finds walls between the two; a zero length would
  // give it no direction.
  if (length > 0.0f && engine::Physics::Raycast(lookAt, line, hit, length, collisionLayers)) {
    correctedDistance = Vector3::Distance(lookAt, hit.point) - offsetFromWall;
    // A nearer wall takes effect at once, since easing would leave the camera behind it for some
    // frames. A wall 3 away pulls a camera at 5 straight to 2.9, while moving back out is eased.
    next = correctedDistance > currentDistance
               ? Mathf::Lerp(currentDistance, correctedDistance, zoomDampening * dt)
               : correctedDistance;
  } else {
    next = Mathf::Lerp(currentDistance, correctedDistance, zoomDampening * dt);
  }
  currentDistance = Mathf::Clamp(next, minDistance, maxDistance);
  self->SetRotation(rotation);
  self->SetPosition(lookAt - rotation * Vector3::Forward() * currentDistance);
}

/*
 * Gathers mouse input into a wanted pitch and yaw, eases the shown angles toward them, then places
 * the object behind the target along its own forward axis.
 */
#include "game/camera/SimpleFreeCamera.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

void SimpleFreeCamera::LateUpdate() { Step(engine::Time::DeltaTime()); }

void SimpleFreeCamera::Step(float dt) {
  engine::GameObject* target = lookTarget.Get();
  if (target == nullptr) return;
  const float scroll = engine::Input::GetAxis("Mouse ScrollWheel");
  // Only the sign of the scroll counts: one frame of scrolling moves 0.5 by default, however fast
  // the wheel turns.
  if (scroll > 0.0f) distFromTarget -= distScrollSencibility;
  if (scroll < 0.0f) distFromTarget += distScrollSencibility;
  freePitch = engine::Mathf::Clamp(freePitch + engine::Input::GetAxis("Mouse Y") * mouseSencibility, pitchLimits.x,
                                   pitchLimits.y);
  freeYaw += engine::Input::GetAxis("Mouse X") * mouseSencibility;
  smoothedAngles = Vector3::Lerp(smoothedAngles, Vector3(freePitch, freeYaw, 0.0f), dt * smoothFallowSpeed);
  engine::Transform* self = GetTransform();
  // The turn must come before Forward() is read below, or the position would use last frame's
  // direction.
  self->SetEulerAngles(smoothedAngles);
  const Vector3 p = target->GetTransform()->Position() + Vector3::Up() * highFromTarget -
                    self->Forward() * distFromTarget;
  // Only y is eased; x and z follow at once.
  const float y = engine::Mathf::Lerp(self->Position().y, p.y, dt * smoothYFallowSpeed);
  self->SetPosition(Vector3(p.x, y, p.z));
}

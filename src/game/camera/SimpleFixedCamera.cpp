/*
 * Each late update moves the object toward a marker and turns it to face a target; with either
 * reference empty it stays as it is.
 */
#include "game/camera/SimpleFixedCamera.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

void SimpleFixedCamera::Step() {
  engine::GameObject* target = lookTarget.Get();
  engine::GameObject* marker = cameraTargetPosition.Get();
  if (target == nullptr || marker == nullptr) return;
  engine::Transform* self = GetTransform();
  // The default 10 clamps to 1, so the camera lands on the marker in one step; only a value below
  // 1 makes it trail.
  const Vector3 position = Vector3::Lerp(self->Position(), marker->GetTransform()->Position(),
                                         engine::Mathf::Clamp01(smoothFallowSpeed));
  self->SetPosition(position);
  const engine::Transform* targetTransform = target->GetTransform();
  // The lift is added after normalising, so the tilt doesn't change with the target's distance.
  const Vector3 look = (targetTransform->Position() - position).Normalized() + Vector3(0.0f, heightFromTarget, 0.0f);
  self->SetRotation(engine::Quaternion::LookRotation(look, targetTransform->Up()));
}

#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
}

// A free orbit camera round a target, turned by the mouse and zoomed by
// the scroll wheel, that follows the target's height smoothly.
class SimpleFreeCamera : public engine::ComponentClone<SimpleFreeCamera> {
 public:
  engine::ObjectRef<engine::GameObject> lookTarget;
  float mouseSencibility = 10.0f;
  float smoothFallowSpeed = 3.0f;
  float smoothYFallowSpeed = 8.0f;
  float distFromTarget = 10.0f;
  float highFromTarget = 2.0f;
  float distScrollSencibility = 0.5f;
  float freePitch = 0.0f;
  float freeYaw = 0.0f;
  engine::Vector2 pitchLimits{-10.0f, 80.0f};
  engine::Vector3 smoothedAngles;

  void Step(float dt);

  void LateUpdate() override;
};

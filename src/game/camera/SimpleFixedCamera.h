#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
}

// A follow camera that stands at a marker object and looks at a target.
class SimpleFixedCamera : public engine::ComponentClone<SimpleFixedCamera> {
 public:
  engine::ObjectRef<engine::GameObject> lookTarget;
  engine::ObjectRef<engine::GameObject> cameraTargetPosition;
  float smoothFallowSpeed = 10.0f;
  float heightFromTarget = 0.2f;

  void Step();

  void LateUpdate() override { Step(); }
};

#pragma once

#include "engine/physics/Physics.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
}

// A mouse-driven orbit camera round a target that pulls in when a wall
// stands between it and the target, and eases back out.
class WowCamera : public engine::ComponentClone<WowCamera> {
 public:
  engine::ObjectRef<engine::GameObject> target;
  float targetHeight = 1.7f;
  float distance = 5.0f;
  float offsetFromWall = 0.1f;
  float maxDistance = 20.0f;
  float minDistance = 0.6f;
  float speedDistance = 5.0f;
  float xSpeed = 200.0f;
  float ySpeed = 200.0f;
  int yMinLimit = -40;
  int yMaxLimit = 80;
  int zoomRate = 40;
  float rotationDampening = 3.0f;
  float zoomDampening = 5.0f;
  int collisionLayers = engine::Physics::kAllLayers;
  float yaw = 0.0f;
  float pitch = 0.0f;
  float currentDistance = 0.0f;
  float desiredDistance = 0.0f;
  float correctedDistance = 0.0f;

  // A pitch brought back by one turn when beyond ±360, then held to the limits.
  static float ClampPitch(float pitch, float minLimit, float maxLimit);

  // One orbit step of dt seconds with the frame's input.
  void Orbit(float dt);

  void Start() override;
  void LateUpdate() override;
};

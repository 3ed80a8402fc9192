#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Camera;
}

// Turns its object (a billboard) to face a camera, once or every frame.
class LookAtCamera : public engine::ComponentClone<LookAtCamera> {
 public:
  engine::ObjectRef<engine::Camera> lookAtCamera;
  bool lookOnlyAtStart = false;

  void LookCam();

  void Start() override;
  void Update() override;
};

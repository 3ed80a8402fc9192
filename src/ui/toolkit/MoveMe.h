#pragma once

#include "engine/scene/ComponentClone.h"

// Sends an object back and forth along its own z axis between the world
// depths 0 and -260, a fixed distance every frame.
class MoveMe : public engine::ComponentClone<MoveMe> {
 public:
  void Update() override;

  bool movingForward = false;
  // World units per frame, not per second: the scale does not apply.
  float speed = 0.5f;
};

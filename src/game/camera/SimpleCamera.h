#pragma once

#include "engine/scene/ComponentClone.h"

class SimpleFixedCamera;
class SimpleFreeCamera;

// Switches its object between the fixed follow camera and the free orbit
// camera with the key C.
class SimpleCamera : public engine::ComponentClone<SimpleCamera> {
 public:
  SimpleFixedCamera* fixedCamera = nullptr;
  SimpleFreeCamera* freeCamera = nullptr;

  void Start() override;
  void Update() override;
};

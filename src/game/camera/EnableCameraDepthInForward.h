#pragma once

#include "engine/scene/ComponentClone.h"

// Makes its camera render a depth texture for depth-reading shaders, unless
// the camera already asks for one of its own.
class EnableCameraDepthInForward : public engine::ComponentClone<EnableCameraDepthInForward> {
 public:
  void Start() override;
};

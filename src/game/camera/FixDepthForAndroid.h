#pragma once

#include "engine/scene/ComponentClone.h"

// Adds the depth texture to what its camera renders, keeping the other
// textures the camera asks for.
class FixDepthForAndroid : public engine::ComponentClone<FixDepthForAndroid> {
 public:
  void Awake() override;
};

#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"

// Keeps a model turning slowly about the point where its visible parts were
// centred on its first frame.
class RotateMe : public engine::ComponentClone<RotateMe> {
 public:
  void Start() override;
  void Update() override;

  // World point fixed on the first frame: the mean of the renderers' bounds
  // centres, or the object's own position when it has no renderer.
  engine::Vector3 pivot;
};

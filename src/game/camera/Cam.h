#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"

// Steps a camera through a list of fixed positions with two input buttons.
class Cam : public engine::ComponentClone<Cam> {
 public:
  int CamIndex = 0;
  std::vector<engine::Vector3> CameraVector;

  // The index after one frame's presses, wrapped round a list of count
  // positions (count above 0).
  static int StepIndex(int index, bool forward, bool back, int count);

  void Update() override;
};

#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"

// Moves its object round a horizontal circle at a steady rate of game time,
// so the demo's trail has a path to follow.
class Orbiter : public engine::ComponentClone<Orbiter> {
 public:
  engine::Vector3 centre;
  float radius = 2.0f;
  float degreesPerSecond = 60.0f;

  void Update() override;

 private:
  float angle_ = 0.0f;
};

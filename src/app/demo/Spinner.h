#pragma once

#include "engine/scene/ComponentClone.h"

// Turns its object about the y axis at a steady rate of game time, so a
// headless run shows that Update and the clocks advance.
class Spinner : public engine::ComponentClone<Spinner> {
 public:
  float degreesPerSecond = 90.0f;

  void Update() override;
  void OnApplicationQuit() override;

  float TurnedDegrees() const { return turnedDegrees_; }

 private:
  float turnedDegrees_ = 0.0f;
};

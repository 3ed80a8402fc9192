#pragma once

#include "engine/scene/ComponentClone.h"
#include "game/actors/HurtDetector.h"

// The hurt trigger on a creature's left side: raises "isHurtL" for 1 second.
class HurtDetectorL : public engine::ComponentClone<HurtDetectorL, HurtDetector> {
 public:
  static constexpr const char* kParameter = "isHurtL";
  static constexpr float kResetDelay = 1.0f;

 protected:
  int ParameterId() const override;
  float ResetDelay() const override { return kResetDelay; }
};

#pragma once

#include "engine/scene/ComponentClone.h"
#include "game/actors/HurtDetector.h"

// The hurt trigger on a creature's right side: raises "isHurtR" for 2 seconds.
class HurtDetectorR : public engine::ComponentClone<HurtDetectorR, HurtDetector> {
 public:
  static constexpr const char* kParameter = "isHurtR";
  static constexpr float kResetDelay = 2.0f;

 protected:
  int ParameterId() const override;
  float ResetDelay() const override { return kResetDelay; }
};

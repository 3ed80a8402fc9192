#pragma once

#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"

// The timing and shape of a scale animation, read from one element and
// written to another in one step.
struct UIScaleAnimationInfo {
  bool useRealTime = true;
  float delayTime = 0.0f;
  float animTime = 0.0f;
  bool scaleToInitScale = false;
  engine::Vector3 deltaScale;
  // Shared: elements that copy settings animate along the same curve object.
  std::shared_ptr<engine::AnimationCurve> animCurve;
};

#pragma once

#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/sequence/Sequence.h"

// The clocks and easing reads that the UI and Simple animations share: a
// frame step in real or game time, and a curve that may be absent.
class AnimationTiming {
 public:
  AnimationTiming() = delete;

  // The length of the frame just run, unscaled with realTime, else scaled.
  static float FrameTime(bool realTime);
  // The curve at u; a curve without keys, or none, is linear (u itself).
  static float CurveValue(const std::shared_ptr<engine::AnimationCurve>& curve, float u);
  static bool HasKeys(const std::shared_ptr<engine::AnimationCurve>& curve);
};

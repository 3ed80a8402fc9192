#pragma once

#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/SimpleAnimation.h"

// Scales an object by a fixed delta from or to its initial scale; a backward
// pass retraces the forward one along the curve.
class SimpleScaleAnimation : public engine::ComponentClone<SimpleScaleAnimation, SimpleAnimation> {
 public:
  engine::Sequence AnimationRoutine(bool reverse, engine::Action<> endAction) override;

  // False: a pass runs from InitScale to InitScale + DeltaScale; true: from
  // InitScale - DeltaScale to InitScale.
  bool ScaleToInitScale = false;
  engine::Vector3 DeltaScale;
  std::shared_ptr<engine::AnimationCurve> AnimCurve = std::make_shared<engine::AnimationCurve>();

 private:
  engine::Sequence ScaleRoutine(bool reverse, engine::Action<> endAction);
};

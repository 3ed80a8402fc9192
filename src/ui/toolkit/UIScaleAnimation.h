#pragma once

#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/toolkit/UIAnimation.h"
#include "ui/toolkit/UIScaleAnimationInfo.h"

// Pops a UI element in or out by changing its local scale by a fixed delta,
// linearly or along a curve, from or towards the scale it was created with.
class UIScaleAnimation : public engine::ComponentClone<UIScaleAnimation, UIAnimation> {
 public:
  engine::Sequence AnimationRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) override;
  // The local scale equals initScale (squared distance below 1e-10).
  bool CheckInitState() override;

  // Copies the six settings of the record; starts and stops nothing.
  void SetInfo(const UIScaleAnimationInfo& info);
  UIScaleAnimationInfo GetInfo() const;

  void Awake() override;

  // True: a forward pass ends at initScale; false: it starts there.
  bool scaleToInitScale = false;
  engine::Vector3 deltaScale;
  // Progress over normalised time; without keys the progress is linear.
  std::shared_ptr<engine::AnimationCurve> animCurve = std::make_shared<engine::AnimationCurve>();
  engine::Vector3 initScale;
  engine::Ref<engine::RectTransform> rectTransform;

 private:
  engine::Sequence ScaleRoutine(bool reverse, bool fromCurState, engine::Action<> endAction);
};

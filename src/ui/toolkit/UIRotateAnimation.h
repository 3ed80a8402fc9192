#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/toolkit/UIAnimation.h"

// Spins a UI element about its z axis at a constant speed, for a set time or
// (animTime 0) without end.
class UIRotateAnimation : public engine::ComponentClone<UIRotateAnimation, UIAnimation> {
 public:
  // reverse is not used.
  engine::Sequence AnimationRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) override;
  // The local z angle equals initAngleZ exactly.
  bool CheckInitState() override;

  void Awake() override;

  // Degrees per second about z; may be negative.
  float rotateSpeed = 0.0f;
  engine::Ref<engine::RectTransform> rectTransform;
  float initAngleZ = 0.0f;

 private:
  engine::Sequence SpinRoutine(bool fromCurState, engine::Action<> endAction);
};

#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/toolkit/UIAnimation.h"

// Switches a UI element's canvas-group alpha between 0 and 1 at a fixed
// interval for as long as the element is active.
class UIBlinkAnimation : public engine::ComponentClone<UIBlinkAnimation, UIAnimation> {
 public:
  // The blink never ends: reverse and endAction have no effect.
  engine::Sequence AnimationRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) override;
  bool CheckInitState() override { return false; }

  void Awake() override;

  float intervalTime = 0.0f;
  // True: the blink starts transparent; false: opaque.
  bool startFromTransparent = true;
  engine::Ref<engine::CanvasGroup> canvasGroup;

 private:
  engine::Sequence BlinkRoutine(bool fromCurState);
  float Alpha() const;
  void SetAlpha(float alpha);
};

#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/toolkit/UIAnimation.h"

// Fades a UI element and its children through its canvas group between fully
// transparent and fadeOutValue, once, a number of times or without end.
class UIFadeAnimation : public engine::ComponentClone<UIFadeAnimation, UIAnimation> {
 public:
  engine::Sequence AnimationRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) override;
  // Always false, so a caller that asks before a forward start always starts.
  bool CheckInitState() override { return false; }

  // The canvas group's alpha, read and written directly; a running fade
  // overwrites a write on its next frame.
  float Alpha() const;
  void SetAlpha(float alpha);

  void Awake() override;

  float fadeOutValue = 1.0f;
  // True: a forward pass goes from 0 to fadeOutValue; false: the other way.
  bool startFromTransparent = false;
  // Forward passes after which the fade ends; 0 fades back and forth for ever.
  int repeatNum = 0;
  engine::Ref<engine::CanvasGroup> canvasGroup;

 private:
  engine::Sequence FadeRoutine(bool reverse, bool fromCurState, engine::Action<> endAction);
};

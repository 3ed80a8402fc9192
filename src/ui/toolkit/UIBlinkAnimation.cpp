/*
 * Runs an endless coroutine that waits one interval and then flips the canvas group's alpha. Awake
 * finds the group and makes it opaque; without a group it logs an error, reads give 1 and writes
 * do nothing. The routine has no end, so the end action is dropped without being invoked.
 */
#include "ui/toolkit/UIBlinkAnimation.h"

#include "common/SequenceUtil.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/AnimationTiming.h"

void UIBlinkAnimation::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup == nullptr) {
    engine::Log::Error("UIBlinkAnimation on '" + GetGameObject()->Name() + "' has no CanvasGroup");
    return;
  }
  canvasGroup->SetAlpha(1.0f);
}

float UIBlinkAnimation::Alpha() const { return canvasGroup != nullptr ? canvasGroup->Alpha() : 1.0f; }

void UIBlinkAnimation::SetAlpha(float alpha) {
  if (canvasGroup != nullptr) canvasGroup->SetAlpha(alpha);
}

engine::Sequence UIBlinkAnimation::AnimationRoutine(bool /*reverse*/, bool fromCurState,
                                                    engine::Action<> /*endAction*/) {
  return BlinkRoutine(fromCurState);
}

engine::Sequence UIBlinkAnimation::BlinkRoutine(bool fromCurState) {
  if (fromCurState) {
    const float present = Alpha();
    // Keeps a value above 0 as it is; anything else, a NaN included, becomes 0.
    SetAlpha(present > 0.0f ? present : 0.0f);
  } else {
    SetAlpha(startFromTransparent ? 0.0f : 1.0f);
  }
  if (delayTime != 0.0f) co_await SequenceUtil::Wait(delayTime, useRealTime);
  for (;;) {
    // Waiting comes before the flip, so with a delay of 1 s and an interval of 0.5 s the first
    // change comes after 1.5 s.
    co_await SequenceUtil::Wait(intervalTime, useRealTime);
    // A partly transparent element goes to 0 first.
    SetAlpha(Alpha() == 0.0f ? 1.0f : 0.0f);
  }
}

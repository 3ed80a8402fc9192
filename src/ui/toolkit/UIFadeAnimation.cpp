/*
 * Runs a canvas group's alpha through passes between two end values, as a sequence that gives way
 * to the next frame after each step. AnimationRoutine hands over to FadeRoutine, which sets the
 * ends, waits out the delay, then loops. Without a canvas group SetAlpha does nothing, yet the
 * timing runs on.
 */
#include "ui/toolkit/UIFadeAnimation.h"

#include <utility>

#include "common/SequenceUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/NextFrame.h"
#include "ui/toolkit/AnimationTiming.h"

void UIFadeAnimation::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup == nullptr) {
    // The fade still keeps its timing and end action, so callers waiting on it go on.
    engine::Log::Error("UIFadeAnimation on '" + GetGameObject()->Name() + "' has no CanvasGroup");
    return;
  }
  canvasGroup->SetAlpha(1.0f);
}

float UIFadeAnimation::Alpha() const { return canvasGroup != nullptr ? canvasGroup->Alpha() : 1.0f; }

void UIFadeAnimation::SetAlpha(float alpha) {
  if (canvasGroup != nullptr) canvasGroup->SetAlpha(alpha);
}

engine::Sequence UIFadeAnimation::AnimationRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) {
  return FadeRoutine(reverse, fromCurState, std::move(endAction));
}

engine::Sequence UIFadeAnimation::FadeRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) {
  float startAlpha = startFromTransparent ? 0.0f : fadeOutValue;
  float endAlpha = startFromTransparent ? fadeOutValue : 0.0f;
  if (reverse) std::swap(startAlpha, endAlpha);

  const float present = Alpha();
  SetAlpha(fromCurState ? (present > 0.0f ? present : 0.0f) : startAlpha);
  if (delayTime != 0.0f) co_await SequenceUtil::Wait(delayTime, useRealTime);

  float fromAlpha = startAlpha;
  float toAlpha = endAlpha;
  float curTime = 0.0f;
  int curRepeatNum = 0;
  for (;;) {
    // A pass of no length shows its end at once instead of dividing by zero.
    const float fraction = animTime > 0.0f ? engine::Mathf::Clamp01(curTime / animTime) : 1.0f;
    SetAlpha(engine::Mathf::LerpUnclamped(fromAlpha, toAlpha, fraction));
    // The strict test comes after SetAlpha, so the clamped end value has been set before the
    // direction turns.
    if (curTime > animTime) {
      if (repeatNum != 0 && toAlpha == endAlpha) {
        // Counts just the passes that arrive at endAlpha: with repeatNum 2 the run is there, back,
        // there, then end.
        ++curRepeatNum;
        if (curRepeatNum >= repeatNum) {
          EndPass(endAction, false);
          co_return;
        }
      }
      // The overshoot carries over: at animTime 0.3 and curTime 0.32 the next pass starts with
      // 0.02 already spent, so no time is lost.
      curTime -= animTime;
      fromAlpha = fromAlpha == startAlpha ? endAlpha : startAlpha;
      toAlpha = toAlpha == startAlpha ? endAlpha : startAlpha;
    }
    co_await engine::NextFrame();
    // Only the delay follows useRealTime; the passes run on game time.
    curTime += engine::Time::DeltaTime();
  }
}

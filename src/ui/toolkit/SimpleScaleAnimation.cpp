/*
 * Works out the start and end scale, waits out the optional delay, sets the scale each frame and
 * finishes on the exact end value. Start, end and delta are locals, so a running pass keeps the
 * values it began with.
 */
#include "ui/toolkit/SimpleScaleAnimation.h"

#include <utility>

#include "common/SequenceUtil.h"
#include "engine/sequence/NextFrame.h"
#include "ui/toolkit/AnimationTiming.h"

engine::Sequence SimpleScaleAnimation::AnimationRoutine(bool reverse, engine::Action<> endAction) {
  return ScaleRoutine(reverse, std::move(endAction));
}

engine::Sequence SimpleScaleAnimation::ScaleRoutine(bool reverse, engine::Action<> endAction) {
  engine::Vector3 from = ScaleToInitScale ? InitScale() - DeltaScale : InitScale();
  engine::Vector3 to = from + DeltaScale;
  engine::Vector3 delta = DeltaScale;
  if (reverse) {
    std::swap(from, to);
    delta = -DeltaScale;
  }

  if (DelayTime != 0.0f) {
    if (!reverse && HideUntilDelay) SetScale(engine::Vector3::Zero());
    co_await SequenceUtil::Wait(DelayTime, UseRealTime);
    // Ends the hiding; without hiding, the object keeps its earlier scale until this write.
    SetScale(from);
  }

  for (float elapsed = 0.0f; elapsed < AnimTime; elapsed += AnimationTiming::FrameTime(UseRealTime)) {
    float t = elapsed / AnimTime;
    // Take AnimTime 1 and a curve worth 0.8 at 0.75: a backward pass at elapsed 0.25 gets t = 0.2,
    // which is the scale the forward pass had at 0.75. Without keys the backward pass is linear.
    if (!reverse) {
      t = AnimationTiming::CurveValue(AnimCurve, t);
    } else if (AnimationTiming::HasKeys(AnimCurve)) {
      // Retraces the forward pass: at elapsed it shows the forward pass at AnimTime - elapsed.
      t = 1.0f - AnimCurve->Evaluate((AnimTime - elapsed) / AnimTime);
    }
    SetScale(from + delta * t);
    co_await engine::NextFrame();
  }
  SetScale(to);
  EndPass(endAction);
}

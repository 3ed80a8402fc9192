/*
 * Puts the object at its start point, waits out the optional delay, adds a curve-weighted share of
 * the delta each frame and ends exactly on toPos_. The end point and delta are members, so a
 * setter called between frames acts on the running pass.
 */
#include "ui/toolkit/SimpleMoveAnimation.h"

#include <utility>

#include "common/SequenceUtil.h"
#include "engine/sequence/NextFrame.h"
#include "ui/toolkit/AnimationTiming.h"

void SimpleMoveAnimation::Init(const engine::Vector3& position, const engine::Vector3& delta) {
  SetInitPos(position.ToVector2());
  DeltaPos = delta.ToVector2();
}

engine::Sequence SimpleMoveAnimation::AnimationRoutine(bool reverse, engine::Action<> endAction) {
  return MoveRoutine(reverse, std::move(endAction));
}

engine::Sequence SimpleMoveAnimation::MoveRoutine(bool reverse, engine::Action<> endAction) {
  // With InitPos (100, 0), DeltaPos (30, 0) and MoveToInitPos true, a forward pass goes from (70,
  // 0) to (100, 0) and a reverse pass from (100, 0) to (70, 0).
  engine::Vector2 from = MoveToInitPos ? InitPos() - DeltaPos : InitPos();
  toPos_ = from + DeltaPos;
  curDeltaPos_ = DeltaPos;
  if (reverse) {
    std::swap(from, toPos_);
    curDeltaPos_ = -DeltaPos;
  }
  SetPosition(engine::Vector3(from, 0.0f));

  if (DelayTime != 0.0f) {
    const bool hide = !reverse && HideUntilDelay;
    const engine::Vector3 savedScale = Cached()->LocalScale();
    if (hide) SetScale(engine::Vector3::Zero());
    co_await SequenceUtil::Wait(DelayTime, UseRealTime);
    if (hide) SetScale(savedScale);
  }

  // AnimTime 0 skips the loop, and with it the division by AnimTime, so the object jumps straight
  // to toPos_.
  for (float elapsed = 0.0f; elapsed < AnimTime; elapsed += AnimationTiming::FrameTime(UseRealTime)) {
    const float t = AnimationTiming::CurveValue(AnimCurve, elapsed / AnimTime);
    SetPosition(engine::Vector3(from + curDeltaPos_ * t, 0.0f));
    co_await engine::NextFrame();
  }
  SetPosition(engine::Vector3(toPos_, 0.0f));
  EndPass(endAction);
}

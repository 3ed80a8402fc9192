/*
 * Provides two kinds of pass, a spin that adds speed times frame time and a turn that interpolates
 * to given end angles. Both wait in DelayStep first and run in the same base-class slot, so
 * starting one replaces the other. Both count from initAngles and not from the object's present
 * rotation.
 */
#include "ui/toolkit/SimpleRotateAnimation.h"

#include <utility>

#include "common/SequenceUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/NextFrame.h"
#include "ui/toolkit/AnimationTiming.h"

void SimpleRotateAnimation::Init(const engine::Vector3& angles, const engine::Vector3& speeds) {
  initAngles = angles;
  RotateSpeeds = speeds;
}

engine::Sequence SimpleRotateAnimation::AnimationRoutine(bool /*reverse*/, engine::Action<> endAction) {
  return SpinRoutine(std::move(endAction));
}

void SimpleRotateAnimation::StartAnimation(const engine::Vector3& endAngles, engine::Action<> endAction) {
  engine::GameObject* object = GetGameObject();
  if (object == nullptr || !object->ActiveInHierarchy()) return;
  SetAnimating(true);
  RunPass(TurnToRoutine(endAngles, std::move(endAction)));
}

engine::Sequence SimpleRotateAnimation::DelayStep() {
  if (DelayTime == 0.0f) co_return;
  const engine::Vector3 savedScale = Cached()->LocalScale();
  if (HideUntilDelay) SetScale(engine::Vector3::Zero());
  co_await SequenceUtil::Wait(DelayTime, UseRealTime);
  // Written whether or not the object was hidden, so it also overrides a scale set during the
  // wait.
  SetScale(savedScale);
}

engine::Sequence SimpleRotateAnimation::SpinRoutine(engine::Action<> endAction) {
  co_await DelayStep();
  engine::Vector3 angles = initAngles;
  for (float elapsed = 0.0f;; elapsed += AnimationTiming::FrameTime(UseRealTime)) {
    if (AnimTime != 0.0f && elapsed >= AnimTime) break;
    // A speed of 90 degrees per second and a frame of 0.02 s add 1.8 degrees.
    angles += RotateSpeeds * AnimationTiming::FrameTime(UseRealTime);
    Cached()->SetLocalEulerAngles(angles);
    co_await engine::NextFrame();
  }
  EndPass(endAction);
}

engine::Sequence SimpleRotateAnimation::TurnToRoutine(engine::Vector3 endAngles, engine::Action<> endAction) {
  co_await DelayStep();
  // Copied after the delay: an Init during the wait still counts, while one during the turn does
  // not shift its start.
  const engine::Vector3 start = initAngles;
  // A turn from 350 to 10 degrees passes 180 at half time instead of taking the short way over
  // 360.
  for (float elapsed = 0.0f; elapsed < AnimTime; elapsed += AnimationTiming::FrameTime(UseRealTime)) {
    // Component by component, without wrapping at 360 degrees.
    Cached()->SetLocalEulerAngles(start + (endAngles - start) * (elapsed / AnimTime));
    co_await engine::NextFrame();
  }
  // The loop stops before the fraction reaches 1, so the exact end angles are written here.
  Cached()->SetLocalEulerAngles(endAngles);
  EndPass(endAction);
}

/*
 * Turns an element about z by adding a step to a running angle each frame and writing the result
 * as its whole local rotation. Awake records the resting angle, which a pass starts from unless it
 * is told to continue from the current one.
 */
#include "ui/toolkit/UIRotateAnimation.h"

#include <utility>

#include "common/SequenceUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "ui/toolkit/AnimationTiming.h"

void UIRotateAnimation::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  initAngleZ = GetTransform()->LocalEulerAngles().z;
}

bool UIRotateAnimation::CheckInitState() { return GetTransform()->LocalEulerAngles().z == initAngleZ; }

engine::Sequence UIRotateAnimation::AnimationRoutine(bool /*reverse*/, bool fromCurState,
                                                     engine::Action<> endAction) {
  return SpinRoutine(fromCurState, std::move(endAction));
}

engine::Sequence UIRotateAnimation::SpinRoutine(bool fromCurState, engine::Action<> endAction) {
  engine::Transform* transform = GetTransform();
  if (delayTime != 0.0f) {
    // This class stores no initial scale, so the scale is read before hiding and put back after
    // the wait.
    const engine::Vector3 savedScale = transform->LocalScale();
    if (hideUntilDelay) transform->SetLocalScale(engine::Vector3::Zero());
    co_await SequenceUtil::Wait(delayTime, useRealTime);
    transform->SetLocalScale(savedScale);
  }

  float angle = fromCurState ? transform->LocalEulerAngles().z : initAngleZ;
  for (float elapsed = 0.0f;; elapsed += AnimationTiming::FrameTime(useRealTime)) {
    // With animTime 0 the loop has no exit, so the code after it, including EndPass with
    // endAction, is not reached.
    if (animTime != 0.0f && elapsed >= animTime) break;
    // The turn itself always runs on real time; only the end follows useRealTime.
    angle += engine::Time::UnscaledDeltaTime() * rotateSpeed;
    // The angle is accumulated in a local rather than read back each frame, so it can grow past
    // 360. Writing it also sets the x and y angles to 0.
    transform->SetLocalEulerAngles({0.0f, 0.0f, angle});
    co_await engine::NextFrame();
  }
  // An absolute end angle, whatever the start angle was.
  transform->SetLocalEulerAngles({0.0f, 0.0f, rotateSpeed * animTime});
  EndPass(endAction, true);
}

/*
 * Animates the local scale between initScale and a scale one deltaScale away, with Awake supplying
 * initScale. Settings can be moved between elements as one record through GetInfo and SetInfo.
 */
#include "ui/toolkit/UIScaleAnimation.h"

#include <utility>

#include "common/SequenceUtil.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "ui/toolkit/AnimationTiming.h"

void UIScaleAnimation::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  initScale = GetTransform()->LocalScale();
}

engine::Sequence UIScaleAnimation::AnimationRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) {
  return ScaleRoutine(reverse, fromCurState, std::move(endAction));
}

bool UIScaleAnimation::CheckInitState() { return GetTransform()->LocalScale() == initScale; }

// A pass past its delay has already copied deltaScale and its end scales, but it rereads animTime,
// useRealTime and animCurve each frame, so those three affect it at once.
void UIScaleAnimation::SetInfo(const UIScaleAnimationInfo& info) {
  useRealTime = info.useRealTime;
  delayTime = info.delayTime;
  animTime = info.animTime;
  scaleToInitScale = info.scaleToInitScale;
  deltaScale = info.deltaScale;
  animCurve = info.animCurve;
}

UIScaleAnimationInfo UIScaleAnimation::GetInfo() const {
  // The values are matched to the record's fields by position, so this order must follow the
  // struct's declaration.
  return UIScaleAnimationInfo{useRealTime, delayTime, animTime, scaleToInitScale, deltaScale, animCurve};
}

engine::Sequence UIScaleAnimation::ScaleRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) {
  engine::Transform* transform = GetTransform();
  if (delayTime != 0.0f) {
    if (!reverse && hideUntilDelay) transform->SetLocalScale(engine::Vector3::Zero());
    co_await SequenceUtil::Wait(delayTime, useRealTime);
    transform->SetLocalScale(initScale);
  }

  float curTime = 0.0f;
  engine::Vector3 curDeltaScale = deltaScale;
  // With initScale 1 and deltaScale 0.2, a forward pass runs from 0.8 to 1 if scaleToInitScale is
  // set, otherwise from 1 to 1.2.
  engine::Vector3 fromScale = scaleToInitScale ? initScale - deltaScale : initScale;
  engine::Vector3 toScale = fromScale + deltaScale;
  if (reverse) {
    std::swap(fromScale, toScale);
    curDeltaScale = -deltaScale;
  }
  if (fromCurState) fromScale = transform->LocalScale();

  while (curTime < animTime) {
    float progress = curTime / animTime;
    // For a reverse pass from 1.2 to 1 at a quarter of its time, a curve giving 0.9 at 0.75 yields
    // progress 0.1 and scale 1.18, the same as the forward pass at three quarters.
    if (AnimationTiming::HasKeys(animCurve)) {
      // A backward pass retraces the forward one: at t it shows the forward pass at animTime - t.
      progress = reverse ? 1.0f - animCurve->Evaluate((animTime - curTime) / animTime)
                         : animCurve->Evaluate(curTime / animTime);
    }
    transform->SetLocalScale(fromScale + curDeltaScale * progress);
    co_await engine::NextFrame();
    curTime += AnimationTiming::FrameTime(useRealTime);
  }

  // Sets the exact end, which the loop does not reach; with animTime 0 this is the whole
  // animation.
  transform->SetLocalScale(toScale);
  EndPass(endAction, true);
}

/*
 * Moves an element between its stored start position and that position shifted by deltaPos, one
 * coroutine per pass. Awake prepares this by finding the RectTransform and capturing the start
 * position and scale. A pass then waits out its delay, samples a curve each frame, places the
 * element exactly at the end and hands endAction to EndPass. Reads and writes of the position go
 * through one pair of helpers, so the passes need not know whether the anchored or the local
 * position is driven.
 */
#include "ui/toolkit/UIMoveAnimation.h"

#include <utility>

#include "common/SequenceUtil.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "ui/toolkit/AnimationTiming.h"

void UIMoveAnimation::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  if (rectTransform == nullptr) {
    engine::Log::Error("UIMoveAnimation on '" + GetGameObject()->Name() +
                       "' has no RectTransform; it moves the local position");
  }
  // A caller may set the start before the first activation (the key fly
  // writes InitPos and then shows the image): that value stands.
  if (!initPosWritten_) initPos_ = Position();
  // Tracked apart from the position, so a caller that wrote only InitPos still gets the scale
  // captured here.
  if (!initScaleWritten_) initScale_ = GetTransform()->LocalScale();
}

void UIMoveAnimation::SetInitPos(engine::Vector2 position) {
  initPos_ = position;
  initPosWritten_ = true;
}

void UIMoveAnimation::SetInitScale(const engine::Vector3& scale) {
  initScale_ = scale;
  initScaleWritten_ = true;
}

engine::Vector2 UIMoveAnimation::Position() const {
  if (rectTransform != nullptr) return rectTransform->AnchoredPosition();
  return GetTransform()->LocalPosition().ToVector2();
}

void UIMoveAnimation::SetPosition(engine::Vector2 position) {
  if (rectTransform != nullptr) {
    rectTransform->SetAnchoredPosition(position);
    return;
  }
  engine::Transform* transform = GetTransform();
  // Only x and y are animated; the current z is read back so that the depth survives.
  transform->SetLocalPosition(engine::Vector3(position, transform->LocalPosition().z));
}

bool UIMoveAnimation::CheckInitState() { return Position() == initPos_; }

void UIMoveAnimation::SetMoveDirection(bool right) {
  // Taking the length first makes repeated calls with the same direction harmless: -30 becomes 30
  // for right and stays -30 for left.
  const float length = engine::Mathf::Abs(deltaPos.x);
  deltaPos.x = right ? length : -length;
}

void UIMoveAnimation::Init() {
  SetPosition(initPos_);
  GetTransform()->SetLocalScale(initScale_);
}

engine::Sequence UIMoveAnimation::AnimationRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) {
  return MoveRoutine(reverse, fromCurState, std::move(endAction));
}

void UIMoveAnimation::StartAnimationWithAdditionalCurve(bool xAxis, std::shared_ptr<engine::AnimationCurve> axisCurve,
                                                        engine::Action<> endAction) {
  engine::GameObject* object = GetGameObject();
  // An inactive object starts no pass, and endAction is not called on this path.
  if (object == nullptr || !object->ActiveInHierarchy()) return;
  if (!axisCurve) {
    engine::Log::Error("UIMoveAnimation on '" + object->Name() + "' got no axis curve; the axis moves linearly");
  }
  animating = true;
  RunPass(AdditionalCurveRoutine(xAxis, std::move(axisCurve), std::move(endAction)));
}

engine::Sequence UIMoveAnimation::MoveRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) {
  // With initPos_ x = 10, deltaPos x = 30 and moveToInitPos set, a forward pass runs from -20 to
  // 10. Reversed, the ends swap and delta becomes -30, so it runs from 10 to -20.
  engine::Vector2 from = moveToInitPos ? initPos_ - deltaPos : initPos_;
  engine::Vector2 to = from + deltaPos;
  engine::Vector2 delta = deltaPos;
  if (reverse) {
    std::swap(from, to);
    delta = -deltaPos;
  }
  if (fromCurState) from = Position();
  // Placed before the delay, so the element already waits at its starting point.
  SetPosition(from);

  if (delayTime != 0.0f) {
    const bool hide = !reverse && hideUntilDelay;
    // Hiding works through a zero scale, which keeps the object active and this coroutine running;
    // initScale_ brings it back after the wait.
    if (hide) GetTransform()->SetLocalScale(engine::Vector3::Zero());
    co_await SequenceUtil::Wait(delayTime, useRealTime);
    if (hide) GetTransform()->SetLocalScale(initScale_);
  }

  // An animTime of 0 skips the loop, so the division below never sees a zero divisor.
  for (float elapsed = 0.0f; elapsed < animTime; elapsed += AnimationTiming::FrameTime(useRealTime)) {
    SetPosition(from + delta * AnimationTiming::CurveValue(animCurve, elapsed / animTime));
    co_await engine::NextFrame();
  }
  // The loop stops before the curve is sampled at 1, so the exact end has to be set here.
  SetPosition(to);
  EndPass(endAction, true);
}

engine::Sequence UIMoveAnimation::AdditionalCurveRoutine(bool xAxis, std::shared_ptr<engine::AnimationCurve> axisCurve,
                                                         engine::Action<> endAction) {
  if (delayTime != 0.0f) {
    co_await SequenceUtil::Wait(delayTime, useRealTime);
    GetTransform()->SetLocalScale(initScale_);
  }
  const engine::Vector2 from = moveToInitPos ? initPos_ - deltaPos : initPos_;
  const engine::Vector2 to = from + deltaPos;
  const engine::Vector2 delta = deltaPos;

  for (float elapsed = 0.0f; elapsed < animTime; elapsed += AnimationTiming::FrameTime(useRealTime)) {
    const float u = elapsed / animTime;
    const float main = AnimationTiming::CurveValue(animCurve, u);
    const float axis = AnimationTiming::CurveValue(axisCurve, u);
    // The chosen axis follows axisCurve and the other animCurve. From (0, 0) with delta (100, 50),
    // main 0.5 and axis 0.2, xAxis gives (20, 25), which bends the path.
    SetPosition(xAxis ? engine::Vector2(from.x + delta.x * axis, from.y + delta.y * main)
                      : engine::Vector2(from.x + delta.x * main, from.y + delta.y * axis));
    co_await engine::NextFrame();
  }
  SetPosition(to);
  EndPass(endAction, true);
}

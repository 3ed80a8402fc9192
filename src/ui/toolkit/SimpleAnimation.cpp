/*
 * Runs the single pass of a move, scale or rotate animation. StartAnimation takes a sequence from
 * the subclass and hands it to AnimationTiming with this component's slot and start counter; the
 * sequence changes the object through helpers such as SetPosition and SetScale and finishes by
 * calling EndPass. Awake captures the initial position and scale unless a caller has already set
 * them.
 */
#include "ui/toolkit/SimpleAnimation.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "ui/toolkit/AnimationTiming.h"

void SimpleAnimation::Awake() {
  cachedTransform = GetTransform();
  rectTransform = GetComponent<engine::RectTransform>();
  // Values written before the first activation (a caller's Init) stand.
  if (!initPosWritten_) {
    initPos_ = rectTransform != nullptr ? rectTransform->AnchoredPosition()
                                        : cachedTransform->LocalPosition().ToVector2();
  }
  if (!initScaleWritten_) initScale_ = cachedTransform->LocalScale();
}

void SimpleAnimation::OnEnable() {
  if (AnimateOnEnable) StartAnimation(false, nullptr);
}

void SimpleAnimation::StartAnimation(bool reverse, engine::Action<> endAction) {
  engine::GameObject* object = GetGameObject();
  // An inactive object leaves here without the end action being invoked, so callers must not
  // depend on it.
  if (object == nullptr || !object->ActiveInHierarchy()) return;
  // Set before RunPass, since the first step runs inside that call: a move with DelayTime and
  // AnimTime 0 reaches EndPass, which clears the flag, before RunPass returns.
  animating_ = true;
  RunPass(AnimationRoutine(reverse, std::move(endAction)));
}

void SimpleAnimation::RunPass(engine::Sequence pass) {
  AnimationTiming::RunPass(*this, animationRoutine, startCount_, std::move(pass));
}

void SimpleAnimation::EndPass(const engine::Action<>& endAction) {
  if (AnimationTiming::EndPass(endAction, startCount_)) animating_ = false;
}

engine::Transform* SimpleAnimation::Cached() {
  // Filled on demand, so the scale can be set before Awake has run.
  if (cachedTransform == nullptr) cachedTransform = GetTransform();
  return cachedTransform;
}

void SimpleAnimation::SetPosition(const engine::Vector3& position) {
  if (rectTransform != nullptr) {
    rectTransform->SetAnchoredPosition(position.ToVector2());
  } else {
    Cached()->SetLocalPosition(position);
  }
}

void SimpleAnimation::SetScale(const engine::Vector3& scale) { Cached()->SetLocalScale(scale); }

void SimpleAnimation::SetInitPos(engine::Vector2 position) {
  initPos_ = position;
  initPosWritten_ = true;
}

void SimpleAnimation::SetInitScale(const engine::Vector3& scale) {
  initScale_ = scale;
  initScaleWritten_ = true;
}

#include "ui/toolkit/UIAnimation.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/ReferenceMap.h"
#include "game/flow/SequenceUtil.h"

void UIAnimation::StartAnimation(bool reverse, bool fromCurState, engine::Action<> endAction) {
  engine::GameObject* object = GetGameObject();
  if (object == nullptr || !object->ActiveInHierarchy()) return;
  animating = true;
  RunPass(AnimationRoutine(reverse, fromCurState, std::move(endAction)));
}

void UIAnimation::OnEnable() {
  if (animateOnEnable) StartAnimation(false, false, nullptr);
}

void UIAnimation::RemapReferences(engine::ReferenceMap& map) {
  engine::Behaviour::RemapReferences(map);
  // A copy runs none of the original's sequences.
  animationRoutine = engine::SequenceHandle{};
}

void UIAnimation::RunPass(engine::Sequence pass) {
  const std::uint32_t run = ++startCount_;
  SequenceUtil::StopInSlot(this, animationRoutine);
  engine::SequenceHandle handle = StartSequence(std::move(pass));
  // An end action invoked inside the first step may have started this
  // component again; the slot must keep that newer pass.
  if (startCount_ == run) animationRoutine = handle;
}

void UIAnimation::EndPass(const engine::Action<>& endAction, bool clearAnimating) {
  const std::uint32_t run = startCount_;
  endAction.Invoke();
  if (clearAnimating && startCount_ == run) animating = false;
}

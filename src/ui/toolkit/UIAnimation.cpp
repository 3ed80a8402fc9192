/*
 * Starts, replaces and ends the one pass of a UI animation. StartAnimation sets the flag first,
 * because the pass may already end inside RunPass, then takes a new sequence from the subclass and
 * gives it to AnimationTiming with this component's slot and counter.
 */
#include "ui/toolkit/UIAnimation.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "ui/toolkit/AnimationTiming.h"

void UIAnimation::StartAnimation(bool reverse, bool fromCurState, engine::Action<> endAction) {
  engine::GameObject* object = GetGameObject();
  if (object == nullptr || !object->ActiveInHierarchy()) return;
  animating = true;
  RunPass(AnimationRoutine(reverse, fromCurState, std::move(endAction)));
}

void UIAnimation::OnEnable() {
  if (animateOnEnable) StartAnimation(false, false, nullptr);
}

void UIAnimation::RunPass(engine::Sequence pass) {
  AnimationTiming::RunPass(*this, animationRoutine, startCount_, std::move(pass));
}

void UIAnimation::EndPass(const engine::Action<>& endAction, bool clearAnimating) {
  // With clearAnimating false the end action still runs and just the flag is left alone.
  if (AnimationTiming::EndPass(endAction, startCount_) && clearAnimating) animating = false;
}

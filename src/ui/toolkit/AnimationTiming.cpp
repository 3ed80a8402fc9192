/*
 * Lets an animation component keep one current pass: RunPass replaces the sequence in the slot,
 * and EndPass tells whether the end action began another. Both detect a restart by comparing
 * startCount before and after, so each component needs a counter of its own.
 */
#include "ui/toolkit/AnimationTiming.h"

#include <utility>

#include "common/SequenceUtil.h"
#include "engine/core/Time.h"

float AnimationTiming::FrameTime(bool realTime) {
  return realTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

float AnimationTiming::CurveValue(const std::shared_ptr<engine::AnimationCurve>& curve, float u) {
  // A curve without keys evaluates to its argument, which is the linear case.
  return curve ? curve->Evaluate(u) : u;
}

bool AnimationTiming::HasKeys(const std::shared_ptr<engine::AnimationCurve>& curve) {
  return curve && curve->Length() > 0;
}

void AnimationTiming::RunPass(engine::Component& owner, engine::SequenceHandle& slot, std::uint32_t& startCount,
                              engine::Sequence pass) {
  const std::uint32_t run = ++startCount;
  SequenceUtil::StopInSlot(&owner, slot);
  engine::SequenceHandle handle = owner.StartSequence(std::move(pass));
  // If the first step restarted the owner, startCount went from, say, 5 to 6 and the inner call
  // has already filled the slot.
  if (startCount == run) slot = handle;
}

bool AnimationTiming::EndPass(const engine::Action<>& endAction, const std::uint32_t& startCount) {
  const std::uint32_t run = startCount;
  endAction.Invoke();
  return startCount == run;
}

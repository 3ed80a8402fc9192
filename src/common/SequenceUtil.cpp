/*
 * Builds small coroutines around one shared wait and starts them on a component the caller names.
 * The delayed action and the delayed switch both await Wait before they act, so the choice between
 * game time and real time is made in one place. Slots belong to the caller: the slot methods work
 * on the handle passed by reference and keep no copy.
 */
#include "common/SequenceUtil.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ObjectRef.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitForSecondsRealtime.h"

namespace {

engine::Sequence DelayedAction(float delay, engine::Action<> action, bool useRealTime) {
  co_await SequenceUtil::Wait(delay, useRealTime);
  action.Invoke();
}

// The target is held as an ObjectRef and looked up only after the wait, so no raw pointer is
// carried across frames.
engine::Sequence DelayedActivation(engine::ObjectRef<engine::GameObject> target, bool value, float delay,
                                   bool useRealTime) {
  co_await SequenceUtil::Wait(delay, useRealTime);
  // An object destroyed during the wait has nothing left to switch.
  if (engine::GameObject* object = target.Get()) object->SetActive(value);
}

}  // namespace

void SequenceUtil::RunInSlot(engine::Component* owner, engine::SequenceHandle& slot, engine::Sequence sequence,
                             std::source_location where) {
  if (owner == nullptr) {
    engine::Log::Error("SequenceUtil.RunInSlot: no owner");
    return;
  }
  // Stopping comes before the assignment below, which overwrites the only handle this method has
  // to the old sequence. The new sequence's first step runs before its handle reaches the slot, so
  // that step cannot find itself there.
  if (slot) owner->StopSequence(slot);
  slot = owner->StartSequence(std::move(sequence), where);
}

void SequenceUtil::StopInSlot(engine::Component* owner, engine::SequenceHandle& slot) {
  if (slot) {
    if (owner != nullptr) {
      owner->StopSequence(slot);
    } else {
      engine::Log::Error("SequenceUtil.StopInSlot: no owner");
    }
  }
  slot = engine::SequenceHandle{};
}

void SequenceUtil::InvokeDelayed(engine::Component* owner, float delay, engine::Action<> action, bool useRealTime,
                                 std::source_location where) {
  if (owner == nullptr) {
    engine::Log::Error("SequenceUtil.InvokeDelayed: no owner");
    return;
  }
  owner->StartSequence(DelayedAction(delay, std::move(action), useRealTime), where);
}

void SequenceUtil::SetActiveDelayed(engine::Component* owner, engine::GameObject* target, bool value, float delay,
                                    bool useRealTime, std::source_location where) {
  if (target == nullptr) {
    engine::Log::Error("SequenceUtil.SetActiveDelayed: no object");
    return;
  }
  // Tested before the owner, since an immediate switch starts no sequence: a delay of 0 works with
  // a null owner, while 0.5 needs one.
  if (delay == 0.0f) {
    target->SetActive(value);
    return;
  }
  if (owner == nullptr) {
    engine::Log::Error("SequenceUtil.SetActiveDelayed: no owner");
    return;
  }
  owner->StartSequence(DelayedActivation(target, value, delay, useRealTime), where);
}

engine::Sequence SequenceUtil::SetActiveAfterDelay(engine::Component* /*owner*/, engine::GameObject* target,
                                                   bool value, float delay, bool useRealTime) {
  return DelayedActivation(target, value, delay, useRealTime);
}

engine::Sequence SequenceUtil::Wait(float delay, bool useRealTime) {
  if (useRealTime) {
    co_await engine::WaitForSecondsRealtime(delay);
  } else {
    co_await engine::WaitForSeconds(delay);
  }
}

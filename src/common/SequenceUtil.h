#pragma once

#include <source_location>

#include "engine/core/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

// Runs timed work safely on a component: at most one sequence per slot field,
// stopping it, an action after a delay, and switching an object on or off
// after a delay. Holds no state of its own.
class SequenceUtil {
 public:
  SequenceUtil() = delete;

  // Stops what the slot holds, then starts the sequence on the owner and keeps
  // its handle in the slot (its first step runs inside this call).
  static void RunInSlot(engine::Component* owner, engine::SequenceHandle& slot, engine::Sequence sequence,
                        std::source_location where = std::source_location::current());
  // Stops what the slot holds, if anything, and empties the slot.
  static void StopInSlot(engine::Component* owner, engine::SequenceHandle& slot);
  // Invokes the action once after delay seconds of game time, or of real time
  // with useRealTime; stopping the owner's sequences cancels it.
  static void InvokeDelayed(engine::Component* owner, float delay, engine::Action<> action, bool useRealTime,
                            std::source_location where = std::source_location::current());
  // A delay of exactly 0 sets the state at once; any other delay waits first,
  // on a later frame even when negative.
  static void SetActiveDelayed(engine::Component* owner, engine::GameObject* target, bool value, float delay,
                               bool useRealTime, std::source_location where = std::source_location::current());
  // The sequence of SetActiveDelayed, not started, for RunInSlot; the owner
  // is not used.
  static engine::Sequence SetActiveAfterDelay(engine::Component* owner, engine::GameObject* target, bool value,
                                              float delay, bool useRealTime);
  // Waits delay seconds of real time with useRealTime, else of game time; to
  // be awaited inline (`co_await SequenceUtil::Wait(...)`).
  static engine::Sequence Wait(float delay, bool useRealTime);
};

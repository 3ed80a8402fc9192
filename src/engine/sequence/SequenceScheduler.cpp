/*
 * Runs sequences in slots, one step at a time, and keeps the suspended ones in linked queues.
 * Start runs the first step at once; Suspend records what a step waits for, and RunStep then files
 * the slot in the fixed queue, a target's waiters or the frame queue. ResumeFrame and ResumeFixed
 * take slots out again, and Finish destroys the frame and frees the slot. Steps, conditions and
 * destructors may call back in, so slots are named by index: slots_ can move under them.
 */
#include "engine/sequence/SequenceScheduler.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/sequence/SequenceFramePool.h"

namespace engine {
namespace {

// Must be called from inside a catch handler: the bare throw rethrows the exception being handled.
void LogStepException() {
  std::string text = "Sequence ended by an exception: ";
  try {
    throw;
  } catch (const std::exception& e) {
    text += e.what();
  } catch (...) {
    text += "unknown exception";
  }
  Log::Error(text);
}

}  // namespace

SequenceScheduler::SequenceScheduler() {
  // Frames are given back to the pool when this scheduler goes; the pool must
  // therefore be built first, so that it is torn down after.
  SequenceFramePool::Instance();
  for (std::uint32_t queue = 0; queue < kQueueCount; ++queue) ClearQueue(kQueueNode + queue);
}

SequenceScheduler::~SequenceScheduler() { StopEverything(); }

SequenceScheduler& SequenceScheduler::Main() {
  static SequenceScheduler main;
  return main;
}

void SequenceScheduler::ResetForTests() {
  SequenceScheduler& main = Main();
  main.StopEverything();
  main.clock_ = SequenceClock{};
}

void SequenceScheduler::Reserve(std::size_t sequences) {
  slots_.reserve(sequences);
  owners_.Reserve(sequences);
}

SequenceHandle SequenceScheduler::Start(const void* owner, Sequence sequence) {
  if (!sequence) {
    Log::Error("Sequence not started: it is empty");
    return {};
  }
  const std::uint32_t index = AcquireSlot();
  Slot& slot = slots_[index];
  slot.root = sequence.Release();
  slot.resumePoint = slot.root;
  slot.owner = owner;
  slot.state = SlotState::Suspended;
  // Set before the first step, because any wait in it reaches the scheduler through these two.
  slot.root.promise().scheduler_ = this;
  slot.root.promise().slot_ = index;
  ++running_;
  LinkOwner(index);
  // Built before the step, which may grow slots_ and leave the reference dangling, or finish the
  // sequence and raise the slot's generation. In the latter case the caller gets a handle that
  // already reads as finished.
  const SequenceHandle handle(this, index, slot.generation);
  RunStep(index);
  return handle;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  if (!handle) return;
  if (handle.scheduler_ != this) {
    handle.scheduler_->Stop(handle);
    return;
  }
  if (Refers(handle)) StopSlot(handle.index_);
}

void SequenceScheduler::StopAll(const void* owner) {
  // Every pass takes the head off the owner's list (it is destroyed, or marked
  // and unlinked when it is in its step), so this ends even when destructors
  // start or stop other sequences.
  while (const SequenceOwnerIndex::Entry* entry = owners_.Find(owner)) StopSlot(entry->head);
}

std::size_t SequenceScheduler::CountRunning(const void* owner) const {
  const SequenceOwnerIndex::Entry* entry = owners_.Find(owner);
  return entry != nullptr ? entry->count : 0;
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  if (!handle) return false;
  if (handle.scheduler_ != this) return handle.scheduler_->IsRunning(handle);
  if (!Refers(handle)) return false;
  const Slot& slot = slots_[handle.index_];
  // A sequence stopped during its own step counts as ended at once, though its frame lives until
  // the step returns.
  return slot.state == SlotState::Suspended || (slot.state == SlotState::Stepping && !slot.stopRequested);
}

void SequenceScheduler::ResumeFrame() {
  if (phase_ != Phase::None || stepDepth_ > 0) {
    Log::Error("Sequence resumption called from inside a sequence step; ignored");
    return;
  }
  phase_ = Phase::Frame;
  ++framePass_;
  // Waits begun during this phase land in the emptied frame queue and so are
  // not seen again until the next frame.
  MoveAll(kQueueNode + kFrameWaiting, kQueueNode + kFrameProcessing);
  // The front is fetched afresh each round, since a step may stop sequences still queued here or
  // wake others onto the tail.
  for (std::uint32_t index; (index = Front(kQueueNode + kFrameProcessing)) != kNone;) {
    Unlink(index);
    const Slot& slot = slots_[index];
    bool ready = false;
    switch (slot.wait.kind) {
      case SequenceWait::Kind::NextFrame:
        ready = clock_.frame > slot.waitFrame;
        break;
      case SequenceWait::Kind::ScaledSeconds:
        // The frame test makes even a wait of 0 seconds last until a later frame: begun in frame
        // 7, it is ready in frame 8 at the earliest.
        ready = clock_.frame > slot.waitFrame && clock_.scaledTime >= slot.waitEnd;
        break;
      case SequenceWait::Kind::RealtimeSeconds:
        ready = clock_.frame > slot.waitFrame && clock_.unscaledTime >= slot.waitEnd;
        break;
      case SequenceWait::Kind::Condition:
        // False from TestCondition means the sequence has ended and its slot may be free, so it
        // must not be queued again.
        if (clock_.frame > slot.waitFrame && !TestCondition(index, ready)) continue;
        break;
      // No frame test here: a waiter woken by a target that ends during this phase can go on in
      // the same frame.
      case SequenceWait::Kind::SequenceEnd:
        if (!TestCondition(index, ready)) continue;
        break;
      case SequenceWait::Kind::FixedStep:
        break;
    }
    if (ready) {
      RunStep(index);
    } else {
      Append(kQueueNode + kFrameCarried, index);
    }
  }
  // The waits carried over joined the queue before those begun in this phase.
  MoveAll(kQueueNode + kFrameWaiting, kQueueNode + kFrameCarried);
  // MoveAll adds at the tail, so the detour through the carried queue keeps the order: carried A,
  // B and new C come back as A, B, C.
  MoveAll(kQueueNode + kFrameCarried, kQueueNode + kFrameWaiting);
  phase_ = Phase::None;
}

void SequenceScheduler::ResumeFixed() {
  if (phase_ != Phase::None || stepDepth_ > 0) {
    Log::Error("Sequence resumption called from inside a sequence step; ignored");
    return;
  }
  phase_ = Phase::Fixed;
  // Emptying the waiting queue first means a sequence that waits for another fixed step is resumed
  // once per call, not over and over.
  MoveAll(kQueueNode + kFixedWaiting, kQueueNode + kFixedProcessing);
  for (std::uint32_t index; (index = Front(kQueueNode + kFixedProcessing)) != kNone;) {
    Unlink(index);
    RunStep(index);
  }
  phase_ = Phase::None;
}

// Only records the wait, since the step is still under way; RunStep queues the slot once control
// has come back.
void SequenceScheduler::Suspend(std::uint32_t index, Sequence::Handle point, const SequenceWait& wait) {
  Slot& slot = slots_[index];
  slot.resumePoint = point;
  slot.wait = wait;
  slot.waitFrame = clock_.frame;
  // Lets WakeWaiters tell waits begun in the current frame phase from older ones.
  slot.waitPass = phase_ == Phase::Frame ? framePass_ : 0;
  slot.waitTarget = kNone;
  double seconds = wait.seconds;
  if (std::isnan(seconds)) {
    Log::Error("Sequence wait of NaN seconds; waiting 0 seconds instead");
    seconds = 0.0;
  }
  // The end is fixed now: at scaled time 10.0 a wait of 2.5 seconds ends at 12.5, and the first
  // later frame at or past that resumes it.
  if (wait.kind == SequenceWait::Kind::ScaledSeconds) slot.waitEnd = clock_.scaledTime + seconds;
  if (wait.kind == SequenceWait::Kind::RealtimeSeconds) slot.waitEnd = clock_.unscaledTime + seconds;
}

bool SequenceScheduler::SuspendUntilFinished(std::uint32_t index, Sequence::Handle point,
                                             const SequenceHandle& target) {
  // Nested sequences share their root's slot, so this also catches one that awaits the handle of
  // the sequence it runs in.
  if (target.scheduler_ == this && target.index_ == index && Refers(target)) {
    Log::Error("A sequence cannot wait for itself to finish; it goes on at once");
    return false;
  }
  SequenceWait wait;
  wait.kind = SequenceWait::Kind::SequenceEnd;
  wait.test = [](void* context) { return static_cast<const SequenceHandle*>(context)->IsFinished(); };
  wait.context = const_cast<SequenceHandle*>(&target);
  Suspend(index, point, wait);
  // A sequence of this scheduler wakes its waiters when it ends; one of
  // another scheduler is tested in every frame phase instead.
  if (target.scheduler_ == this) slots_[index].waitTarget = target.index_;
  return true;
}

std::uint32_t SequenceScheduler::AcquireSlot() {
  if (freeHead_ != kNone) {
    const std::uint32_t index = freeHead_;
    freeHead_ = slots_[index].nextFree;
    slots_[index].nextFree = kNone;
    // Finish reset these links along with the slot; an empty list has to point at its own
    // sentinel.
    ClearQueue(kWaitersNode + index);
    return index;
  }
  slots_.emplace_back();
  const auto index = static_cast<std::uint32_t>(slots_.size() - 1);
  ClearQueue(kWaitersNode + index);
  return index;
}

bool SequenceScheduler::Refers(const SequenceHandle& handle) const {
  // A dying slot still matches, as its generation rises only after the frame is destroyed; callers
  // that care look at the state too.
  return handle.index_ < slots_.size() && slots_[handle.index_].generation == handle.generation_ &&
         slots_[handle.index_].state != SlotState::Free;
}

void SequenceScheduler::RunStep(std::uint32_t index) {
  Sequence::Handle point;
  {
    Slot& slot = slots_[index];
    slot.state = SlotState::Stepping;
    point = slot.resumePoint;
  }
  // The step may start sequences and so move slots_: look the slot up again after.
  ++stepDepth_;
  point.resume();
  --stepDepth_;
  Slot& slot = slots_[index];
  // The point resumed may belong to a nested sequence, so the root alone tells whether the whole
  // has ended. A stop requested during the step is carried out here, now that the frame is no
  // longer executing.
  if (slot.root.done() || slot.stopRequested) {
    Finish(index);
    return;
  }
  slot.state = SlotState::Suspended;
  if (slot.wait.kind == SequenceWait::Kind::FixedStep) {
    Append(kQueueNode + kFixedWaiting, index);
  } else if (slot.waitTarget != kNone) {
    Append(kWaitersNode + slot.waitTarget, index);
  } else {
    Append(kQueueNode + kFrameWaiting, index);
  }
}

bool SequenceScheduler::TestCondition(std::uint32_t index, bool& ready) {
  // The condition counts as part of the step, so that stopping the sequence
  // from inside it cannot destroy the condition while it runs.
  slots_[index].state = SlotState::Stepping;
  ++stepDepth_;
  try {
    const SequenceWait& wait = slots_[index].wait;
    ready = wait.test(wait.context) == wait.expected;
    --stepDepth_;
  } catch (...) {
    --stepDepth_;
    LogStepException();
    Finish(index);
    return false;
  }
  if (slots_[index].stopRequested) {
    Finish(index);
    return false;
  }
  slots_[index].state = SlotState::Suspended;
  return true;
}

void SequenceScheduler::StopSlot(std::uint32_t index) {
  Slot& slot = slots_[index];
  switch (slot.state) {
    case SlotState::Suspended:
      Finish(index);
      break;
    case SlotState::Stepping:
      // The frame is executing and cannot be destroyed yet. The owner's list and the running count
      // are settled now, and RunStep or TestCondition calls Finish afterwards.
      if (!slot.stopRequested) {
        slot.stopRequested = true;
        UnlinkOwner(index);
        --running_;
      }
      break;
    case SlotState::Free:
    case SlotState::Dying:
      break;
  }
}

void SequenceScheduler::Finish(std::uint32_t index) {
  Sequence::Handle root;
  {
    Slot& slot = slots_[index];
    if (slot.queue.next != kNone) Unlink(index);
    // StopSlot has already lowered the count for a sequence stopped in its step.
    if (!slot.stopRequested) --running_;
    UnlinkOwner(index);
    // From here IsRunning is false, so nobody can begin to wait on this slot, and a stop from one
    // of the destructors below does nothing.
    slot.state = SlotState::Dying;
    root = slot.root;
  }
  // Must come before the slot is reset, which wipes the sentinel that the waiters are linked to.
  WakeWaiters(index);
  // Destructors of the sequence's locals may start or stop sequences, so the
  // slot is looked up again once they have run.
  root.destroy();
  Slot& slot = slots_[index];
  // Old handles stop matching: one made at generation 4 no longer refers to the slot at 5. The
  // slot joins the free list last, so sequences started by the destructors cannot take it too
  // early.
  const std::uint32_t generation = slot.generation + 1;
  slot = Slot{};
  slot.generation = generation;
  slot.nextFree = freeHead_;
  freeHead_ = index;
}

void SequenceScheduler::WakeWaiters(std::uint32_t index) {
  for (std::uint32_t waiter; (waiter = Front(kWaitersNode + index)) != kNone;) {
    Unlink(waiter);
    // A waiter that joined this frame phase stays for the next one, like any
    // other wait begun in it.
    const bool thisPhase = phase_ == Phase::Frame && slots_[waiter].waitPass != framePass_;
    Append(kQueueNode + (thisPhase ? kFrameProcessing : kFrameWaiting), waiter);
  }
}

void SequenceScheduler::StopEverything() {
  // Destructors may start sequences in slots already passed, so passes repeat until one finishes
  // nothing. Slots in a step are only marked and do not ask for another pass.
  for (bool again = true; again;) {
    again = false;
    for (std::uint32_t index = 0; index < slots_.size(); ++index) {
      if (slots_[index].state == SlotState::Suspended) {
        Finish(index);
        again = true;
      } else if (slots_[index].state == SlotState::Stepping) {
        StopSlot(index);
      }
    }
  }
}

// Slots, waiter sentinels and queue sentinels share one range of node numbers, tested from the
// highest down. Links hold numbers rather than pointers, so they stay valid when slots_ grows.
SequenceScheduler::Links& SequenceScheduler::LinksOf(std::uint32_t node) {
  if (node >= kQueueNode) return queues_[node - kQueueNode];
  if (node >= kWaitersNode) return slots_[node - kWaitersNode].waiters;
  return slots_[node].queue;
}

void SequenceScheduler::ClearQueue(std::uint32_t sentinel) { LinksOf(sentinel) = Links{sentinel, sentinel}; }

std::uint32_t SequenceScheduler::Front(std::uint32_t sentinel) {
  const std::uint32_t first = LinksOf(sentinel).next;
  return first == sentinel ? kNone : first;
}

void SequenceScheduler::Append(std::uint32_t sentinel, std::uint32_t index) {
  const std::uint32_t last = LinksOf(sentinel).prev;
  slots_[index].queue = Links{last, sentinel};
  // In an empty queue last is the sentinel itself, so both of its links end up at index.
  LinksOf(last).next = index;
  LinksOf(sentinel).prev = index;
}

void SequenceScheduler::Unlink(std::uint32_t index) {
  // A slot in no queue has no neighbours to join, so callers make sure it is queued. Clearing the
  // links afterwards is how Finish knows to skip this.
  const Links links = slots_[index].queue;
  LinksOf(links.prev).next = links.next;
  LinksOf(links.next).prev = links.prev;
  slots_[index].queue = Links{};
}

void SequenceScheduler::MoveAll(std::uint32_t from, std::uint32_t to) {
  const std::uint32_t first = Front(from);
  // With nothing to move, the splice below would link the sentinel of one queue into the other.
  if (first == kNone) return;
  const std::uint32_t last = LinksOf(from).prev;
  const std::uint32_t toLast = LinksOf(to).prev;
  LinksOf(toLast).next = first;
  LinksOf(first).prev = toLast;
  LinksOf(last).next = to;
  LinksOf(to).prev = last;
  ClearQueue(from);
}

void SequenceScheduler::LinkOwner(std::uint32_t index) {
  Slot& slot = slots_[index];
  SequenceOwnerIndex::Entry& entry = owners_.Insert(slot.owner);
  // Joining at the tail keeps the list in start order, and StopAll works from its head.
  slot.ownerPrev = entry.tail;
  slot.ownerNext = kNone;
  if (entry.tail != kNone) {
    slots_[entry.tail].ownerNext = index;
  } else {
    entry.head = index;
  }
  entry.tail = index;
  ++entry.count;
  slot.ownerLinked = true;
}

void SequenceScheduler::UnlinkOwner(std::uint32_t index) {
  Slot& slot = slots_[index];
  // Finish calls this again for a sequence StopSlot has already unlinked, whose owner entry may be
  // gone by then.
  if (!slot.ownerLinked) return;
  SequenceOwnerIndex::Entry* entry = owners_.Find(slot.owner);
  if (slot.ownerPrev != kNone) {
    slots_[slot.ownerPrev].ownerNext = slot.ownerNext;
  } else {
    entry->head = slot.ownerNext;
  }
  if (slot.ownerNext != kNone) {
    slots_[slot.ownerNext].ownerPrev = slot.ownerPrev;
  } else {
    entry->tail = slot.ownerPrev;
  }
  slot.ownerLinked = false;
  slot.ownerPrev = kNone;
  slot.ownerNext = kNone;
  // Removing the empty entry is what lets the loop in StopAll end.
  if (--entry->count == 0) owners_.Erase(slot.owner);
}

}  // namespace engine

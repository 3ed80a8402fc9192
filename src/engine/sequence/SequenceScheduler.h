#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceClock.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/SequenceOwnerIndex.h"
#include "engine/sequence/SequenceWait.h"

namespace engine {

// Owns the running sequences, keyed by an owner that it never looks into, and
// resumes them at the frame's and the fixed step's resumption phases.
//
// Frame loop contract (main thread only):
// - SetClock at the start of every frame, before any code that may start a
//   sequence, with the frame count one higher than in the previous frame
//   (calling it again within the frame, e.g. per fixed step, keeps the count);
// - ResumeFixed once per fixed step, after that step's physics calls;
// - ResumeFrame once per frame, in the sequence resumption phase.
//
// Order: each phase has a queue, and sequences resume in the order in which
// they joined it. A sequence joins a queue when its step ends at a wait, so
// sequences started one after another with like waits resume in the order
// they were started, and one started inside another's step joins ahead of
// that other. A sequence awaiting another joins the frame queue when that
// other one ends. A sequence that begins a wait during a phase (one resumed
// or started there) is not resumed again in that phase.
//
// Steady play allocates nothing: slots, owner lists and queues are reused
// (the queues are threaded through the slots), and frames come from the
// SequenceFramePool. Reserve sizes the slots up front.
class SequenceScheduler {
 public:
  SequenceScheduler();
  // Destroys every sequence still running, without resuming it.
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // The scheduler that the frame loop drives.
  static SequenceScheduler& Main();
  // Destroys every sequence of Main() and sets its clock back to zero.
  static void ResetForTests();

  // Room for `sequences` running sequences (and as many owners) without growing.
  void Reserve(std::size_t sequences);

  void SetClock(const SequenceClock& clock) { clock_ = clock; }
  const SequenceClock& Clock() const { return clock_; }

  // Runs the sequence's first step at once, inside this call, up to its first
  // wait or its end, then keeps it until it ends or is stopped. The handle of a
  // sequence that ended in that first step already reads as finished. An empty
  // sequence is logged and gives an empty handle.
  SequenceHandle Start(const void* owner, Sequence sequence);

  // A suspended sequence is destroyed at once (its locals' destructors run) and
  // never resumes. A sequence stopped during its own step (by itself or by code
  // it called) reads as finished at once, runs on to its next wait and is then
  // destroyed instead of suspended. Stopping an ended or empty handle does nothing.
  void Stop(SequenceHandle handle);
  // Stop of every running sequence of the owner, in the order they were started.
  void StopAll(const void* owner);

  std::size_t CountRunning(const void* owner) const;
  std::size_t CountRunning() const { return running_; }
  bool IsRunning(SequenceHandle handle) const;

  // Resumes, in order, every sequence whose frame wait has ended:
  // - NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil and
  //   WaitWhile end only in a frame later than the one they began in; a timed
  //   wait ends once its clock has reached the time at which it began plus its
  //   seconds (so a wait of 0 or less ends in the next frame), and a condition
  //   is first tested in the next frame's phase, then in every phase after it;
  // - awaiting a handle ends in the frame phase in which that sequence ends,
  //   after the ones already queued, or in the next frame phase when it ends
  //   outside a frame phase (a waiter that joined this very phase excepted).
  void ResumeFrame();
  // Resumes, in order, every sequence that began WaitForFixedUpdate before this call.
  void ResumeFixed();

 private:
  friend class Sequence::promise_type;

  static constexpr std::uint32_t kNone = SequenceOwnerIndex::kNone;

  enum class SlotState : std::uint8_t { Free, Suspended, Stepping, Dying };
  enum class Phase : std::uint8_t { None, Frame, Fixed };

  // Queues are circular lists threaded through the slots, each closed by a
  // sentinel node, so that a slot leaves its queue, and a whole queue moves,
  // without knowing which queue it is. Nodes below kWaitersNode are slots
  // (a billion of them, far beyond any game's count).
  static constexpr std::uint32_t kWaitersNode = 0x40000000u;  // + slot: the slot's waiters
  static constexpr std::uint32_t kQueueNode = 0x80000000u;    // + Queue
  enum Queue : std::uint32_t {
    kFrameWaiting,     // the frame queue
    kFrameProcessing,  // the part of it that this frame phase goes through
    kFrameCarried,     // waits this frame phase found not yet over
    kFixedWaiting,
    kFixedProcessing,
    kQueueCount,
  };

  struct Links {
    std::uint32_t prev = kNone;
    std::uint32_t next = kNone;
  };

  struct Slot {
    Sequence::Handle root;         // the started sequence: owns every nested frame
    Sequence::Handle resumePoint;  // the innermost sequence, suspended at its wait
    const void* owner = nullptr;
    std::uint32_t generation = 0;
    SlotState state = SlotState::Free;
    bool stopRequested = false;
    bool ownerLinked = false;

    SequenceWait wait;
    std::uint64_t waitFrame = 0;       // frame in which the wait began
    std::uint64_t waitPass = 0;        // frame phase in which it began, 0 outside one
    double waitEnd = 0.0;              // clock value at which a timed wait ends
    std::uint32_t waitTarget = kNone;  // the slot awaited, when it is one of ours

    Links queue;    // place in a queue; next == kNone when in none
    Links waiters;  // sentinel of the sequences awaiting this one's end
    std::uint32_t ownerPrev = kNone;
    std::uint32_t ownerNext = kNone;
    std::uint32_t nextFree = kNone;
  };

  void Suspend(std::uint32_t index, Sequence::Handle point, const SequenceWait& wait);
  bool SuspendUntilFinished(std::uint32_t index, Sequence::Handle point, const SequenceHandle& target);

  std::uint32_t AcquireSlot();
  bool Refers(const SequenceHandle& handle) const;
  void RunStep(std::uint32_t index);
  // Runs a condition as part of the sequence's step; false when it ended the sequence.
  bool TestCondition(std::uint32_t index, bool& ready);
  void StopSlot(std::uint32_t index);
  void Finish(std::uint32_t index);
  void WakeWaiters(std::uint32_t index);
  void StopEverything();

  Links& LinksOf(std::uint32_t node);
  void ClearQueue(std::uint32_t sentinel);
  // The first slot of the queue, or kNone.
  std::uint32_t Front(std::uint32_t sentinel);
  void Append(std::uint32_t sentinel, std::uint32_t index);
  void Unlink(std::uint32_t index);
  // Moves every slot of one queue to the end of another.
  void MoveAll(std::uint32_t from, std::uint32_t to);
  void LinkOwner(std::uint32_t index);
  void UnlinkOwner(std::uint32_t index);

  std::vector<Slot> slots_;
  std::uint32_t freeHead_ = kNone;
  std::size_t running_ = 0;
  SequenceOwnerIndex owners_;
  SequenceClock clock_;
  Phase phase_ = Phase::None;
  std::uint64_t framePass_ = 0;  // frame phases begun so far
  int stepDepth_ = 0;            // steps (and conditions) now running, nested through Start

  Links queues_[kQueueCount];
};

}  // namespace engine

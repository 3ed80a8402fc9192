#pragma once

#include <cstdint>

#include "engine/core/CloneScope.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class SequenceScheduler;

// A small copyable reference to a started sequence. It names a scheduler slot
// together with the slot's generation, so a handle to a sequence that ended
// (and whose slot now runs another) safely reads as finished. A handle must not
// outlive its scheduler.
class SequenceHandle {
 public:
  class Awaiter;

  // An empty handle: it refers to nothing and counts as finished.
  SequenceHandle() noexcept = default;
  // A component copied by Instantiate never holds the original's sequences:
  // inside a copy the handle comes out empty.
  SequenceHandle(const SequenceHandle& other) noexcept {
    if (!CloneScope::Active()) {
      scheduler_ = other.scheduler_;
      index_ = other.index_;
      generation_ = other.generation_;
    }
  }
  SequenceHandle& operator=(const SequenceHandle& other) noexcept = default;

  bool IsRunning() const;
  bool IsFinished() const { return !IsRunning(); }

  // True when the handle refers to a started sequence, finished or not; it
  // says nothing about whether that sequence still runs (see IsRunning).
  explicit operator bool() const noexcept { return scheduler_ != nullptr; }

  bool operator==(const SequenceHandle&) const = default;

  // `co_await handle;` goes on at once when the sequence has already finished,
  // else suspends until the first resumption phase that finds it finished.
  Awaiter operator co_await() const noexcept;

 private:
  friend class SequenceScheduler;

  SequenceHandle(SequenceScheduler* scheduler, std::uint32_t index, std::uint32_t generation) noexcept
      : scheduler_(scheduler), index_(index), generation_(generation) {}

  SequenceScheduler* scheduler_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// The awaiter behind `co_await handle;`; it holds the target in the suspended
// frame, where the scheduler tests it.
class SequenceHandle::Awaiter {
 public:
  explicit Awaiter(SequenceHandle target) noexcept : target_(target) {}

  bool await_ready() const { return target_.IsFinished(); }
  bool await_suspend(Sequence::Handle self) { return self.promise().SuspendUntilFinished(target_); }
  void await_resume() const noexcept {}

 private:
  SequenceHandle target_;
};

inline SequenceHandle::Awaiter SequenceHandle::operator co_await() const noexcept { return Awaiter(*this); }

}  // namespace engine

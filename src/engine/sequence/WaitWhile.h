#pragma once

#include <utility>

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceWait.h"

namespace engine {

// Suspends a sequence while a condition holds: `co_await WaitWhile([&] { return busy; });`.
// The condition is first tested in the next frame's resumption phase (even when
// it no longer holds at the co_await), then in every resumption phase after it.
// The condition is kept inside the wait, in the suspended frame.
template <typename Condition>
class WaitWhile {
 public:
  explicit WaitWhile(Condition condition) : condition_(std::move(condition)) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) {
    SequenceWait wait;
    wait.kind = SequenceWait::Kind::Condition;
    wait.test = &Test;
    wait.context = this;
    wait.expected = false;
    self.promise().Suspend(wait);
  }
  void await_resume() const noexcept {}

 private:
  static bool Test(void* self) { return static_cast<bool>(static_cast<WaitWhile*>(self)->condition_()); }

  Condition condition_;
};

template <typename Condition>
WaitWhile(Condition) -> WaitWhile<Condition>;

}  // namespace engine

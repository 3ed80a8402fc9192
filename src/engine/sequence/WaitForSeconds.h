#pragma once

#include "engine/sequence/Sequence.h"

namespace engine {

// Suspends a sequence for a number of seconds of game time, counted from the
// co_await; it does not end while the time scale is 0, and a wait of 0 or
// less still ends only in a later frame.
class WaitForSeconds {
 public:
  explicit WaitForSeconds(double seconds) noexcept : seconds_(seconds) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) const;
  void await_resume() const noexcept {}

 private:
  double seconds_;
};

}  // namespace engine

#pragma once

#include "engine/sequence/Sequence.h"

namespace engine {

// Suspends a sequence until the resumption phase of the next fixed step,
// which follows that step's physics calls.
class WaitForFixedUpdate {
 public:
  WaitForFixedUpdate() noexcept = default;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) const;
  void await_resume() const noexcept {}
};

}  // namespace engine

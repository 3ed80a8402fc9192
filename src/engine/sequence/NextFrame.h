#pragma once

#include "engine/sequence/Sequence.h"

namespace engine {

// Suspends a sequence until the next frame's resumption phase: `co_await NextFrame();`.
class NextFrame {
 public:
  NextFrame() noexcept = default;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) const;
  void await_resume() const noexcept {}
};

}  // namespace engine

/*
 * Turns `co_await NextFrame()` into a wait the sequence's promise passes to its scheduler.
 */
#include "engine/sequence/NextFrame.h"

#include "engine/sequence/SequenceWait.h"

namespace engine {

void NextFrame::await_suspend(Sequence::Handle self) const {
  SequenceWait wait;
  wait.kind = SequenceWait::Kind::NextFrame;
  self.promise().Suspend(wait);
}

}  // namespace engine

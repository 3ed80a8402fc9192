/*
 * Turns a co_await into a FixedStep wait and hands it to the awaiting sequence's promise.
 */
#include "engine/sequence/WaitForFixedUpdate.h"

#include "engine/sequence/SequenceWait.h"

namespace engine {

void WaitForFixedUpdate::await_suspend(Sequence::Handle self) const {
  SequenceWait wait;
  wait.kind = SequenceWait::Kind::FixedStep;
  self.promise().Suspend(wait);
}

}  // namespace engine

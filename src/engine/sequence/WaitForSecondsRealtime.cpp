/*
 * Hands the awaiting sequence's promise a wait whose kind makes seconds_ count in real time.
 */
#include "engine/sequence/WaitForSecondsRealtime.h"

#include "engine/sequence/SequenceWait.h"

namespace engine {

void WaitForSecondsRealtime::await_suspend(Sequence::Handle self) const {
  SequenceWait wait;
  wait.kind = SequenceWait::Kind::RealtimeSeconds;
  wait.seconds = seconds_;
  self.promise().Suspend(wait);
}

}  // namespace engine

/*
 * Hands the awaiting sequence's promise a wait of seconds_ counted in game time, without checking
 * the value.
 */
#include "engine/sequence/WaitForSeconds.h"

#include "engine/sequence/SequenceWait.h"

namespace engine {

void WaitForSeconds::await_suspend(Sequence::Handle self) const {
  SequenceWait wait;
  wait.kind = SequenceWait::Kind::ScaledSeconds;
  wait.seconds = seconds_;
  self.promise().Suspend(wait);
}

}  // namespace engine

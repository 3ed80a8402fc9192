#pragma once

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

// Starts sequences that must go on when the object that starts them is
// switched off, on a long-lived owner that a higher layer installs (the game
// manager installs its static sequence runner).
class PersistentSequences {
 public:
  using Starter = engine::SequenceHandle (*)(engine::Sequence sequence);

  PersistentSequences() = delete;

  static void SetStarter(Starter starter);
  // Without a starter the sequence does not run (logged) and the handle is empty.
  static engine::SequenceHandle Start(engine::Sequence sequence);
};

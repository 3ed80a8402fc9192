#pragma once

#include <cstdint>

namespace engine {

// The clocks that sequence waits are measured against, as the frame loop last
// handed them to the scheduler.
struct SequenceClock {
  // Game time in seconds: advances with the time scale, stands still at scale 0.
  double scaledTime = 0.0;
  // Real time in seconds, unaffected by the time scale.
  double unscaledTime = 0.0;
  // Frame count: rises by exactly one at the start of every frame.
  std::uint64_t frame = 0;
};

}  // namespace engine

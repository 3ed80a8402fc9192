#pragma once

// The benchmarks count allocations with the tests' counter: its replacement of
// the global operator new is linked into every benchmark binary.

#include <cstddef>

#include "support/AllocationCounter.h"

namespace bench {

// Allocations made since the program started, Bullet's own heap blocks included.
inline std::size_t Allocations() {
  return static_cast<std::size_t>(engine::test::AllocationCounter::TotalWithBullet());
}

}  // namespace bench

#pragma once

// The benchmarks count allocations with the tests' counter: its replacement of
// the global operator new is linked into every benchmark binary.

#include <cstddef>

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

namespace bench {

// Allocations made since the program started, Bullet's own heap blocks included.
inline std::size_t Allocations() {
  return static_cast<std::size_t>(engine::test::AllocationCounter::TotalWithBullet());
}

// Runs the body over the timed loop and reports its allocations per iteration.
template <class F>
void MeasureAllocations(benchmark::State& state, F&& body) {
  const std::size_t before = Allocations();
  for (auto _ : state) body();
  const std::size_t made = Allocations() - before;
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

}  // namespace bench

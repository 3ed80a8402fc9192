// Sequence scheduler cost per frame, and the heap allocations it makes per
// frame, which must be 0 once play has warmed up.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceClock.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitUntil.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Sequence;
using engine::SequenceClock;
using engine::SequenceHandle;
using engine::SequenceScheduler;

// A power of two, so the clock adds up without rounding. A wait of 0.05 s is not over after 3
// frames (0.046875 s) but is after 4 (0.0625 s).
constexpr double kDelta = 1.0 / 64.0;

struct Frames {
  SequenceScheduler& scheduler;
  SequenceClock clock{};

  // The clock is handed over before the resume, so sequences wake against the new frame's time and
  // not the last one's.
  void Step() {
    ++clock.frame;
    clock.scaledTime += kDelta;
    clock.unscaledTime += kDelta;
    scheduler.SetClock(clock);
    scheduler.ResumeFrame();
  }
};

// A mix of what runs in a match: per-frame movers, timers and watchers.
Sequence Ticker(int kind, const int* counter) {
  // The loop never ends, so the number of running sequences stays the same for the whole
  // measurement.
  for (;;) {
    switch (kind % 3) {
      case 0:
        co_await engine::NextFrame();
        break;
      case 1:
        co_await engine::WaitForSeconds(0.05);
        break;
      default:
        // The counter is 0 throughout, so the condition holds whenever it is tested; the cost
        // measured is that of calling it.
        co_await engine::WaitUntil([counter] { return *counter >= 0; });
        break;
    }
  }
}

// Call this after the timing loop, when the iteration count is final, with a total read just
// before the loop.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  const auto made = static_cast<double>(engine::test::AllocationCounter::Total() - before);
  state.counters["allocs_per_frame"] = benchmark::Counter(made / static_cast<double>(state.iterations()));
}

void BM_ResumeRunningSequences(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  SequenceScheduler scheduler;
  scheduler.Reserve(static_cast<std::size_t>(count));
  Frames frames{scheduler};
  // Ten sequences share an owner, and only the addresses of these ints are used. The extra element
  // covers a count that is not a multiple of ten: 25 sequences use indices 0 to 2.
  std::vector<int> owners(static_cast<std::size_t>(count / 10 + 1));
  const int zero = 0;
  for (int i = 0; i < count; ++i) scheduler.Start(&owners[static_cast<std::size_t>(i / 10)], Ticker(i, &zero));
  // Eight frames are enough for the longest wait, 4 frames, to come round before counting starts.
  for (int i = 0; i < 8; ++i) frames.Step();

  const std::uint64_t before = engine::test::AllocationCounter::Total();
  for (auto _ : state) frames.Step();
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumeRunningSequences)->Arg(10000);

// With 0 frames the body finishes without waiting at all.
Sequence Brief(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
}

// Short sequences started, replaced in their slots and stopped with their
// owners every frame, as effects and delayed actions are.
void BM_StartReplaceStop(benchmark::State& state) {
  const auto perFrame = static_cast<std::size_t>(state.range(0));
  SequenceScheduler scheduler;
  Frames frames{scheduler};
  std::vector<SequenceHandle> slots(perFrame);
  std::vector<int> owners(perFrame);
  auto frame = [&] {
    for (std::size_t i = 0; i < perFrame; ++i) {
      // In the first frame the slots still hold default handles, so Stop is called on those too.
      scheduler.Stop(slots[i]);
      // Lengths run from 0 to 3 awaits, with one Step before the slot is replaced, so a Brief(3)
      // is stopped while it still has awaits left.
      slots[i] = scheduler.Start(&owners[i], Brief(static_cast<int>(i % 4)));
      scheduler.Start(&owners[i], Brief(2));
      // Its handle was not kept, so the second sequence ends by itself or here. With 1000 owners,
      // 200 are stopped this way each frame.
      if (i % 5 == 0) scheduler.StopAll(&owners[i]);
    }
    frames.Step();
  };
  for (int i = 0; i < 8; ++i) frame();

  const std::uint64_t before = engine::test::AllocationCounter::Total();
  for (auto _ : state) frame();
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(perFrame));
}
BENCHMARK(BM_StartReplaceStop)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

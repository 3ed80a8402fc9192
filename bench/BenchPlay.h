#pragma once

// What the benchmarks that play a scene share: a seeded headless start, the
// scene's driver, frames stepped and timed, a match played to its end with
// its steady allocations counted, and the counters they all report.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"

#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

// The value at fraction (0 to 1) of samples sorted from low to high, by the
// nearest rank; 0 when there are none.
inline double Percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

// A clean engine on fresh headless services with the random state seeded;
// the services live as long as what this returns is kept.
[[nodiscard]] inline backend::headless::HeadlessPlatform StartHeadless(std::uint32_t seed) {
  engine::StaticResets::ResetAll();
  auto platform = backend::headless::HeadlessPlatform::Install();
  engine::Random::InitState(seed);
  return platform;
}

// Cleans the engine after a run, outside the timed part.
inline void ResetUntimed(benchmark::State& state) {
  state.PauseTiming();
  engine::StaticResets::ResetAll();
  state.ResumeTiming();
}

// The driver component T on the loaded scene's object of that name, or null.
template <class T>
T* FindDriver(const char* objectName) {
  engine::GameObject* object = engine::GameObject::Find(objectName);
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The wall time of every frame a benchmark stepped and the heap allocations
// of their steady play, reported as the counters the play benchmarks share.
class FrameCosts {
 public:
  explicit FrameCosts(std::size_t reservedFrames) { micros_.reserve(reservedFrames); }

  // Steps one frame and records what it cost.
  void Step() {
    const auto start = std::chrono::steady_clock::now();
    engine::Runtime::Step(kFrame);
    micros_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }

  void AddSteady(std::size_t allocations, std::size_t frames) {
    steadyAllocations_ += allocations;
    steadyFrames_ += frames;
  }

  const std::vector<double>& Micros() const { return micros_; }
  std::size_t Capacity() const { return micros_.capacity(); }

  // Sorts the frames and sets frame_median_us, frame_p99_us and allocs_per_frame.
  void Report(benchmark::State& state) {
    std::sort(micros_.begin(), micros_.end());
    state.counters["frame_median_us"] = Percentile(micros_, 0.5);
    state.counters["frame_p99_us"] = Percentile(micros_, 0.99);
    state.counters["allocs_per_frame"] =
        steadyFrames_ > 0 ? static_cast<double>(steadyAllocations_) / static_cast<double>(steadyFrames_) : 0.0;
  }

 private:
  std::vector<double> micros_;
  std::size_t steadyAllocations_ = 0;
  std::size_t steadyFrames_ = 0;
};

// One match played by PlayMatch: the frames it stepped, and the allocations
// and frames from the end of its warm-up on (none when it never got there).
struct MatchPlay {
  int frames = 0;
  std::size_t steadyAllocations = 0;
  std::size_t steadyFrames = 0;
};

// Calls step once a frame until the driver's match is over or maxFrames
// have passed; allocations count from the first frame that starts with at
// least warmUpSeconds on the match clock, as the start of a match fills
// pools and lists.
template <class Driver, class StepFrame>
MatchPlay PlayMatch(const Driver& driver, int maxFrames, float warmUpSeconds, StepFrame&& step) {
  MatchPlay play;
  std::size_t allocationsAtWarmUp = 0;
  int warmFrame = -1;
  while (!driver.IsOver() && play.frames < maxFrames) {
    if (warmFrame < 0 && driver.Elapsed() >= warmUpSeconds) {
      warmFrame = play.frames;
      allocationsAtWarmUp = Allocations();
    }
    step();
    ++play.frames;
  }
  if (warmFrame >= 0) {
    play.steadyAllocations = Allocations() - allocationsAtWarmUp;
    play.steadyFrames = static_cast<std::size_t>(play.frames - warmFrame);
  }
  return play;
}

}  // namespace bench

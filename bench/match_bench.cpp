// A whole headless stage match through the match scene: seventy actors, the
// local one on automatic input. Reports what one frame costs (fixed steps,
// per-frame calls, sequences and physics together), how fast simulated time
// runs, and the heap allocations of steady play.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"

#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The start of a match fills pools and lists; allocations count only after it.
constexpr float kWarmUpSeconds = 5.0f;
constexpr int kMaxFrames = static_cast<int>((MatchScene::kTimeLimit + 1.0f) / kFrame);

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

void BM_StageMatch(benchmark::State& state) {
  static_assert(World::TotalPlayerNum == 70);
  std::vector<double> frameMicros;
  frameMicros.reserve(static_cast<std::size_t>(kMaxFrames) * 4);
  double simSeconds = 0.0;
  double wallSeconds = 0.0;
  std::size_t steadyAllocations = 0;
  std::size_t steadyFrames = 0;
  double matchSeconds = 0.0;
  std::uint32_t seed = 1;

  for (auto _ : state) {
    state.PauseTiming();
    engine::StaticResets::ResetAll();
    const auto platform = backend::headless::HeadlessPlatform::Install();
    engine::Random::InitState(seed++);
    MatchScene::Register();
    MatchScene::Configure(1, false);
    engine::SceneManager::LoadScene(MatchScene::kName);
    // Builds the scene and sets the match up; not a frame of play.
    engine::Runtime::Step(kFrame);
    engine::GameObject* driverObject = engine::GameObject::Find("Match");
    const MatchScene* driver = driverObject != nullptr ? driverObject->GetComponent<MatchScene>() : nullptr;
    if (driver == nullptr) {
      state.SkipWithError("the match scene has no driver");
      break;
    }
    state.ResumeTiming();

    std::size_t allocationsAtWarmUp = 0;
    int warmFrame = -1;
    int frame = 0;
    const auto matchStart = Clock::now();
    while (!driver->IsOver() && frame < kMaxFrames) {
      if (warmFrame < 0 && driver->Elapsed() >= kWarmUpSeconds) {
        warmFrame = frame;
        allocationsAtWarmUp = bench::Allocations();
      }
      const auto start = Clock::now();
      engine::Runtime::Step(kFrame);
      frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      ++frame;
    }
    const auto matchEnd = Clock::now();
    if (warmFrame >= 0) {
      steadyAllocations += bench::Allocations() - allocationsAtWarmUp;
      steadyFrames += static_cast<std::size_t>(frame - warmFrame);
    }
    simSeconds += static_cast<double>(frame) * kFrame;
    wallSeconds += std::chrono::duration<double>(matchEnd - matchStart).count();
    matchSeconds += driver->Elapsed();

    state.PauseTiming();
    engine::StaticResets::ResetAll();
    state.ResumeTiming();
  }

  std::sort(frameMicros.begin(), frameMicros.end());
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["frame_median_us"] = Percentile(frameMicros, 0.5);
  state.counters["frame_p99_us"] = Percentile(frameMicros, 0.99);
  state.counters["sim_s_per_wall_s"] = wallSeconds > 0.0 ? simSeconds / wallSeconds : 0.0;
  state.counters["allocs_per_frame"] =
      steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["match_s"] = iterations > 0.0 ? matchSeconds / iterations : 0.0;
}
BENCHMARK(BM_StageMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

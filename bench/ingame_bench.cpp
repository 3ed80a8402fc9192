// The shoals' share of the in-game scene: the same seeded match with and
// without the shoals the driver brings in every ten seconds (two of 200 fish
// by the time measuring starts, most of them asleep out of view). Reports
// each one's median and p99 frame cost and its heap allocations per frame
// once both shoals are in.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"

#include "app/scenes/IngameSceneBuilder.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/IngameScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The second shoal comes at 20 s; its fish are placed and fall asleep then.
constexpr float kWarmUpSeconds = 21.0f;
constexpr float kPlaySeconds = 20.0f;
constexpr int kWarmUpFrames = static_cast<int>(kWarmUpSeconds / kFrame);
constexpr int kFrames = static_cast<int>(kPlaySeconds / kFrame);

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

void BM_IngameShoals(benchmark::State& state) {
  const bool withShoals = state.range(0) != 0;
  std::vector<double> frameMicros;
  frameMicros.reserve(static_cast<std::size_t>(kFrames) * 4);
  std::size_t steadyAllocations = 0;
  std::size_t steadyFrames = 0;
  std::uint32_t seed = 1;
  engine::Log::SetQuiet(true);

  for (auto _ : state) {
    state.PauseTiming();
    engine::StaticResets::ResetAll();
    const auto platform = backend::headless::HeadlessPlatform::Install();
    engine::Random::InitState(seed++);
    IngameSceneBuilder::Register();
    IngameSceneBuilder::Configure(1);
    engine::SceneManager::LoadScene(IngameSceneBuilder::kName);
    engine::GameObject* driverObject = engine::GameObject::Find("IngameScene");
    IngameScene* driver = driverObject != nullptr ? driverObject->GetComponent<IngameScene>() : nullptr;
    if (driver == nullptr) {
      state.SkipWithError("the in-game scene has no driver");
      break;
    }
    if (!withShoals) driver->shoalTestPrefab = nullptr;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) engine::Runtime::Step(kFrame);
    state.ResumeTiming();

    const std::size_t allocationsAtWarmUp = bench::Allocations();
    for (int frame = 0; frame < kFrames; ++frame) {
      const auto start = Clock::now();
      engine::Runtime::Step(kFrame);
      frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    steadyAllocations += bench::Allocations() - allocationsAtWarmUp;
    steadyFrames += static_cast<std::size_t>(kFrames);

    state.PauseTiming();
    engine::StaticResets::ResetAll();
    state.ResumeTiming();
  }

  std::sort(frameMicros.begin(), frameMicros.end());
  state.counters["frame_median_us"] = Percentile(frameMicros, 0.5);
  state.counters["frame_p99_us"] = Percentile(frameMicros, 0.99);
  state.counters["allocs_per_frame"] =
      steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
  state.SetLabel(withShoals ? "with shoals" : "without shoals");
}
BENCHMARK(BM_IngameShoals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();

// The shoals' share of the in-game scene: the same seeded match with and
// without the shoals the driver brings in every ten seconds (two of 200 fish
// by the time measuring starts, most of them asleep out of view). Reports
// each one's median and p99 frame cost and its heap allocations per frame
// once both shoals are in.

#include <cstddef>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "BenchPlay.h"

#include "app/scenes/IngameSceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/IngameScene.h"

namespace {

using bench::kFrame;
// The second shoal comes at 20 s; its fish are placed and fall asleep then.
constexpr float kWarmUpSeconds = 21.0f;
constexpr float kPlaySeconds = 20.0f;
constexpr int kWarmUpFrames = static_cast<int>(kWarmUpSeconds / kFrame);
constexpr int kFrames = static_cast<int>(kPlaySeconds / kFrame);

void BM_IngameShoals(benchmark::State& state) {
  const bool withShoals = state.range(0) != 0;
  bench::FrameCosts costs(static_cast<std::size_t>(kFrames) * 4);
  std::uint32_t seed = 1;
  engine::Log::SetQuiet(true);

  for (auto _ : state) {
    state.PauseTiming();
    const auto platform = bench::StartHeadless(seed++);
    IngameSceneBuilder::Register();
    IngameSceneBuilder::Configure(1);
    engine::SceneManager::LoadScene(IngameSceneBuilder::kName);
    IngameScene* driver = bench::FindDriver<IngameScene>("IngameScene");
    if (driver == nullptr) {
      state.SkipWithError("the in-game scene has no driver");
      break;
    }
    if (!withShoals) driver->shoalTestPrefab = nullptr;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) engine::Runtime::Step(kFrame);
    state.ResumeTiming();

    const std::size_t allocationsAtWarmUp = bench::Allocations();
    for (int frame = 0; frame < kFrames; ++frame) costs.Step();
    costs.AddSteady(bench::Allocations() - allocationsAtWarmUp, static_cast<std::size_t>(kFrames));

    bench::ResetUntimed(state);
  }

  costs.Report(state);
  state.SetLabel(withShoals ? "with shoals" : "without shoals");
}
BENCHMARK(BM_IngameShoals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();

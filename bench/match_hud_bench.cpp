// The HUD's share of a stage match: the same seeded match through the match
// scene with and without the play overlay and the world HUD (seventy tags,
// their indicators, the texts). Reports each one's median and p99 frame cost
// and its heap allocations per frame after the first seconds of play.

#include <cstddef>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "BenchPlay.h"

#include "app/scenes/MatchScene.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

using bench::kFrame;
// The start of a match fills pools and lists; allocations count only after it.
constexpr float kWarmUpSeconds = 5.0f;
// The HUD's clock ends a match sooner than the driver's limit; both runs
// measure the same stretch of play.
constexpr float kPlaySeconds = 45.0f;
constexpr int kFrames = static_cast<int>(kPlaySeconds / kFrame);

void BM_MatchHud(benchmark::State& state) {
  const bool withHud = state.range(0) != 0;
  bench::FrameCosts costs(static_cast<std::size_t>(kFrames) * 4);
  std::uint32_t seed = 1;
  engine::Log::SetQuiet(true);

  for (auto _ : state) {
    state.PauseTiming();
    const auto platform = bench::StartHeadless(seed++);
    MatchScene::Register();
    MatchScene::Configure(1, false);
    MatchScene::ConfigureHud(withHud, false);
    engine::SceneManager::LoadScene(MatchScene::kName);
    engine::Runtime::Step(kFrame);
    const MatchScene* driver = bench::FindDriver<MatchScene>("Match");
    if (driver == nullptr) {
      state.SkipWithError("the match scene has no driver");
      break;
    }
    state.ResumeTiming();

    const bench::MatchPlay play = bench::PlayMatch(*driver, kFrames, kWarmUpSeconds, [&costs] { costs.Step(); });
    costs.AddSteady(play.steadyAllocations, play.steadyFrames);

    bench::ResetUntimed(state);
  }

  costs.Report(state);
  state.SetLabel(withHud ? "with HUD" : "without HUD");
}
BENCHMARK(BM_MatchHud)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

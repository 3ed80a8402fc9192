// The HUD's share of a stage match: the same seeded match through the match
// scene with and without the play overlay and the world HUD (seventy tags,
// their indicators, the texts). Reports each one's median and p99 frame cost
// and its heap allocations per frame after the first seconds of play.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"

#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The start of a match fills pools and lists; allocations count only after it.
constexpr float kWarmUpSeconds = 5.0f;
// The HUD's clock ends a match sooner than the driver's limit; both runs
// measure the same stretch of play.
constexpr float kPlaySeconds = 45.0f;
constexpr int kFrames = static_cast<int>(kPlaySeconds / kFrame);

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

void BM_MatchHud(benchmark::State& state) {
  const bool withHud = state.range(0) != 0;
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
    MatchScene::Register();
    MatchScene::Configure(1, false);
    MatchScene::ConfigureHud(withHud, false);
    engine::SceneManager::LoadScene(MatchScene::kName);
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
    while (!driver->IsOver() && frame < kFrames) {
      if (warmFrame < 0 && driver->Elapsed() >= kWarmUpSeconds) {
        warmFrame = frame;
        allocationsAtWarmUp = bench::Allocations();
      }
      const auto start = Clock::now();
      engine::Runtime::Step(kFrame);
      frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      ++frame;
    }
    if (warmFrame >= 0) {
      steadyAllocations += bench::Allocations() - allocationsAtWarmUp;
      steadyFrames += static_cast<std::size_t>(frame - warmFrame);
    }

    state.PauseTiming();
    engine::StaticResets::ResetAll();
    state.ResumeTiming();
  }

  std::sort(frameMicros.begin(), frameMicros.end());
  state.counters["frame_median_us"] = Percentile(frameMicros, 0.5);
  state.counters["frame_p99_us"] = Percentile(frameMicros, 0.99);
  state.counters["allocs_per_frame"] =
      steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
  state.SetLabel(withHud ? "with HUD" : "without HUD");
}
BENCHMARK(BM_MatchHud)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// Whole headless stage matches through the match scene: seventy actors, the
// local one on automatic input, on stage 1 as it ships and on a copy of it
// with ten times the fish. Reports what one frame costs (fixed steps,
// per-frame calls, sequences and physics together: median, p99, mean), how
// fast simulated time runs, and the heap allocations of steady play (Bullet's
// blocks and operator new) counted after warm-up, for the first match the
// benchmark runs and for all of them. The first benchmark's first match is
// the first match of the process; run one benchmark alone
// (--benchmark_filter) to see its own first match in a fresh process.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPlay.h"
#include "fresh_process/CrowdedMatch.h"

#include "app/scenes/MatchScene.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/World.h"

namespace {

using bench::kFrame;
using bench::Percentile;
// The start of a match fills pools and lists; allocations count only after it.
constexpr float kWarmUpSeconds = 5.0f;
constexpr int kMaxFrames = static_cast<int>((MatchScene::kTimeLimit + 1.0f) / kFrame);

using Clock = std::chrono::steady_clock;

// Set when a benchmark could not run, so the program fails, not just the line.
bool gFailed = false;

// The time this thread ran: on a shared machine it leaves out the waits for
// a core that wall time counts.
double ThreadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void RunMatches(benchmark::State& state, int fishFactor) {
  static_assert(World::TotalPlayerNum == 70);
  bench::FrameCosts costs(static_cast<std::size_t>(kMaxFrames) * 4);
  std::vector<double> frameCpuMicros;
  frameCpuMicros.reserve(costs.Capacity());
  double simSeconds = 0.0;
  double wallSeconds = 0.0;
  std::size_t firstAllocations = 0;
  std::size_t firstFrames = 0;
  bool first = true;
  double matchSeconds = 0.0;
  std::uint32_t seed = 1;

  for (auto _ : state) {
    state.PauseTiming();
    const auto platform = bench::StartHeadless(seed++);
    if (fishFactor == 1) {
      MatchScene::Register();
      MatchScene::Configure(1, false);
      engine::SceneManager::LoadScene(MatchScene::kName);
    } else {
      support::CrowdedMatch::Register(fishFactor);
      engine::SceneManager::LoadScene(support::CrowdedMatch::kSceneName);
    }
    // Builds the scene and sets the match up; not a frame of play.
    engine::Runtime::Step(kFrame);
    const MatchScene* driver = bench::FindDriver<MatchScene>("Match");
    if (driver == nullptr) {
      const std::string& error = support::CrowdedMatch::Error();
      const std::string why =
          error.empty() ? "the match scene has no driver" : "the crowded stage cannot be built: " + error;
      std::fprintf(stderr, "match_bench: %s\n", why.c_str());
      gFailed = true;
      state.SkipWithError(why.c_str());
      break;
    }
    state.ResumeTiming();

    const auto matchStart = Clock::now();
    const bench::MatchPlay play = bench::PlayMatch(*driver, kMaxFrames, kWarmUpSeconds, [&] {
      const double cpuStart = ThreadCpuMicros();
      costs.Step();
      frameCpuMicros.push_back(ThreadCpuMicros() - cpuStart);
    });
    const auto matchEnd = Clock::now();
    costs.AddSteady(play.steadyAllocations, play.steadyFrames);
    if (first) {
      firstAllocations = play.steadyAllocations;
      firstFrames = play.steadyFrames;
    }
    first = false;
    simSeconds += static_cast<double>(play.frames) * kFrame;
    wallSeconds += std::chrono::duration<double>(matchEnd - matchStart).count();
    matchSeconds += driver->Elapsed();

    bench::ResetUntimed(state);
  }

  const std::vector<double>& frameMicros = costs.Micros();
  const double mean = frameMicros.empty() ? 0.0
                                          : std::accumulate(frameMicros.begin(), frameMicros.end(), 0.0) /
                                                static_cast<double>(frameMicros.size());
  costs.Report(state);
  std::sort(frameCpuMicros.begin(), frameCpuMicros.end());
  const auto iterations = static_cast<double>(state.iterations());
  const auto perFrame = [](std::size_t allocations, std::size_t frames) {
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  };
  state.counters["frame_cpu_median_us"] = Percentile(frameCpuMicros, 0.5);
  state.counters["frame_cpu_p99_us"] = Percentile(frameCpuMicros, 0.99);
  state.counters["frame_mean_us"] = mean;
  state.counters["sim_s_per_wall_s"] = wallSeconds > 0.0 ? simSeconds / wallSeconds : 0.0;
  state.counters["first_match_allocs"] = static_cast<double>(firstAllocations);
  state.counters["first_match_allocs_per_frame"] = perFrame(firstAllocations, firstFrames);
  state.counters["match_s"] = iterations > 0.0 ? matchSeconds / iterations : 0.0;
}

void BM_StageMatch(benchmark::State& state) { RunMatches(state, 1); }
BENCHMARK(BM_StageMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StageMatchTenTimesFish(benchmark::State& state) { RunMatches(state, 10); }
BENCHMARK(BM_StageMatchTenTimesFish)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return gFailed ? 1 : 0;
}

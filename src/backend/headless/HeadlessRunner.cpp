/*
 * Steps the engine frame by frame at one fixed delta and measures the work. Run turns seconds into
 * a frame count and leaves the loop to StepFrames, which fills a Result for the batch and then
 * adds it to the running total.
 */
#include "backend/headless/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"

namespace backend::headless {

HeadlessRunner::HeadlessRunner(float frameDelta) : frameDelta_(frameDelta) {
  if (!std::isfinite(frameDelta_) || frameDelta_ <= 0.0f) {
    engine::Log::Error("HeadlessRunner: bad frame delta " + std::to_string(frameDelta) + ", using 1/60 s");
    frameDelta_ = 1.0f / 60.0f;
  }
}

HeadlessRunner::Result HeadlessRunner::Run(double seconds) {
  // Zero frames still gives a Result with the current quit flag.
  if (!std::isfinite(seconds) || seconds <= 0.0) return StepFrames(0);
  // A hair below the exact ratio so that rounding in it cannot add a frame.
  const double frames = std::ceil(seconds / static_cast<double>(frameDelta_) - 1e-6);
  return StepFrames(static_cast<std::uint64_t>(std::max(frames, 0.0)));
}

HeadlessRunner::Result HeadlessRunner::StepFrames(std::uint64_t frames) {
  Result result;
  // The engine's counter runs on across batches, so the batch's share is the difference between
  // two readings.
  const std::uint64_t fixedBefore = engine::Runtime::FixedStepCount();
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t i = 0; i < frames; ++i) {
    // Checked before each frame, so a quit requested during a frame lets that frame finish and
    // count.
    if (engine::Application::IsQuitRequested()) break;
    // total_ is updated only after the loop, so the sum is the frames finished so far: after a
    // batch of 10, the next one starts at 10.
    if (beforeFrame_) beforeFrame_(total_.frames + result.frames);
    engine::Runtime::Step(frameDelta_);
    ++result.frames;
  }
  const auto end = std::chrono::steady_clock::now();
  result.fixedSteps = engine::Runtime::FixedStepCount() - fixedBefore;
  result.simSeconds = static_cast<double>(result.frames) * static_cast<double>(frameDelta_);
  result.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
  result.quitRequested = engine::Application::IsQuitRequested();

  total_.frames += result.frames;
  total_.fixedSteps += result.fixedSteps;
  total_.simSeconds += result.simSeconds;
  total_.wallMs += result.wallMs;
  total_.quitRequested = result.quitRequested;
  return result;
}

std::string HeadlessRunner::FormatSummary(const Result& result) {
  char head[160];
  std::snprintf(head, sizeof head, "summary frames=%llu fixed_steps=%llu sim_seconds=%.3f wall_ms=%.1f",
                static_cast<unsigned long long>(result.frames), static_cast<unsigned long long>(result.fixedSteps),
                result.simSeconds, result.wallMs);
  return head + engine::Summary::Format();
}

}  // namespace backend::headless

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace backend::headless {

// Drives the engine without a window or a clock: every frame is given the
// same real delta, and frames run back to back as fast as the machine allows.
class HeadlessRunner {
 public:
  struct Result {
    std::uint64_t frames = 0;
    std::uint64_t fixedSteps = 0;
    // Simulated real time: frames times the frame delta.
    double simSeconds = 0.0;
    // Wall-clock time the frames took.
    double wallMs = 0.0;
    bool quitRequested = false;
  };

  // A delta that is not above 0 (or not finite) is logged and replaced by 1/60 s.
  explicit HeadlessRunner(float frameDelta = 1.0f / 60.0f);

  float FrameDelta() const { return frameDelta_; }
  // Called before every frame with the number of frames this runner has run.
  void SetBeforeFrame(std::function<void(std::uint64_t frame)> beforeFrame) {
    beforeFrame_ = std::move(beforeFrame);
  }

  // Runs frames until they cover `seconds` of simulated time (the last frame
  // may end past it) or the application has been asked to quit.
  Result Run(double seconds);
  // Runs up to `frames` frames, stopping early when the application quits.
  Result StepFrames(std::uint64_t frames);
  // Everything run by this runner so far.
  const Result& Total() const { return total_; }

  // "summary frames=… fixed_steps=… sim_seconds=… wall_ms=…" followed by the
  // scene's own Summary pairs.
  static std::string FormatSummary(const Result& result);

 private:
  float frameDelta_;
  Result total_;
  std::function<void(std::uint64_t)> beforeFrame_;
};

}  // namespace backend::headless

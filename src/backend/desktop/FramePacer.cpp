/*
 * Measures the time between frame starts and plans the wait after each frame from a running
 * schedule, so small oversleeps do not add up.
 */
#include "backend/desktop/FramePacer.h"

#include <algorithm>

namespace backend::desktop {

double FramePacer::FrameInterval(int targetFrameRate, bool vsync, int refreshRate) {
  if (targetFrameRate <= 0) return 0.0;
  // With vsync at 60 Hz and a target of 60 the swap does the waiting; a target of 30 needs 1/30
  // second.
  if (vsync && refreshRate > 0 && refreshRate <= targetFrameRate) return 0.0;
  return 1.0 / static_cast<double>(targetFrameRate);
}

double FramePacer::BeginFrame(double now) {
  const double delta = started_ ? std::max(now - lastStart_, 0.0) : 0.0;
  if (!started_) nextStart_ = now;
  started_ = true;
  lastStart_ = now;
  return delta;
}

double FramePacer::WaitAfterFrame(double now, double interval) {
  if (interval <= 0.0) {
    nextStart_ = now;
    return 0.0;
  }
  // From a start of 10.0 with interval 0.02, a frame done at 10.015 waits 0.005.
  nextStart_ += interval;
  if (nextStart_ < now) {
    // Late: start the next frame now and count from there.
    nextStart_ = now;
    return 0.0;
  }
  return nextStart_ - now;
}

void FramePacer::Reset() { started_ = false; }

}  // namespace backend::desktop

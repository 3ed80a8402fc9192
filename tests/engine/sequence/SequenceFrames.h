#pragma once

#include <cstdint>

#include "engine/sequence/SequenceClock.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine::test {

// Drives a scheduler the way the frame loop does, with fixed deltas: the
// clock is set at the start of each frame, before any code of that frame runs,
// and the resumption phase comes after. Frame 0 is begun on construction.
class SequenceFrames {
 public:
  explicit SequenceFrames(SequenceScheduler& scheduler, double scaledDelta = 0.25, double unscaledDelta = 0.25)
      : scheduler_(scheduler), scaledDelta_(scaledDelta), unscaledDelta_(unscaledDelta) {
    scheduler_.SetClock(clock_);
  }

  // Starts the next frame: its clock, as its update-time code sees it.
  void Begin() {
    ++clock_.frame;
    clock_.scaledTime += scaledDelta_;
    clock_.unscaledTime += unscaledDelta_;
    scheduler_.SetClock(clock_);
  }

  // The current frame's resumption phase.
  void Resume() { scheduler_.ResumeFrame(); }

  // A whole frame after the current one: begin, then resume.
  void Step() {
    Begin();
    Resume();
  }

  void SetDeltas(double scaledDelta, double unscaledDelta) {
    scaledDelta_ = scaledDelta;
    unscaledDelta_ = unscaledDelta;
  }

  std::uint64_t Frame() const { return clock_.frame; }

 private:
  SequenceScheduler& scheduler_;
  double scaledDelta_;
  double unscaledDelta_;
  SequenceClock clock_;
};

}  // namespace engine::test

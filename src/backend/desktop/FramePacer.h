#pragma once

namespace backend::desktop {

// The window loop's clock: the real time each frame gets, and how long to
// wait after a frame so frames come at the engine's target rate. With vsync
// at a display rate no higher than the target, the swap already waits and
// the pacer adds nothing. Times are seconds on a steady clock.
class FramePacer {
 public:
  // Seconds one frame should last, 0 when the loop need not wait: no target
  // (-1 or 0) or vsync holding it to refreshRate ≤ target.
  static double FrameInterval(int targetFrameRate, bool vsync, int refreshRate);

  // At the start of a frame: the seconds since the previous frame began (0
  // for the first one and the first after Reset).
  double BeginFrame(double now);
  // At the end of a frame: the seconds to sleep before the next. A frame
  // that ran late moves the schedule rather than rushing the ones after it.
  double WaitAfterFrame(double now, double interval);
  // Forget the last frame (after a pause, whose length is no frame time).
  void Reset();

 private:
  bool started_ = false;
  double lastStart_ = 0.0;
  double nextStart_ = 0.0;
};

}  // namespace backend::desktop

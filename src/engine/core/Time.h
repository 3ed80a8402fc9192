#pragma once

#include <cstdint>

namespace engine {

class Runtime;
class SceneManager;
class TimeScaleRequest;

// The engine's clocks as game code reads them: the frame's scaled and real
// deltas, the game clock that stops at time scale 0, and the fixed step.
// Inside a fixed step DeltaTime() and GameTime() report the fixed step's
// values. Only the runtime's frame loop advances them.
class Time {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
  static constexpr float kMaximumTimeScale = 100.0f;

  // Scaled seconds of this frame (capped by MaximumDeltaTime before scaling);
  // the fixed step length inside a fixed step.
  static float DeltaTime();
  // Real seconds of this frame, neither capped nor scaled.
  static float UnscaledDeltaTime();
  // Scaled seconds since start-up: stands still at time scale 0. Inside a fixed
  // step, the time of that step.
  static float GameTime();
  static double GameTimeAsDouble();
  // Real seconds since start-up as summed from the frames' real deltas.
  static float UnscaledTime();
  static double UnscaledTimeAsDouble();
  // Real seconds since start-up; the headless back end steps simulated real
  // time, so this equals UnscaledTime() there.
  static float RealtimeSinceStartup();
  // Scaled seconds since the current scene was loaded.
  static float TimeSinceLevelLoad();
  // Scaled time of the last fixed step that ran.
  static float FixedTime();
  // Frames begun since start-up: 1 during the first frame.
  static std::uint64_t FrameCount();

  // The physics step length: the set length times the factors of the active
  // time-scale requests that carry the fixed step.
  static float FixedDeltaTime();
  // Bad values (not above 0, not finite) are logged and ignored.
  static void SetFixedDeltaTime(float seconds);
  // The product of the active time-scale requests, at most kMaximumTimeScale;
  // 1 when there are none. Only TimeScaleRequest changes it.
  static float TimeScale();
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static bool InFixedStep();

  static void ResetForTests();

 private:
  friend class Runtime;
  friend class SceneManager;
  friend class TimeScaleRequest;
class SceneManager;

  // Starts a frame of the given real length.
  static void BeginFrame(float realDelta);
  // Enters the next fixed step if the game clock has room for one.
  static bool BeginFixedStep();
  static void EndFixedStep();
  static void MarkLevelLoaded();
  static void Link(TimeScaleRequest& request);
  static void Unlink(TimeScaleRequest& request);
  static void RecomputeScale();
};

}  // namespace engine

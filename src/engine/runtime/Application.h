#pragma once

#include <functional>

namespace engine {

// Program-wide settings and requests: start-up hooks, the quit request with
// a handler that may refuse it, and the frame-rate and background settings
// that the platform back end reads.
class Application {
 public:
  // A hook runs once, when RunStartupHooks is first called after it was added:
  // the program calls it when it starts, before the first scene loads.
  static void AddStartupHook(std::function<void()> hook);
  // Runs every hook that has not run yet, in the order they were added.
  static void RunStartupHooks();

  // Asks to quit after the current frame. The wants-to-quit handler, if any,
  // may refuse (returns false); the answer is returned.
  static bool Quit();
  static void SetWantsToQuit(std::function<bool()> handler);
  static bool IsQuitRequested();

  // Frames per second the platform aims for; -1 is the platform's default.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static bool RunInBackground();
  static void SetRunInBackground(bool run);

  // Clears the quit request and handler, the settings and every start-up hook.
  static void ResetForTests();
};

}  // namespace engine

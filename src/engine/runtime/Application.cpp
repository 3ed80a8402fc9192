/*
 * Keeps the start-up hooks, the quit request and its handler, and the run settings in one static
 * state. Hooks are queued by AddStartupHook and run by RunStartupHooks; Quit asks the handler
 * first and passes an accepted request on to the platform's service.
 */
#include "engine/runtime/Application.h"

#include "engine/platform/ApplicationService.h"
#include "engine/platform/Platform.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {
namespace {

struct Hook {
  std::function<void()> run;
  bool ran = false;
};

struct ApplicationState {
  std::vector<Hook> hooks;
  std::function<bool()> wantsToQuit;
  bool quitRequested = false;
  int targetFrameRate = -1;
  bool runInBackground = false;
};

// The reset is registered once, when the state is first used.
ApplicationState& State() {
  static ApplicationState state = [] {
    StaticResets::Register([] { Application::ResetForTests(); });
    return ApplicationState{};
  }();
  return state;
}

}  // namespace

void Application::AddStartupHook(std::function<void()> hook) {
  // An empty function is dropped here, as calling one would throw.
  if (!hook) return;
  State().hooks.push_back(Hook{std::move(hook), false});
}

void Application::RunStartupHooks() {
  auto& hooks = State().hooks;
  // By index: a hook may add another, which then runs in this call too.
  for (std::size_t i = 0; i < hooks.size(); ++i) {
    if (hooks[i].ran) continue;
    // Marked before the call, so a hook that throws is not tried again, and one that calls
    // RunStartupHooks itself does not run twice.
    hooks[i].ran = true;
    // Run from a copy: a hook that adds another can make the vector reallocate and move the stored
    // function while it is executing.
    const std::function<void()> run = hooks[i].run;
    try {
      run();
    } catch (const std::exception& error) {
      Log::Error(std::string("Exception in a start-up hook: ") + error.what());
    }
  }
}

bool Application::Quit() {
  auto& s = State();
  if (s.wantsToQuit) {
    // Stays true when the handler throws a std::exception, so a failing handler does not block
    // quitting.
    bool accepted = true;
    try {
      accepted = s.wantsToQuit();
    } catch (const std::exception& error) {
      Log::Error(std::string("Exception in the wants-to-quit handler: ") + error.what());
    }
    // A refusal leaves the quit flag as it was and does not reach the platform.
    if (!accepted) return false;
  }
  s.quitRequested = true;
  // The back end ends its loop (or the activity) through its own service.
  Platform::Application().Quit();
  return true;
}

void Application::SetWantsToQuit(std::function<bool()> handler) { State().wantsToQuit = std::move(handler); }

bool Application::IsQuitRequested() { return State().quitRequested; }

int Application::TargetFrameRate() { return State().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  // Zero and negative rates are all stored as -1, so readers have one value to test for the
  // default.
  State().targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}

bool Application::RunInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }

void Application::ResetForTests() {
  auto& s = State();
  s.hooks.clear();
  s.wantsToQuit = nullptr;
  s.quitRequested = false;
  s.targetFrameRate = -1;
  s.runInBackground = false;
}

}  // namespace engine

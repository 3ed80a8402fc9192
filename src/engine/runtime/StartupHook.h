#pragma once

#include <functional>
#include <utility>

#include "engine/runtime/Application.h"

namespace engine {

// Registers a start-up hook from a static object, like an attribute that runs
// a function when the program loads:
//   static const engine::StartupHook registerAnalytics{[] { ... }};
// The object's file must be linked into the program (reference something in it).
class StartupHook {
 public:
  explicit StartupHook(std::function<void()> hook) { Application::AddStartupHook(std::move(hook)); }
};

}  // namespace engine

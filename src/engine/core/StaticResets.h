#pragma once

#include <functional>

namespace engine {

// Every static table and singleton registers how to return to its start state,
// so a test can begin from a clean engine with one call.
class StaticResets {
 public:
  // Lower priorities run first; equal priorities run in registration order. The
  // object world resets first (its destroy steps may still read singletons).
  static constexpr int kObjectsPriority = -100;
  // The engine's stores and services (prefs, resources, platform, input,
  // physics) come next, so the game's caches built on them reset after them.
  static constexpr int kServicesPriority = -50;
  static constexpr int kDefaultPriority = 0;

  static void Register(std::function<void()> reset, int priority = kDefaultPriority);
  static void ResetAll();
};

}  // namespace engine

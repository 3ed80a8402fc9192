#pragma once

#include <cstdint>

namespace engine {

class Component;
class ComponentList;
class EngineModule;

// The frame loop: the back end calls Step once per frame with the real time
// that passed, and the runtime calls the components and the engine modules in
// a fixed order.
//
// Lifecycle and frame rules:
//  1. Creation step (Awake): once per component, when its object is first
//     active in the hierarchy; it runs inside the Instantiate, SetActive(true),
//     SetParent or AddComponent call that makes the object active. A component
//     on an inactive object waits for its object's first activation; a
//     component of a template never runs.
//  2. Enable step (OnEnable): each time the component becomes enabled while its
//     object is active in the hierarchy, right after Awake the first time. A
//     child activated under an inactive parent gets it only when the parent
//     becomes active. Disable step (OnDisable) on the way back. Per object the
//     components go in order, Awake then OnEnable for each; objects go in
//     hierarchy order, parents first. Deactivating and reactivating within one
//     call runs OnDisable then OnEnable there and then.
//  3. Start: once, before the component's first Update, FixedUpdate or
//     LateUpdate, only while enabled and active; pending starts run before each
//     phase below (in the order the components were enabled), including starts
//     of components enabled by another Start.
//  4. Frame order: modules' OnInput -> pending starts -> zero or more fixed
//     steps (each: pending starts, modules' OnBeforeFixedStep, FixedUpdate
//     calls, modules' OnPhysicsStep with contact calls, fixed-step sequence
//     resumption) -> Update calls -> frame sequence resumption -> modules'
//     OnAfterUpdate -> pending starts -> LateUpdate calls -> modules' OnLayout
//     -> OnRender -> OnEndFrame -> end of frame: a requested scene load, then
//     destroyed objects are freed.
//  5. Fixed steps: scaled time (the frame's real delta capped at
//     Time::MaximumDeltaTime, times the time scale) accumulates; one step runs
//     per whole Time::FixedDeltaTime, read anew before each step. The cap
//     bounds the steps per frame; none run at time scale 0.
//  6. A disabled component gets no Update, FixedUpdate, LateUpdate or contact
//     calls (nor UI pointer events); its running sequences go on.
//  7. Deactivating an object stops every sequence of every component on it and
//     below it, where they stand, before the disable steps run; reactivation
//     does not resume them. Objects that are not active in the hierarchy get
//     no calls, and starting a sequence on one runs nothing (a finished handle).
//  8. A component enabled during a phase is not called in that phase; its
//     calls begin with the next phase that comes (Start first). A component
//     disabled or destroyed during a phase is not called again from then on.
//  9. Destroy detaches the object at once, marks it and its subtree destroyed,
//     stops their sequences, runs OnDisable (where enabled and active) for all
//     of them, then OnDestroy (where awake); the memory is freed at the end of
//     the frame.
// 10. A scene loads at the end of the frame that asked for it (at once outside
//     a frame): the old scene is destroyed, then the builder runs inside a
//     CreationBatch, so its objects wake in creation order after it returns.
// 11. An exception thrown by a hook is logged with the hook's name and the
//     object's name; the frame goes on.
class Runtime {
 public:
  // One frame of realDelta seconds of real time (negative or not finite: 0).
  // Calling it from inside a frame is logged and ignored.
  static void Step(float realDelta);
  static bool InFrame();
  // Fixed steps run since start-up.
  static std::uint64_t FixedStepCount();

  // Adding a module twice keeps one entry.
  static void AddModule(EngineModule& module);
  static void RemoveModule(EngineModule& module);

  // The platform's pause and focus changes, sent to every awake component on
  // an object active in the hierarchy.
  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  // OnApplicationQuit to every awake component on an active object, then every
  // scene is unloaded (destroy steps run) and freed.
  static void Shutdown();

  // Destroys and frees every object, stops every sequence, clears the
  // component lists, the modules and the registered scenes.
  static void ResetForTests();

 private:
  static void FlushStarts();
  // Calls hook on the list's members that have had their Start.
  static void Dispatch(ComponentList& list, void (Component::*hook)(), const char* name);
};

}  // namespace engine

/*
 * Drives one frame at a time: input, pending starts, fixed steps, updates, late updates, layout
 * and drawing, then scene loading and the freeing of objects. Component calls go through the lists
 * in DispatchLists and module calls through ForEachModule; both catch exceptions, so one failing
 * callee does not stop the rest. The modules and the frame flag live in one static state, and
 * modules may be added or removed while they are being called.
 */
#include "engine/runtime/Runtime.h"

#include "engine/input/Input.h"
#include "engine/net/HttpService.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/runtime/DispatchLists.h"
#include "engine/runtime/EngineModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {
namespace {

struct RuntimeState {
  bool inFrame = false;
  std::uint64_t fixedSteps = 0;
  std::vector<EngineModule*> modules;
  // Set when a removal during iteration left a null entry that still has to be erased.
  bool modulesHaveHoles = false;
  // Depth of nested ForEachModule calls; entries may be erased only at 0.
  int moduleIterations = 0;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// The object world resets before every other static table.
const bool kResetRegistered =
    (StaticResets::Register([] { Runtime::ResetForTests(); }, StaticResets::kObjectsPriority), true);

template <class F>
void ForEachModule(F&& call) {
  auto& s = State();
  ++s.moduleIterations;
  // By index: a module may add another during its call.
  for (std::size_t i = 0; i < s.modules.size(); ++i) {
    EngineModule* module = s.modules[i];
    if (module == nullptr) continue;
    try {
      call(*module);
    } catch (const std::exception& error) {
      Log::Error(std::string("Exception in an engine module: ") + error.what());
    } catch (...) {
      Log::Error("Exception in an engine module: unknown exception");
    }
  }
  // Holes are closed by the outermost pass alone, since an inner one would shift the entries under
  // the index of the pass around it.
  if (--s.moduleIterations == 0 && s.modulesHaveHoles) {
    s.modules.erase(std::remove(s.modules.begin(), s.modules.end(), nullptr), s.modules.end());
    s.modulesHaveHoles = false;
  }
}

void ReportHookException(Component& component, const char* hook, const char* what) {
  GameObject* object = component.GetGameObject();
  Log::Error(std::string("Exception in ") + hook + " on '" + (object ? object->Name() : "?") + "': " + what);
}

// Sends an application event to every awake component on an active object.
template <class F>
void SendToAwakeComponents(const char* name, F&& call) {
  // Targets are collected before any call, because a handler may create or destroy objects during
  // the walk. Each is then looked up again, and skipped if it is gone or an earlier handler made
  // its object inactive.
  std::vector<ObjectRef<Component>> targets;
  GameObject::VisitLoadedObjects(
      false,
      [](GameObject& object, void* context) {
        auto& list = *static_cast<std::vector<ObjectRef<Component>>*>(context);
        for (int i = 0; i < object.ComponentCount(); ++i) {
          Component* component = object.ComponentAt(i);
          if (!component->IsDestroyed()) list.emplace_back(component);
        }
        return true;
      },
      &targets);
  for (auto& target : targets) {
    Component* component = target.Get();
    if (component == nullptr || !component->GetGameObject()->ActiveInHierarchy()) continue;
    try {
      call(*component);
    } catch (const std::exception& error) {
      ReportHookException(*component, name, error.what());
    }
  }
}

}  // namespace

void Runtime::Step(float realDelta) {
  auto& s = State();
  // A Step from inside a callback would start a second frame over half-finished phases, so it is
  // refused.
  if (s.inFrame) {
    Log::Error("Runtime.Step called during a frame; ignored");
    return;
  }
  // The finiteness test is needed for NaN, which is not below 0 and would otherwise pass.
  if (!std::isfinite(realDelta) || realDelta < 0.0f) {
    Log::Error("Runtime.Step: bad frame delta " + std::to_string(realDelta) + ", using 0");
    realDelta = 0.0f;
  }
  s.inFrame = true;
  Time::BeginFrame(realDelta);
  auto& scheduler = SequenceScheduler::Main();
  // Set once after the clock has advanced, so sequences resumed in this frame see its new times.
  scheduler.SetClock(SequenceClock{Time::GameTimeAsDouble(), Time::UnscaledTimeAsDouble(), Time::FrameCount()});
  auto& lists = DispatchLists::Get();

  // Every reader in the frame sees the same latched input and the same set of
  // finished downloads, whatever module or component asks first.
  Input::NewFrame(Time::UnscaledDeltaTime());
  Platform::Http().Pump();
  ForEachModule([](EngineModule& module) { module.OnInput(); });
  // Covers components enabled since the last flush, including those the input modules have just
  // enabled.
  FlushStarts();
  // Runs as often as Time grants a step, which may be not at all or several times in a frame.
  // Starts are flushed in each pass, as the step before may have enabled components.
  while (Time::BeginFixedStep()) {
    FlushStarts();
    ForEachModule([](EngineModule& module) { module.OnBeforeFixedStep(); });
    Dispatch(lists.fixedUpdate, &Component::FixedUpdate, "FixedUpdate");
    const float fixedDelta = Time::FixedDeltaTime();
    ForEachModule([fixedDelta](EngineModule& module) { module.OnPhysicsStep(fixedDelta); });
    scheduler.ResumeFixed();
    Time::EndFixedStep();
    ++s.fixedSteps;
  }
  FlushStarts();
  Dispatch(lists.update, &Component::Update, "Update");
  scheduler.ResumeFrame();
  ForEachModule([](EngineModule& module) { module.OnAfterUpdate(); });
  // A component enabled during Update gets its Start here and its LateUpdate in this same frame;
  // its first Update comes in the next one, because the list fixed its count when the phase began.
  FlushStarts();
  Dispatch(lists.lateUpdate, &Component::LateUpdate, "LateUpdate");
  ForEachModule([](EngineModule& module) { module.OnLayout(); });
  ForEachModule([](EngineModule& module) { module.OnRender(); });
  ForEachModule([](EngineModule& module) { module.OnEndFrame(); });

  // Loading and freeing wait until no component list or module pass is under way. The frame flag
  // is still set, so a Step from a load callback is refused too.
  SceneManager::PerformPendingLoad();
  ObjectStore::FlushFrees();
  s.inFrame = false;
}

void Runtime::Dispatch(ComponentList& list, void (Component::*hook)(), const char* name) {
  list.ForEach([hook, name](Component& component) {
    // Enabled after this frame's pending starts ran (by a module): it waits
    // for its Start before the next phase.
    if (!component.started_) return;
    try {
      (component.*hook)();
    } catch (const std::exception& error) {
      ReportHookException(component, name, error.what());
    } catch (...) {
      ReportHookException(component, name, "unknown exception");
    }
  });
}

// Drain also reaches components added while it runs, so one enabled by another's Start is started
// in the same flush.
void Runtime::FlushStarts() {
  DispatchLists::Get().pendingStart.Drain([](Component& component) {
    if (component.started_ || !component.enabledState_) return;
    // Set before the call: a Start that throws is not repeated, and a component disabled and
    // enabled again inside its own Start is not listed as pending a second time.
    component.started_ = true;
    try {
      component.Start();
    } catch (const std::exception& error) {
      ReportHookException(component, "Start", error.what());
    } catch (...) {
      ReportHookException(component, "Start", "unknown exception");
    }
  });
}

bool Runtime::InFrame() { return State().inFrame; }

std::uint64_t Runtime::FixedStepCount() { return State().fixedSteps; }

void Runtime::AddModule(EngineModule& module) {
  auto& modules = State().modules;
  // A module already listed keeps its place and is not called twice per phase.
  if (std::find(modules.begin(), modules.end(), &module) != modules.end()) return;
  modules.push_back(&module);
}

void Runtime::RemoveModule(EngineModule& module) {
  auto& s = State();
  auto found = std::find(s.modules.begin(), s.modules.end(), &module);
  if (found == s.modules.end()) return;
  // Erasing during a pass would shift later entries: if the second of three modules removed
  // itself, the third would move to index 1 while the loop went on at 2 and missed it. A null
  // keeps the positions until the pass ends.
  if (s.moduleIterations > 0) {
    *found = nullptr;
    s.modulesHaveHoles = true;
  } else {
    s.modules.erase(found);
  }
}

void Runtime::SendApplicationPause(bool paused) {
  SendToAwakeComponents("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
  SendToAwakeComponents("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::Shutdown() {
  // The quit event goes out while the scenes are still loaded, so handlers can reach their
  // objects.
  SendToAwakeComponents("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
  SceneManager::UnloadAll();
}

void Runtime::ResetForTests() {
  (void)kResetRegistered;
  auto& s = State();
  s.inFrame = false;
  SceneManager::ResetForTests();
  ObjectStore::FlushFrees();
  SequenceScheduler::ResetForTests();
  ObjectStore::ResetForTests();
  DispatchLists::Get().Clear();
  Lifecycle::ResetForTests();
  // Modules are forgotten, not destroyed; one that outlives the reset must be added again to be
  // called.
  s.modules.clear();
  s.modulesHaveHoles = false;
  s.moduleIterations = 0;
  s.fixedSteps = 0;
}

}  // namespace engine

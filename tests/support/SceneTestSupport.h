#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/StaticResets.h"
#include "engine/runtime/EngineModule.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace scenetest {

// The shared trace that recording components and modules write to.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

inline void Mark(std::string text) { Trace().push_back(std::move(text)); }

// The same local position, rotation and scale bit for bit (so -0 and 0 differ).
inline bool SameLocalPose(const engine::Transform& a, const engine::Transform& b) {
  const engine::Vector3 pa = a.LocalPosition(), pb = b.LocalPosition();
  const engine::Vector3 sa = a.LocalScale(), sb = b.LocalScale();
  const engine::Quaternion ra = a.LocalRotation(), rb = b.LocalRotation();
  return std::memcmp(&pa, &pb, sizeof pa) == 0 && std::memcmp(&sa, &sb, sizeof sa) == 0 &&
         std::memcmp(&ra, &rb, sizeof ra) == 0;
}

// Writes "<Hook> <label>" for every lifecycle and frame hook, and runs an
// optional action after writing, so a scenario can act from inside a hook.
class Recorder : public engine::ComponentClone<Recorder> {
 public:
  using Action = std::function<void(Recorder&)>;

  explicit Recorder(std::string name = "?") : label(std::move(name)) {}

  std::string label;
  Action onAwake, onEnable, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDisable, onDestroy;

  void Awake() override { Record("Awake", onAwake); }
  void OnEnable() override { Record("OnEnable", onEnable); }
  void Start() override { Record("Start", onStart); }
  void Update() override { Record("Update", onUpdate); }
  void FixedUpdate() override { Record("FixedUpdate", onFixedUpdate); }
  void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }

 private:
  void Record(const char* hook, const Action& action) {
    Trace().push_back(std::string(hook) + " " + label);
    // A copy: the action may replace itself while it runs.
    if (Action run = action) run(*this);
  }
};

inline Recorder* AddRecorder(engine::GameObject* object, std::string label) {
  return object->AddComponent<Recorder>(std::move(label));
}

// Writes the name of every frame point it is called at.
class RecordingModule : public engine::EngineModule {
 public:
  void OnInput() override { Mark("Input"); }
  void OnBeforeFixedStep() override { Mark("BeforeFixed"); }
  void OnPhysicsStep(float) override { Mark("Physics"); }
  void OnAfterUpdate() override { Mark("AfterUpdate"); }
  void OnLayout() override { Mark("Layout"); }
  void OnRender() override { Mark("Render"); }
  void OnEndFrame() override { Mark("EndFrame"); }
};

// Runs every registered reset and clears the trace: what EngineTest does
// around each test, for a test that needs a clean engine partway through
// (between the cases of a table, or to run one scene twice).
inline void ResetEngine() {
  engine::StaticResets::ResetAll();
  Trace().clear();
}

// Every test starts and ends with a clean engine: every static with state
// (objects, sequences, prefs, resources, platform, input, physics, game
// singletons) registers its reset, so this is the one fixture tests build on.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
  void TearDown() override { ResetEngine(); }
};

}  // namespace scenetest
